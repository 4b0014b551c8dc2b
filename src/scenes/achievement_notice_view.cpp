#include "scenes/achievement_notice_view.h"

#include "platform/engine/game_object.h"
#include "scenes/ui_kit.h"
#include "shell/achievement_notice.h"

namespace vantrel {
namespace {

constexpr Vector2 kCardSize{640.0f, 130.0f};
// Between the score and the board: it covers neither the board nor the buttons.
constexpr Vector2 kCardAt{0.0f, 560.0f};

}  // namespace

AchievementNotice* AddAchievementNotice(GameObject& canvas) {
  GameObject* holder = ui::Ui(canvas, "AchievementNotice", kCardSize, kCardAt);
  auto* notice = holder->AddComponent<AchievementNotice>();
  GameObject* card = ui::Stretched(*holder, "AchievementNoticeCard");
  ui::Panel(*card, ui::kPanel, 0.3f);
  notice->card = card;
  notice->label = ui::Label(*ui::Stretched(*card, "AchievementNoticeTxt"), "", 40.0f,
                            ui::Material(ui::kGold, ui::kInk, 0.1f));
  card->SetActive(false);
  return notice;
}

}  // namespace vantrel
