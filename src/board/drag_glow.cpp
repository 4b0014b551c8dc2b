#include "board/drag_glow.h"

#include <algorithm>

#include "board/board_controller.h"
#include "board/tile_parts.h"
#include "board/tile_view.h"
#include "persistence/player_preferences.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"

namespace vantrel {
namespace {

SpriteRenderer* BackingOf(SceneObject& tile) {
  const auto* parts = tile.GetComponent<TileParts>();
  return parts != nullptr ? dynamic_cast<SpriteRenderer*>(parts->border) : nullptr;
}

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
  return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - a) * t);
}

}  // namespace

std::vector<RequiredReference> DragGlow::RequiredReferences() const { return {{"bc", bc}}; }

void DragGlow::Follow(int number, int distance, bool isColumn) {
  if (bc == nullptr || bc->boardLogic() == nullptr) return;
  const int wrapped = ((distance % BOARD_SIZE) + BOARD_SIZE) % BOARD_SIZE;
  if (number_ == number && isColumn_ == isColumn && distance_ == wrapped) return;
  number_ = number;
  isColumn_ = isColumn;
  distance_ = wrapped;
  TileList cells;
  if (wrapped != 0) {
    // The release's own search, on a copy: the board the game plays on stays as it is.
    BoardLogic copy = *bc->boardLogic();
    cells = copy.Move(number, wrapped, isColumn);
    // Armed, Wrong Move keeps a move that completes nothing: then nothing would explode.
  }
  Light(cells);
}

void DragGlow::Clear() {
  number_.reset();
  Light({});
}

void DragGlow::Light(const TileList& cells) {
  // Every tile first gets its own colour back, so that a tile lit before and now is painted
  // from the colour it had before the glow.
  for (const Lit& lit : tiles_) {
    if (SpriteRenderer* backing = BackingOf(*lit.tile)) backing->color = lit.color;
  }
  tiles_.clear();
  lit_ = cells;
  for (const BoardCoord& cell : cells) {
    SceneObject* tile = bc->tileView->activeTileObjects()[cell.x][cell.y];
    SpriteRenderer* backing = tile != nullptr ? BackingOf(*tile) : nullptr;
    if (backing == nullptr) continue;
    const bool seen = std::any_of(tiles_.begin(), tiles_.end(),
                                  [tile](const Lit& lit) { return lit.tile == tile; });
    if (!seen) tiles_.push_back({tile, backing->color});
  }
  pulse_.Run(*this, !tiles_.empty() && !PlayerPreferences::reducedMotion, [this] { Paint(); });
}

void DragGlow::Paint() {
  const float t = std::clamp(pulse_.value(), 0.0f, 1.0f);
  const Color color{Mix(kGlowDim.r, kGlowBright.r, t), Mix(kGlowDim.g, kGlowBright.g, t),
                    Mix(kGlowDim.b, kGlowBright.b, t), 255};
  for (const Lit& lit : tiles_) {
    if (SpriteRenderer* backing = BackingOf(*lit.tile)) backing->color = color;
  }
}

}  // namespace vantrel
