/*
 * Builds sound controls from the UI kit: the looks and press handler of a music toggle, and rows
 * that step a volume down or up. The toggle's component gets the colours of both its states here,
 * while the caller supplies the click action and keeps the returned label. A volume row needs
 * nothing more from its caller, since its buttons call the row's own component.
 */
#include "scenes/sound_controls.h"

#include <utility>

#include "platform/engine/button.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "scenes/ui_kit.h"
#include "shell/btn_highlight.h"
#include "shell/sound_toggle_btn.h"

namespace vantrel {

TextLabel* DressSoundToggle(SceneObject& object, SoundToggleBtn& toggle,
                            const std::string& captionName, const std::string& caption,
                            float fontSize, AnalyticsClient* analytics,
                            std::function<void()> onClick) {
  ui::Panel(object, ui::kButtonBlue, 0.3f);
  SceneObject* text = ui::Stretched(object, captionName);
  const auto white = ui::WhiteText();
  TextLabel* label = ui::Label(*text, caption, fontSize, white);
  // The caption is made with this same material, so the button starts out in its blue look.
  toggle.blue = white;
  toggle.red = ui::Material({255, 210, 210, 255}, {90, 0, 20, 255}, 0.08f);
  toggle.blueBorderPref.color = ui::kButtonBlue;
  toggle.burgundyBorderPref.color = ui::kBurgundy;
  toggle.analytics = analytics;
  object.AddComponent<BtnHighlight>();
  ui::SoundingButton(object)->onClick.AddListener(std::move(onClick));
  return label;
}

void AddVolumeRow(SceneObject& panel, const std::string& name, VolumeSetting::Kind kind, float y,
                  const std::shared_ptr<FontMaterial>& text) {
  SceneObject* row = ui::Ui(panel, name, {800.0f, 120.0f}, {0.0f, y});
  auto* setting = row->AddComponent<VolumeSetting>();
  setting->kind = kind;
  // Offsets are centres within the row: the value spans -360 to 60, the down button 90 to 210 and
  // the up button 230 to 350. A value label more than 30 wider on the right would run under the
  // down button.
  setting->volumeTxt =
      ui::Label(*ui::Ui(*row, name + "Txt", {420.0f, 120.0f}, {-150.0f, 0.0f}), "", 48.0f, text);
  ui::ClickButton(*ui::Ui(*row, name + "DownBtn", {120.0f, 110.0f}, {150.0f, 0.0f}), "-", 64.0f,
                  text, [setting] { setting->VolumeDownBtnAction(); });
  ui::ClickButton(*ui::Ui(*row, name + "UpBtn", {120.0f, 110.0f}, {290.0f, 0.0f}), "+", 64.0f, text,
                  [setting] { setting->VolumeUpBtnAction(); });
}

}  // namespace vantrel
