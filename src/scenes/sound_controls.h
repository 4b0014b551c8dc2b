#pragma once

#include <functional>
#include <memory>
#include <string>

#include "shell/volume_setting.h"

namespace vantrel {

class AnalyticsClient;
class SceneObject;
class SoundToggleBtn;
class TextLabel;
struct FontMaterial;

// The music toggle's looks on its object: blue while the music plays, burgundy with a red
// caption while muted; the caption (a child of that name) fills the button as it widens.
// Returns the caption for the toggle's own label field.
TextLabel* DressSoundToggle(SceneObject& object, SoundToggleBtn& toggle,
                            const std::string& captionName, const std::string& caption,
                            float fontSize, AnalyticsClient* analytics,
                            std::function<void()> onClick);

// One volume row of a settings panel: the value, then a button down and a button up.
void AddVolumeRow(SceneObject& panel, const std::string& name, VolumeSetting::Kind kind, float y,
                  const std::shared_ptr<FontMaterial>& text);

}  // namespace vantrel
