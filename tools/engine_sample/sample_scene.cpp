/*
 * Builds a whole scene in one call: a camera, a board with five tiles, particle effects on two of
 * them, and a canvas with two lines of text. Parents are created before their children, and
 * components are added and filled in on the spot. A script on the board holds pointers to the
 * tiles; from its first frame it runs an endless chain of tweens for each tile and turns the last
 * one.
 */
#include "sample_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/script.h"
#include "platform/engine/transform_tweens.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {

namespace {

constexpr float kTileSize = 1.6f;
constexpr float kBob = 0.8f;
constexpr double kBobSeconds = 0.8;

// Moves each tile down and back up for ever, one after another, and turns the last one.
class SampleMotion final : public Script {
 public:
  std::vector<SceneObject*> tiles;

  // The tile's y at this moment becomes its rest height. Starts are 0.12 apart, so the fifth tile
  // (i = 4) sets off 0.48 after the first.
  void OnFirstFrame() override {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      Bob(*tiles[i], tiles[i]->transform().localPosition().y, true, 0.12 * static_cast<double>(i));
    }
  }

  void OnFrame() override {
    // back() on an empty vector is undefined, hence the check. Scaling by deltaTime keeps the
    // turning speed independent of the frame rate: a deltaTime of 1/60 gives a step of 1.5.
    if (!tiles.empty())
      tiles.back()->transform().Rotate({0.0f, 0.0f, 90.0f * engine().deltaTime()});
  }

 private:
  // On completion each tween starts the opposite one, and only the first has a delay, so the
  // stagger between tiles carries on. restY is handed along instead of being read again, so the
  // heights cannot drift: a tile resting at 1.5 moves between 0.7 and 1.5. The callback holds
  // `this` and a reference to the tile, so both must outlive the tween.
  void Bob(SceneObject& tile, float restY, bool down, double delay) {
    TweenLocalY(tile, down ? restY - kBob : restY, kBobSeconds,
                down ? Ease::OutQuad : Ease::OutBack)
        .SetDelay(delay)
        .OnComplete([this, &tile, restY, down] { Bob(tile, restY, !down, 0.0); });
  }
};

std::shared_ptr<FontMaterial> DigitMaterial() {
  auto material = std::make_shared<FontMaterial>();
  material->bold = true;
  material->faceColor = {255, 255, 255, 255};
  material->outlineColor = {40, 30, 60, 255};
  material->outlineWidth = 0.06f;
  material->underlayColor = {0, 0, 0, 140};
  material->underlayOffset = {0.05f, -0.05f};
  return material;
}

SceneObject* AddTile(SceneObject& board, const std::shared_ptr<FontMaterial>& material, int digit,
                     Vector3 position, Color color) {
  SceneObject* tile = board.CreateChild("Tile " + std::to_string(digit));
  tile->transform().SetLocalPosition(position);
  auto* sprite = tile->AddComponent<SpriteRenderer>();
  sprite->color = color;
  sprite->size = {kTileSize, kTileSize};
  sprite->cornerRadius = 0.18f;

  // The label is a child of the tile, so it bobs and turns with it.
  SceneObject* labelObject = tile->CreateChild("Label");
  auto* label = labelObject->AddComponent<TextLabel>();
  label->text = std::to_string(digit);
  label->fontSize = 0.9f;
  label->boxSize = {kTileSize, kTileSize};
  label->SetMaterial(material);
  return tile;
}

void AddEffect(SceneObject& parent, std::string name, ParticleEffectSettings settings,
               Vector3 offset) {
  SceneObject* object = parent.CreateChild(std::move(name));
  object->transform().SetLocalPosition(offset);
  object->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  object->AddComponent<ParticleSystem>(settings, 11)->Play();
}

// The rectangle hangs from the middle of the canvas's top edge, so a negative y moves it down. Its
// height is 1.4 times the font size: the title starts at -160, is 134.4 high and ends at -294.4,
// just above the subtitle at -300.
void AddCanvasLabel(SceneObject& canvas, std::string name, std::string text, float y,
                    float fontSize, Color face) {
  SceneObject* object = canvas.CreateChild(std::move(name));
  auto* rect = object->AddComponent<UiRect>();
  rect->anchorMin = {0.5f, 1.0f};
  rect->anchorMax = {0.5f, 1.0f};
  rect->pivot = {0.5f, 1.0f};
  rect->offset = {0.0f, y};
  rect->size = {1000.0f, fontSize * 1.4f};
  auto* label = object->AddComponent<TextLabel>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  auto material = std::make_shared<FontMaterial>();
  material->faceColor = face;
  material->underlayColor = {0, 0, 0, 200};
  material->underlayOffset = {0.04f, -0.04f};
  label->SetMaterial(material);
}

}  // namespace

void BuildSampleScene(Scene& scene) {
  SceneObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = 8.0f;
  camera->backgroundColor = {24, 26, 48, 255};

  SceneObject* board = scene.CreateObject("Board");
  const auto material = DigitMaterial();
  // The order matters: it sets the stagger, the last entry is the one that turns, and the effects
  // below pick entries 0 and 2.
  std::vector<SceneObject*> tiles = {
      AddTile(*board, material, 1, {-2.0f, 1.5f, 0.0f}, {231, 76, 60, 255}),
      AddTile(*board, material, 2, {0.0f, 1.5f, 0.0f}, {241, 196, 15, 255}),
      AddTile(*board, material, 3, {2.0f, 1.5f, 0.0f}, {46, 204, 113, 255}),
      AddTile(*board, material, 4, {-1.0f, -0.5f, 0.0f}, {52, 152, 219, 255}),
      AddTile(*board, material, 5, {1.0f, -0.5f, 0.0f}, {155, 89, 182, 255})};
  AddEffect(*tiles[2], "CircleElectricity", ParticleEffectSettings::ElectricCircle(), {});
  // 0.8 is half of kTileSize, which puts the sparks at the middle of the tile's top edge.
  AddEffect(*tiles[0], "Sparks", ParticleEffectSettings::Sparks(), {0.0f, 0.8f, 0.0f});
  // The list is set only after the script has been added, so the script must not rely on it before
  // its first frame.
  board->AddComponent<SampleMotion>()->tiles = tiles;

  SceneObject* canvas = scene.CreateObject("HUDCanvas");
  canvas->AddComponent<Canvas>();
  AddCanvasLabel(*canvas, "Title", "Engine sample", -160.0f, 96.0f, {255, 255, 255, 255});
  // The escapes are the two UTF-8 bytes of a middle dot. A hex escape takes in every hex digit
  // after it, so the space also ends it.
  AddCanvasLabel(*canvas, "Subtitle", "tweens \xC2\xB7 labels \xC2\xB7 particles", -300.0f, 54.0f,
                 {170, 190, 255, 255});
}

}  // namespace vantrel
