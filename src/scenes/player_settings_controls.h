#pragma once

#include <functional>
#include <memory>

namespace vantrel {

class SceneObject;
class Preferences;
struct FontMaterial;

// The rows of a settings panel for how the game moves and helps, from `top` down: the
// reduced-motion toggle, the hint toggle and the line of keys. Returns the y below them.
// `onMotion` follows a change of reduced motion at once (may be empty).
float AddPlayerSettings(SceneObject& panel, float top, float width, Preferences* preferences,
                        const std::shared_ptr<FontMaterial>& text,
                        std::function<void(bool)> onMotion);

}  // namespace vantrel
