#pragma once

#include <memory>

#include "platform/engine/object_template.h"
#include "platform/media/render_backend.h"

namespace vantrel {

// The colour of an active tile's border picture at rest.
inline constexpr Color kActiveTileColor{32, 78, 150, 255};

// The clip layer of the board's area: the ghost tiles always, and the active tiles while a
// line is dragged (DragClip), draw only inside the board.
inline constexpr int kBoardClipLayer = 1;

struct FontMaterial;

// The three tile templates of the board. Active tile: child 0 the digit label, child 1 the
// border picture, child 2 the explosion ("CircleElectricity"), with a box collider and the
// drag handler. Queue tile and ghost tile: child 0 the digit label, child 1 their backing.
// Each carries its TileParts, through which the board reaches those children.
// All start collapsed: the board grows them when the countdown is over.
struct TileTemplates {
  TemplateRef tile;
  TemplateRef prophecyTile;
  TemplateRef ghostTile;
};

TileTemplates MakeTileTemplates(std::shared_ptr<FontMaterial> labelMaterial);

}  // namespace vantrel
