/*
 * Manages the materials of text labels and adds ready-made images and labels to objects. A label
 * draws with its shared material until fontMaterial gives it a copy of its own.
 */
#include "platform/engine/renderers.h"

#include <utility>

#include "platform/engine/scene_object.h"

namespace vantrel {

TextLabel::TextLabel() : Renderer(Kind::Text), sharedMaterial_(std::make_shared<FontMaterial>()) {}

void TextLabel::SetMaterial(std::shared_ptr<FontMaterial> material) {
  // Null is replaced by a default material, so the dereferences of sharedMaterial_ below always
  // have an object.
  sharedMaterial_ = material ? std::move(material) : std::make_shared<FontMaterial>();
  ownMaterial_.reset();
}

FontMaterial& TextLabel::fontMaterial() {
  // Copied once; later changes to the shared material no longer reach this label.
  if (!ownMaterial_) ownMaterial_ = std::make_unique<FontMaterial>(*sharedMaterial_);
  return *ownMaterial_;
}

const FontMaterial& TextLabel::drawnMaterial() const {
  return ownMaterial_ ? *ownMaterial_ : *sharedMaterial_;
}

Image* AddImage(SceneObject& object, Color color, float cornerRadius) {
  auto* image = object.AddComponent<Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  return image;
}

MaterialOverrides FadedOverrides(const FontMaterial& material, float alpha) {
  const auto faded = [alpha](Color color) {
    // The fraction is cut off: 255 at an alpha of 0.5 gives 127. An alpha above 1 could exceed
    // what the byte holds.
    color.a = static_cast<std::uint8_t>(static_cast<float>(color.a) * alpha);
    return color;
  };
  return {faded(material.faceColor), faded(material.outlineColor), faded(material.underlayColor)};
}

TextLabel* AddTextLabel(SceneObject& object, std::string text, float fontSize,
                        std::shared_ptr<FontMaterial> material) {
  auto* label = object.AddComponent<TextLabel>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->SetMaterial(std::move(material));
  return label;
}

}  // namespace vantrel
