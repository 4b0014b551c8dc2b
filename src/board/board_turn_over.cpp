/*
 * Runs one linear tween from 0 to 1 for all the faces of a board together. Play collects each
 * tile's label and border with a start time, and the tween's setter hands its value to Show, which
 * turns it into a width for each face.
 */
#include "board/board_turn_over.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/board_controller.h"
#include "board/tile_parts.h"
#include "board/tile_view.h"
#include "persistence/player_preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"

namespace vantrel {

std::vector<RequiredReference> BoardTurnOver::RequiredReferences() const { return {{"bc", bc}}; }

void BoardTurnOver::Play() {
  // A turn cut short leaves faces at partial widths, so they get their full width back before the
  // list is rebuilt.
  if (turn_.IsActive()) {
    turn_.Kill();
    Show(1.0f);
  }
  if (bc == nullptr || PlayerPreferences::reducedMotion) return;
  faces_.clear();
  constexpr float kLastDiagonal = 2.0f * (BOARD_SIZE - 1);
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      const SceneObject* tile = bc->tileView->activeTileObjects()[x][y];
      const auto* parts = tile != nullptr ? tile->GetComponent<TileParts>() : nullptr;
      if (parts == nullptr) continue;
      // The starts spread over the first 0.6 of the turn: cell (0, 0) starts at 0, (3, 3) at 0.3
      // and (6, 6) at 0.6, which ends at 1.
      const float start = (1.0f - kTileShare) * static_cast<float>(x + y) / kLastDiagonal;
      if (parts->label != nullptr) faces_.push_back({&parts->label->sceneObject(), start});
      if (parts->border != nullptr) faces_.push_back({&parts->border->sceneObject(), start});
    }
  }
  progress_ = 0.0f;
  turn_ = engine().tweens().ToFloat([this] { return progress_; },
                                    [this](float value) {
                                      progress_ = value;
                                      Show(value);
                                    },
                                    1.0f, kDuration, Ease::Linear);
  turn_.SetLink(sceneObject().lifetime());
}

void BoardTurnOver::Show(float progress) const {
  for (const Face& face : faces_) {
    const float t = std::clamp((progress - face.start) / kTileShare, 0.0f, 1.0f);
    // Edge-on halfway: the face narrows to nothing and widens again.
    const float width = std::fabs(std::cos(std::numbers::pi_v<float> * t));
    Vector3 scale = face.object->transform().localScale();
    // The y scale is not changed here, so it serves as the full width.
    scale.x = t >= 1.0f ? scale.y : width * scale.y;
    face.object->transform().SetLocalScale(scale);
  }
}

}  // namespace vantrel
