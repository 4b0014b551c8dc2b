#include "platform/services_screens/game_services_screens.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <utility>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen_cover.h"
#include "platform/engine/script.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {
namespace {

constexpr float kCardWidth = 900.0f;
constexpr float kCardHeight = 1400.0f;

SceneObject* Box(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at) {
  SceneObject* object = parent.CreateChild(name);
  auto* rect = object->AddComponent<UiRect>();
  rect->size = size;
  rect->offset = at;
  return object;
}

Image* Fill(SceneObject& object, Color color, float corner) {
  return AddImage(object, color, corner);
}

std::string Day(std::int64_t unixMs) {
  const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return "";
  char text[16];
  if (std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) return "";
  return text;
}

// Closes its screen on Esc or the back button: the screen's root goes.
class ScreenCloser : public Script {
 public:
  void OnFrame() override {
    if (engine().input().GetKeyDown(Key::Escape)) Close();
  }
  void Close() { sceneObject().Destroy(); }
};

}  // namespace

GameServicesScreens::GameServicesScreens(SceneManager& scenes, Setup setup)
    : scenes_(scenes), setup_(std::move(setup)) {}

TextLabel* GameServicesScreens::Text(SceneObject& object, const std::string& text, float size,
                                     Color color, bool bold) const {
  auto material = std::make_shared<FontMaterial>();
  material->faceColor = color;
  material->outlineColor = setup_.look.outline;
  material->outlineWidth = setup_.look.outlineWidth;
  material->bold = bold;
  return AddTextLabel(object, text, size, std::move(material));
}

std::string GameServicesScreens::ScoreLine(int rank, const LeaderboardScore& score, bool latest) {
  std::string line = std::to_string(rank) + ".   " + std::to_string(score.score) + "   " +
                     Day(score.reportedAtUnixMs);
  if (latest) line += "   latest";
  return line;
}

void GameServicesScreens::Show(GameServicesScreen screen) {
  Scene* scene = scenes_.GetActiveScene();
  if (scene == nullptr) return;
  for (const auto& root : scene->roots()) {
    if (root->name() == kRootName) root->Destroy();
  }
  SceneObject* root = scene->CreateObject(kRootName);
  const Look& look = setup_.look;
  root->AddComponent<Canvas>();
  root->AddComponent<UiRect>();
  // Over the whole screen of any shape; a wide one draws the card larger than the 9:16
  // column would, as high as the card and a margin.
  auto* cover = root->AddComponent<ScreenCover>();
  cover->least = {1080.0f, kCardHeight + 160.0f};
  cover->Fit();
  // The dimmed backdrop takes every press, so that nothing under the screen reacts.
  SceneObject* backdrop = Box(*root, "ScreenBackdrop", {}, {});
  auto* backdropRect = backdrop->GetComponent<UiRect>();
  backdropRect->anchorMin = {0.0f, 0.0f};
  backdropRect->anchorMax = {1.0f, 1.0f};
  Fill(*backdrop, look.dim, 0.0f);
  SceneObject* card = Box(*root, "ScreenCard", {kCardWidth, kCardHeight}, {});
  Fill(*card, look.card, 0.04f);
  SceneObject* header =
      Box(*card, "ScreenHeader", {kCardWidth, 150.0f}, {0.0f, kCardHeight / 2.0f - 75.0f});
  Fill(*header, look.header, 0.3f);
  const bool leaderboards = screen == GameServicesScreen::Leaderboards;
  Text(*Box(*header, "ScreenTitleTxt", {kCardWidth, 150.0f}, {}),
       leaderboards ? "Leaderboards" : "Achievements", 68.0f, look.title, true);
  if (leaderboards) {
    AddLeaderboards(*card);
  } else {
    AddAchievements(*card);
  }

  auto* closer = root->AddComponent<ScreenCloser>();
  SceneObject* back =
      Box(*card, "ScreenBackBtn", {420.0f, 130.0f}, {0.0f, -kCardHeight / 2.0f + 110.0f});
  Fill(*back, look.button, 0.3f);
  Text(*Box(*back, "ScreenBackBtnTxt", {420.0f, 130.0f}, {}), "Back", 56.0f, look.title, true);
  back->AddComponent<Button>()->onClick.AddListener([closer] { closer->Close(); });
}

