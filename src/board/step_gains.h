#pragma once

#include <array>
#include <memory>

#include "platform/engine/renderers.h"
#include "platform/engine/script.h"
#include "platform/routines/tween.h"
#include "rules/board_types.h"

namespace vantrel {

class BoardController;
class SceneObject;

// The points of each cascade step as a "+N" that rises from the middle of the step's tiles
// and fades, on labels of its own. Its object lies in the world where the board does (the
// board's space is the world's), apart from the board's own children. Gone at once when the
// menu takes the board.
class StepGains : public Script {
 public:
  // Seconds a gain shows, and the cells it rises meanwhile.
  static constexpr double kRiseDuration = 0.9;
  static constexpr float kRiseHeight = 0.9f;
  // Gains of steps that follow each other quickly show side by side.
  static constexpr std::size_t kLabels = 4;

  BoardController* bc = nullptr;               // scene
  std::shared_ptr<FontMaterial> gainMaterial;  // scene

  std::vector<RequiredReference> RequiredReferences() const override;
  void OnFirstFrame() override;
  void OnFrame() override;
  // Follows the menu only, which brings frames of its own.
  bool WantsFrames() const override { return false; }

  void Show(const TileList& tiles, std::int32_t gain);

 private:
  struct Popup {
    SceneObject* object = nullptr;
    TextLabel* label = nullptr;
    TweenHandle rise;
  };
  void Hide(Popup& popup) const;

  std::array<Popup, kLabels> popups_{};
  std::size_t next_ = 0;
};

}  // namespace vantrel
