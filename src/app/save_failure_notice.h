#pragma once

#include <filesystem>
#include <functional>

namespace vantrel {

class Engine;
class SceneObject;
class Scene;

// A line across the top of the window while progress cannot be saved, naming the data
// folder: the game plays on, keeps the values and tries again at the next save. It is made
// in the active scene, above everything of that scene, and takes no pointer input.
class SaveFailureNotice {
 public:
  static constexpr const char* kCanvasName = "SaveNoticeCanvas";
  static constexpr const char* kLabelName = "SaveNoticeTxt";

  // `failing` tells whether the saves fail now.
  SaveFailureNotice(Engine& engine, std::filesystem::path dataDir, std::function<bool()> failing);

  // Call after every frame: shows or hides the notice in the scene that is active now.
  void AfterFrame();

 private:
  SceneObject* Build(Scene& scene) const;

  Engine& engine_;
  std::filesystem::path dataDir_;
  std::function<bool()> failing_;
};

}  // namespace vantrel
