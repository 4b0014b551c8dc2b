#pragma once

#include <array>
#include <optional>
#include <vector>

#include "economy/power_up_script.h"
#include "platform/engine/renderers.h"
#include "platform/engine/script.h"
#include "platform/routines/routine.h"

namespace vantrel {

class SceneObject;
class Image;

// The four power-up buttons show whether they can be played: each wears the look of the state
// its script reports (PowerUpScript::State). Armed keeps the armed colours the script gives
// the button; not now, used and empty are dimmed, used with a check mark. A press on an empty
// button is refused out loud and, outside the tutorial, "Buy in the Store" shows under the
// buttons for a while.
class PowerUpLooks : public Script {
 public:
  static constexpr double kNoteSeconds = 2.0;
  // The opacity of a dimmed button's picture and texts.
  static constexpr float kDimAlpha = 0.4f;
  static constexpr const char* kNoteText = "Buy in the Store";

  struct Slot {
    PowerUpScript* powerUp = nullptr;  // scene
    Image* face = nullptr;             // scene: the button's picture
    std::vector<TextLabel*> texts;     // scene: the caption and the count
    SceneObject* usedMark = nullptr;   // scene: the check mark, hidden until used
  };
  // Regenerate, Overtime, Wrong Move, Bomb.
  std::array<Slot, 4> slots;    // scene
  SceneObject* note = nullptr;  // scene: the label that sends the player to the store

  std::vector<RequiredReference> RequiredReferences() const override;
  void OnFirstFrame() override;
  void OnFrame() override;
  // A frame only while a button shows another state than its script reports.
  bool WantsFrames() const override;

  // Heard before the button's own action: an empty button refuses the press.
  void Pressed(std::size_t slot);

 private:
  void Show(std::size_t slot, PowerUpState state);
  Routine HideNoteLater();

  std::array<std::optional<PowerUpState>, 4> shown_;
  std::array<Color, 4> faceColors_{};
  RoutineHandle noteTimer_;
};

}  // namespace vantrel
