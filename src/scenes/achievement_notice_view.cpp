#include "scenes/achievement_notice_view.h"

#include "platform/engine/scene_object.h"
#include "scenes/ui_kit.h"
#include "shell/achievement_notice.h"

namespace vantrel {
namespace {

constexpr Vector2 kCardSize{620.0f, 120.0f};
// During play: under the Menu and Mute buttons, over the far end of the queue, left of the
// line from the Overtime button to the objective that its gain flies along; it covers neither
// the board, a button nor the objective.
constexpr Vector2 kPlayPlace{-180.0f, 690.0f};
// Once the game has ended: between the end card's foot and the credits, where nothing is
// written.
constexpr Vector2 kEndPlace{0.0f, -500.0f};
// Opaque, with a gold rim: read at a glance, and plainly no part of the board.
constexpr Color kRim = ui::kGold;
constexpr Color kCard{18, 26, 48, 255};

}  // namespace

AchievementNotice* AddAchievementNotice(SceneObject& canvas, const MenuOpener& ending) {
  SceneObject* holder = ui::Ui(canvas, "AchievementNotice", kCardSize, kPlayPlace);
  auto* notice = holder->AddComponent<AchievementNotice>();
  notice->playPlace = kPlayPlace;
  notice->endPlace = kEndPlace;
  notice->menuOpener = &ending;
  SceneObject* card = ui::Stretched(*holder, "AchievementNoticeCard");
  ui::Panel(*card, kRim, 0.3f);
  ui::Panel(*ui::Ui(*card, "AchievementNoticeFace", {kCardSize.x - 8.0f, kCardSize.y - 8.0f}),
            kCard, 0.3f);
  notice->card = card;
  notice->label = ui::Label(*ui::Stretched(*card, "AchievementNoticeTxt"), "", 38.0f,
                            ui::Material(ui::kGold, ui::kInk, 0.1f));
  card->SetActive(false);
  return notice;
}

}  // namespace vantrel
