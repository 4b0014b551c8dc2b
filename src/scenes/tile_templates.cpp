#include "scenes/tile_templates.h"

#include "board/col_row_mover.h"
#include "board/tile_parts.h"
#include "board/tile_view.h"
#include "platform/engine/collider.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "scenes/drag_clip.h"
#include "scenes/ghost_visibility.h"

namespace vantrel {
namespace {

constexpr Color kQueueTile{150, 44, 58, 255};
constexpr float kTileSize = 0.9f;
constexpr float kCorner = 0.2f;
// Nearer the camera is smaller z: the digit over its backing, the explosion over both.
constexpr float kBackingZ = 0.05f;
constexpr float kExplosionZ = -0.05f;
// A ghost lies behind everything else: above a dragged column it comes out from under the
// queue, as if the queue fed it.
constexpr float kGhostZ = 0.2f;

TextLabel* AddDigitLabel(SceneObject& root, const std::shared_ptr<FontMaterial>& material,
                         float z = 0.0f) {
  SceneObject* digit = root.CreateChild("Digit");
  digit->transform().SetLocalPosition({0.0f, 0.0f, z});
  auto* label = digit->AddComponent<TextLabel>();
  label->fontSize = 0.62f;
  label->boxSize = {1.0f, 1.0f};
  label->SetMaterial(material);
  return label;
}

SpriteRenderer* AddBacking(SceneObject& root, const char* name, Color color, float size, float z) {
  SceneObject* backing = root.CreateChild(name);
  backing->transform().SetLocalPosition({0.0f, 0.0f, z});
  auto* sprite = backing->AddComponent<SpriteRenderer>();
  sprite->color = color;
  sprite->size = {size, size};
  sprite->cornerRadius = kCorner;
  return sprite;
}

// The tile's parts in one place, so that the board never looks them up by position.
TileParts* AddParts(SceneObject& root, TextLabel* label, Renderer* border) {
  auto* parts = root.AddComponent<TileParts>();
  parts->label = label;
  parts->border = border;
  return parts;
}

ParticleEffectSettings Explosion() {
  ParticleEffectSettings settings = ParticleEffectSettings::ElectricCircle();
  settings.looping = false;
  settings.duration = 0.35f;
  return settings;
}

}  // namespace

TileTemplates MakeTileTemplates(std::shared_ptr<FontMaterial> labelMaterial) {
  TileTemplates templates;

  auto tile = std::make_shared<ObjectTemplate>();
  tile->name = "Tile";
  tile->build = [labelMaterial](SceneObject& root) {
    root.transform().SetLocalScale(TileView::SPAWN_SIZE);
    TextLabel* label = AddDigitLabel(root, labelMaterial);
    // One picture only: the explosion hides the border alone, so nothing may hang below it.
    SpriteRenderer* border = AddBacking(root, "Border", kActiveTileColor, kTileSize, kBackingZ);
    SceneObject* explosion = root.CreateChild("CircleElectricity");
    explosion->transform().SetLocalPosition({0.0f, 0.0f, kExplosionZ});
    AddParts(root, label, border)->burst = explosion->AddComponent<ParticleSystem>(Explosion());
    root.AddComponent<BoxCollider>()->size = {1.0f, 1.0f};
    root.AddComponent<ColRowMover>();
    root.AddComponent<DragClip>();
  };
  templates.tile = tile;

  auto queue = std::make_shared<ObjectTemplate>();
  queue->name = "Prophecy Tile";
  queue->build = [labelMaterial](SceneObject& root) {
    root.transform().SetLocalScale(TileView::SPAWN_SIZE);
    TextLabel* label = AddDigitLabel(root, labelMaterial);
    AddParts(root, label, AddBacking(root, "Back", kQueueTile, kTileSize, kBackingZ));
  };
  templates.prophecyTile = queue;

  auto ghost = std::make_shared<ObjectTemplate>();
  ghost->name = "Ghost Tile";
  ghost->build = [labelMaterial](SceneObject& root) {
    TextLabel* label = AddDigitLabel(root, labelMaterial, kGhostZ);
    SpriteRenderer* back =
        AddBacking(root, "Back", kActiveTileColor, kTileSize, kGhostZ + kBackingZ);
    label->clipLayer = kBoardClipLayer;
    back->clipLayer = kBoardClipLayer;
    AddParts(root, label, back);
    root.AddComponent<GhostVisibility>();
  };
  templates.ghostTile = ghost;
  return templates;
}

}  // namespace vantrel
