#include "scenes/ui_kit.h"

#include <utility>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "shell/audio_manager.h"
#include "shell/btn_highlight.h"
#include "shell/effect_names.h"

namespace vantrel::ui {

std::shared_ptr<FontMaterial> Material(Color face, Color outline, float outlineWidth) {
  auto material = std::make_shared<FontMaterial>();
  material->faceColor = face;
  material->outlineColor = outline;
  material->outlineWidth = outlineWidth;
  material->underlayColor = {0, 0, 0, 160};
  material->underlayOffset = {0.04f, -0.05f};
  material->bold = true;
  return material;
}

std::shared_ptr<FontMaterial> WhiteText() { return Material({255, 255, 255, 255}, kInk, 0.08f); }

GameObject* Ui(GameObject& parent, const std::string& name, Vector2 size, Vector2 at) {
  GameObject* object = parent.CreateChild(name);
  auto* rect = object->AddComponent<RectTransform>();
  rect->sizeDelta = size;
  rect->anchoredPosition = at;
  return object;
}

GameObject* Stretched(GameObject& parent, const std::string& name) {
  GameObject* object = Ui(parent, name, {0.0f, 0.0f});
  auto* rect = object->GetComponent<RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  return object;
}

TextLabel* Label(GameObject& object, const std::string& text, float size,
                 std::shared_ptr<FontMaterial> material) {
  return AddTextLabel(object, text, size, std::move(material));
}

Image* Panel(GameObject& object, Color color, float corner) {
  return AddImage(object, color, corner);
}

Button* SoundingButton(GameObject& object) {
  auto* button = object.AddComponent<Button>();
  GameObject* self = &object;
  button->onClick.AddListener(
      [self] { AudioManager::PlayEffect(self->engine().scenes(), kButtonSound); });
  return button;
}

CaptionedButton ClickButton(GameObject& object, const std::string& caption, float size,
                            const std::shared_ptr<FontMaterial>& material,
                            std::function<void()> onClick) {
  Panel(object, kButtonBlue, 0.3f);
  GameObject* text = object.CreateChild(object.name() + "Txt");
  TextLabel* label = Label(*text, caption, size, material);
  object.AddComponent<BtnHighlight>();
  auto* button = SoundingButton(object);
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return {button, label};
}

}  // namespace vantrel::ui
