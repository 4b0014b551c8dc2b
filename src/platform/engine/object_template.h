#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vantrel {

class SceneObject;
class Scene;

// A template is scene data: a function that fills a fresh object with its components and
// children. Copying the template runs it again, so every copy is independent of the others
// and references between the parts of one copy are simply set by the builder. Materials
// and other shared things that the builder captures stay shared between copies.
struct ObjectTemplate {
  std::string name;
  std::function<void(SceneObject& root)> build;
};
using TemplateRef = std::shared_ptr<const ObjectTemplate>;

// A copy under parent, last among its children, named as the template. Its scripts are
// created after the whole copy is built (when the copy is active).
SceneObject* Instantiate(const ObjectTemplate& original, SceneObject& parent);
// A copy as a new root object of scene.
SceneObject* Instantiate(const ObjectTemplate& original, Scene& scene);

}  // namespace vantrel
