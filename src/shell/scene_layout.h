#pragma once

#include <functional>

#include "platform/engine/script.h"
#include "shell/layout_shape.h"

namespace vantrel {

class SceneManager;

// A content scene's layout rule (on its root object "SceneLayout"): the scene data says
// where its cameras and canvases go for a given frame, and the loader applies the rule again
// whenever the window, the fullscreen state, the display or the banner's strip changes.
class SceneLayout : public Script {
 public:
  static constexpr const char* kName = "SceneLayout";

  std::function<void(const LayoutFrame&)> arrange;

  void Arrange(const LayoutFrame& frame);
  // The shape it was last arranged for.
  LayoutShape shape() const { return shape_; }

  // The layout of the newest loaded scene, or nullptr when it has none.
  static SceneLayout* InNewestScene(const SceneManager& scenes);

 private:
  LayoutShape shape_ = LayoutShape::Portrait;
};

}  // namespace vantrel
