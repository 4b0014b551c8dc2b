#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/renderers.h"
#include "platform/engine/vector.h"

namespace vantrel {

class Button;
class SceneObject;

// The interface look shared by the game's and the menu's canvases: colours, text materials
// and the few kinds of element both are built from. Positions are canvas units from the
// centre of the 1080 x 1920 layout.
namespace ui {

inline constexpr float kWidth = 1080.0f;
inline constexpr float kHeight = 1920.0f;

inline constexpr Color kButtonBlue{30, 90, 200, 255};
inline constexpr Color kBurgundy{128, 0, 32, 255};
inline constexpr Color kPanel{18, 26, 48, 235};
inline constexpr Color kPlaceholder{60, 66, 84, 255};
inline constexpr Color kInk{12, 16, 30, 255};
// What stands out: rewards, the newest best score.
inline constexpr Color kGold{255, 214, 90, 255};
// The main menu's background, and the curtain a game draws over itself on its way there.
inline constexpr Color kMenuBackground{20, 32, 68, 255};
// Behind everything: the world's clear colour in both scenes.
inline constexpr Color kBackground{10, 14, 28, 255};

// A bold face with an outline and a soft shadow below right.
std::shared_ptr<FontMaterial> Material(Color face, Color outline, float outlineWidth);
std::shared_ptr<FontMaterial> WhiteText();

// A child with a rectangle of that size, its centre at `at`.
SceneObject* Ui(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at = {});
// A child whose rectangle is its parent's.
SceneObject* Stretched(SceneObject& parent, const std::string& name);
TextLabel* Label(SceneObject& object, const std::string& text, float size,
                 std::shared_ptr<FontMaterial> material);
Image* Panel(SceneObject& object, Color color, float corner);
// A button whose press sounds before it acts: an action may leave the scene.
Button* SoundingButton(SceneObject& object);
struct CaptionedButton {
  Button* button = nullptr;
  TextLabel* caption = nullptr;
};

// An image with a caption child (named after the object, with "Txt") and a click handler;
// the highlighter goes before the button so that it receives the hover. Its press sounds.
CaptionedButton ClickButton(SceneObject& object, const std::string& caption, float size,
                            const std::shared_ptr<FontMaterial>& material,
                            std::function<void()> onClick);

}  // namespace ui
}  // namespace vantrel
