/*
 * Copies a template by creating an empty object with its name, under a parent or in a scene, and
 * running its builder on that object between the runner's BeginBuild and EndBuild.
 */
#include "platform/engine/object_template.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace vantrel {
namespace {

SceneObject* Fill(const ObjectTemplate& original, SceneObject& copy) {
  ScriptRunner& runner = copy.engine().runner();
  runner.BeginBuild();
  // A template without a builder yields a bare object.
  if (original.build) original.build(copy);
  runner.EndBuild(copy);
  return &copy;
}

}  // namespace

SceneObject* Instantiate(const ObjectTemplate& original, SceneObject& parent) {
  return Fill(original, *parent.CreateChild(original.name));
}

SceneObject* Instantiate(const ObjectTemplate& original, Scene& scene) {
  return Fill(original, *scene.CreateObject(original.name));
}

}  // namespace vantrel
