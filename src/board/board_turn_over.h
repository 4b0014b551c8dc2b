#pragma once

#include <vector>

#include "platform/engine/script.h"
#include "platform/routines/tween.h"

namespace vantrel {

class BoardController;
class SceneObject;

// A new board turns over tile by tile, from the lower left corner to the upper right: each
// tile's face (its digit and border) narrows to an edge and widens again. Only the faces
// turn; the digits have changed already and the board takes moves all along. Nothing turns
// with reduced motion.
class BoardTurnOver : public Script {
 public:
  // The whole turn, and the share of it each tile takes.
  static constexpr double kDuration = 0.4;
  static constexpr float kTileShare = 0.4f;

  BoardController* bc = nullptr;  // scene

  std::vector<RequiredReference> RequiredReferences() const override;
  bool WantsFrames() const override { return false; }

  void Play();
  bool turning() const { return turn_.IsActive(); }

 private:
  struct Face {
    SceneObject* object;
    // When its tile starts turning, as a share of the whole turn.
    float start;
  };
  void Show(float progress) const;

  std::vector<Face> faces_;
  float progress_ = 0.0f;
  TweenHandle turn_;
};

}  // namespace vantrel
