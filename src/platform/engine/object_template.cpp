/*
 * Creates a named, empty object under a parent or scene, then runs the template's builder on it
 * between the script runner's BeginBuild and EndBuild.
 */
#include "platform/engine/object_template.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace vantrel {
namespace {

GameObject* Fill(const ObjectTemplate& original, GameObject& copy) {
  ScriptRunner& runner = copy.engine().runner();
  runner.BeginBuild();
  // A template without a builder leaves the new object just as it was created.
  if (original.build) original.build(copy);
  runner.EndBuild(copy);
  return &copy;
}

}  // namespace

GameObject* Instantiate(const ObjectTemplate& original, GameObject& parent) {
  return Fill(original, *parent.CreateChild(original.name));
}

GameObject* Instantiate(const ObjectTemplate& original, Scene& scene) {
  return Fill(original, *scene.CreateObject(original.name));
}

}  // namespace vantrel
