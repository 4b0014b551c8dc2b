#include "platform/engine/renderers.h"

namespace vantrel {

TextLabel::TextLabel() : sharedMaterial_(std::make_shared<FontMaterial>()) {}

void TextLabel::SetFontSharedMaterial(std::shared_ptr<FontMaterial> material) {
  sharedMaterial_ = material ? std::move(material) : std::make_shared<FontMaterial>();
  ownMaterial_.reset();
}

FontMaterial& TextLabel::fontMaterial() {
  if (!ownMaterial_) ownMaterial_ = std::make_unique<FontMaterial>(*sharedMaterial_);
  return *ownMaterial_;
}

const FontMaterial& TextLabel::drawnMaterial() const {
  return ownMaterial_ ? *ownMaterial_ : *sharedMaterial_;
}

}  // namespace vantrel
