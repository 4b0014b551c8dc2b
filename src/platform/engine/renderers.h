#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/vector.h"
#include "platform/media/render_backend.h"

namespace vantrel {

// Anything the drawing pass draws; switching it off hides it. In the world, a renderer on a
// clip layer draws only inside the rectangle its camera gives that layer (see Camera).
class Renderer : public Behaviour {
 public:
  enum class Kind { Sprite, Image, Text, Particles };
  static constexpr int kNoClipLayer = 0;
  int clipLayer = kNoClipLayer;

  // Which of the classes below it is.
  Kind kind() const { return kind_; }
  const Renderer* AsRenderer() const final { return this; }

 protected:
  explicit Renderer(Kind kind) : kind_(kind) {}

 private:
  Kind kind_;
};

// A world-space picture centred on its object: a rounded rectangle of a colour, or a
// texture tinted by the colour.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(Kind::Sprite) {}

  Color color{255, 255, 255, 255};
  TextureId sprite = kNoTexture;
  // World units before the object's scale.
  Vector2 size{1.0f, 1.0f};
  // A fraction of the shorter side (0.5 makes a pill).
  float cornerRadius = 0.0f;
};

// The interface counterpart of SpriteRenderer: fills its object's canvas rectangle. With
// raycastTarget it takes the pointer, so interface elements shield what lies behind.
class Image : public Renderer {
 public:
  Image() : Renderer(Kind::Image) {}

  Color color{255, 255, 255, 255};
  TextureId sprite = kNoTexture;
  float cornerRadius = 0.0f;
  bool raycastTarget = true;
};

// The look of a text: face, outline and underlay (a shadow), as one shareable material.
// Widths and offsets are fractions of the font size, so a material fits any size of text.
struct FontMaterial {
  Color faceColor{255, 255, 255, 255};
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0.0f;
  Color underlayColor{0, 0, 0, 0};
  Vector2 underlayOffset{0.0f, 0.0f};
  bool bold = false;
};

// Colours a single renderer uses instead of its material's, without touching the material
// that other labels share.
struct MaterialOverrides {
  std::optional<Color> faceColor;
  std::optional<Color> outlineColor;
  std::optional<Color> underlayColor;
};

// The colours of `material` with their opacity scaled by `alpha` (0 to 1): a label fading out.
MaterialOverrides FadedOverrides(const FontMaterial& material, float alpha);

// A text label. In the world it is centred on its object in a box of boxSize world units
// with fontSize in world units; on a canvas it fills its rectangle and fontSize is in
// canvas units.
class TextLabel : public Renderer {
 public:
  std::string text;
  float fontSize = 0.6f;
  Vector2 boxSize{1.0f, 1.0f};
  HorizontalAlign horizontalAlign = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool raycastTarget = false;
  // Lines too long for the label's width break at spaces.
  bool wrap = false;

  TextLabel();

  // The material shared with other labels; setting it drops this label's own copy.
  const std::shared_ptr<FontMaterial>& fontSharedMaterial() const { return sharedMaterial_; }
  void SetMaterial(std::shared_ptr<FontMaterial> material);
  // This label's own copy of its material, made from the shared one on first use; changes
  // to it show on this label only.
  FontMaterial& fontMaterial();
  // What the label draws with: its own copy if it has one, else the shared material.
  const FontMaterial& drawnMaterial() const;

  void SetPropertyOverrides(const MaterialOverrides& overrides) { overrides_ = overrides; }
  void ClearPropertyOverrides() { overrides_ = {}; }
  const MaterialOverrides& propertyOverrides() const { return overrides_; }

 private:
  std::shared_ptr<FontMaterial> sharedMaterial_;
  std::unique_ptr<FontMaterial> ownMaterial_;
  MaterialOverrides overrides_;
};

class SceneObject;

// A filled rectangle on `object`, its corners rounded by `cornerRadius`.
Image* AddImage(SceneObject& object, Color color, float cornerRadius = 0.0f);
// A label on `object` showing `text` at `fontSize`, drawn with a material it shares.
TextLabel* AddTextLabel(SceneObject& object, std::string text, float fontSize,
                        std::shared_ptr<FontMaterial> material);

}  // namespace vantrel
