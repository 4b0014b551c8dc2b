/*
 * Builds interface elements by adding components to scene objects and hands back raw pointers, so
 * a caller can adjust what it got. Ui makes a child with a rectangle, and Stretched starts from it
 * and changes the anchors. ClickButton combines Panel, Label and SoundingButton on one object. The
 * functions keep no state between calls.
 */
#include "scenes/ui_kit.h"

#include <utility>

#include "board/audio_manager.h"
#include "board/effect_names.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "shell/btn_highlight.h"

namespace vantrel::ui {

std::shared_ptr<FontMaterial> Material(Color face, Color outline, float outlineWidth) {
  auto material = std::make_shared<FontMaterial>();
  material->faceColor = face;
  material->outlineColor = outline;
  material->outlineWidth = outlineWidth;
  // Black at alpha 160 of 255, about 63 percent opaque.
  material->underlayColor = {0, 0, 0, 160};
  material->underlayOffset = {0.04f, -0.05f};
  material->bold = true;
  return material;
}

std::shared_ptr<FontMaterial> WhiteText() { return Material({255, 255, 255, 255}, kInk, 0.08f); }

SceneObject* Ui(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at) {
  SceneObject* object = parent.CreateChild(name);
  auto* rect = object->AddComponent<UiRect>();
  rect->size = size;
  rect->offset = at;
  return object;
}

SceneObject* Stretched(SceneObject& parent, const std::string& name) {
  SceneObject* object = Ui(parent, name, {0.0f, 0.0f});
  auto* rect = object->GetComponent<UiRect>();
  // Anchors at 0 and 1 tie the rectangle to the parent's opposite corners, so the zero size passed
  // to Ui adds nothing to the parent's extent.
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  return object;
}

TextLabel* Label(SceneObject& object, const std::string& text, float size,
                 std::shared_ptr<FontMaterial> material) {
  return AddTextLabel(object, text, size, std::move(material));
}

Image* Panel(SceneObject& object, Color color, float corner) {
  return AddImage(object, color, corner);
}

Button* SoundingButton(SceneObject& object) {
  auto* button = object.AddComponent<Button>();
  SceneObject* self = &object;
  // Registered here, before the caller has the button, so the sound is the first listener. The
  // engine and its scenes are looked up at the press, through the object that carries the button.
  button->onClick.AddListener(
      [self] { AudioManager::PlayEffect(self->engine().scenes(), kButtonSound); });
  return button;
}

CaptionedButton ClickButton(SceneObject& object, const std::string& caption, float size,
                            const std::shared_ptr<FontMaterial>& material,
                            std::function<void()> onClick) {
  Panel(object, kButtonBlue, 0.3f);
  SceneObject* text = object.CreateChild(object.name() + "Txt");
  TextLabel* label = Label(*text, caption, size, material);
  object.AddComponent<BtnHighlight>();
  auto* button = SoundingButton(object);
  // An empty std::function throws when called, so none is registered; such a button still sounds,
  // and the caller can add a listener to the returned button.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return {button, label};
}

}  // namespace vantrel::ui