void GameServicesScreens::AddLeaderboards(SceneObject& panel) {
  float y = kCardHeight / 2.0f - 260.0f;
  int section = 0;
  for (const Leaderboard& board : setup_.leaderboards) {
    const std::string prefix = "Leaderboard" + std::to_string(section++);
    Text(*Box(panel, prefix + "TitleTxt", {kCardWidth, 90.0f}, {0.0f, y}), board.title, 54.0f,
         setup_.look.ink, true);
    y -= 90.0f;
    const std::vector<LeaderboardScore> scores = setup_.topScores
                                                     ? setup_.topScores(board.id, kShownScores)
                                                     : std::vector<LeaderboardScore>{};
    if (scores.empty()) {
      Text(*Box(panel, prefix + "EmptyTxt", {kCardWidth, 70.0f}, {0.0f, y}), "No scores yet", 40.0f,
           setup_.look.softInk, false);
      y -= 70.0f;
    }
    const auto newest = std::max_element(
        scores.begin(), scores.end(),
        [](const auto& a, const auto& b) { return a.reportedAtUnixMs < b.reportedAtUnixMs; });
    for (std::size_t i = 0; i < scores.size(); ++i) {
      const bool latest = scores.begin() + static_cast<std::ptrdiff_t>(i) == newest;
      Text(*Box(panel, prefix + "Score" + std::to_string(i + 1) + "Txt", {kCardWidth, 70.0f},
                {0.0f, y}),
           ScoreLine(static_cast<int>(i) + 1, scores[i], latest), 42.0f,
           latest ? setup_.look.latest : setup_.look.ink, latest);
      y -= 70.0f;
    }
    y -= 60.0f;
  }
}

std::string GameServicesScreens::AchievementStateLine(const Achievement& achievement) {
  return achievement.unlockedOn ? "Unlocked " + *achievement.unlockedOn : std::string("Locked");
}

void GameServicesScreens::AddAchievements(SceneObject& panel) {
  const std::vector<Achievement> achievements =
      setup_.achievements ? setup_.achievements() : std::vector<Achievement>{};
  if (achievements.empty()) {
    Text(*Box(panel, "AchievementsEmptyTxt", {kCardWidth - 100.0f, 300.0f}, {0.0f, 200.0f}),
         "This game has no achievements yet.", 44.0f, setup_.look.softInk, false);
    return;
  }
  // Each in two lines: its title with its state at the right, and what earns it below.
  constexpr float kInner = kCardWidth - 60.0f;
  constexpr float kStateWidth = 360.0f;
  constexpr float kTitleWidth = kInner - kStateWidth;
  float y = kCardHeight / 2.0f - 225.0f;
  int index = 0;
  for (const Achievement& achievement : achievements) {
    const std::string prefix = "Achievement" + std::to_string(++index);
    const bool unlocked = achievement.unlockedOn.has_value();
    // A locked one is drawn softly; an unlocked one carries a check mark.
    const Color ink = unlocked ? setup_.look.ink : setup_.look.softInk;
    TextLabel* title =
        Text(*Box(panel, prefix + "Txt", {kTitleWidth, 60.0f}, {(kTitleWidth - kInner) / 2.0f, y}),
             unlocked ? "\u2713 " + achievement.title : achievement.title, 44.0f,
             unlocked ? setup_.look.latest : setup_.look.softInk, true);
    title->horizontalAlign = HorizontalAlign::Left;
    TextLabel* state = Text(
        *Box(panel, prefix + "StateTxt", {kStateWidth, 60.0f}, {(kInner - kStateWidth) / 2.0f, y}),
        AchievementStateLine(achievement), 32.0f, ink, false);
    state->horizontalAlign = HorizontalAlign::Right;
    TextLabel* about = Text(*Box(panel, prefix + "AboutTxt", {kInner, 50.0f}, {0.0f, y - 52.0f}),
                            achievement.description, 30.0f, ink, false);
    about->horizontalAlign = HorizontalAlign::Left;
    y -= 124.0f;
  }
}

}  // namespace vantrel
