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
#include "platform/engine/screen.h"
#include "platform/engine/screen_cover.h"
#include "platform/engine/script.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {
namespace {

constexpr float kCardWidth = 900.0f;
constexpr float kCardHeight = 1400.0f;
// On a wide window: two columns of the tall card's width, less high.
constexpr float kWideCardWidth = 2.0f * kCardWidth;
constexpr float kWideCardHeight = 1000.0f;
constexpr float kColumnX = kCardWidth / 2.0f;
// What the screen's canvas holds at least: the card and a margin.
constexpr Vector2 kTallRoom{1080.0f, kCardHeight + 160.0f};
constexpr Vector2 kWideRoom{kWideCardWidth + 120.0f, kWideCardHeight + 160.0f};
// The wide card stands a little low, so that it clears the banner's strip at the top of a
// wide window (150 of 1920 units high there, 90 of this canvas's).
constexpr Vector2 kWideCardAt{0.0f, -50.0f};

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

// The calendar day in the device's time zone, so the same score can show another day elsewhere. A
// time that cannot be converted gives an empty string, and the row is then shown without a day.
std::string Day(std::int64_t unixMs) {
  const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return "";
  // A four-digit year makes ten characters and the terminating zero, which fits.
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
  // It only follows the keyboard, whose keys wake the loop themselves.
  bool WantsFrames() const override { return false; }
  void Close() { sceneObject().Destroy(); }
};

// Puts the card's parts in the tall or the wide arrangement, whichever the screen is in,
// before the cover fits the canvas to the screen.
class ScreenArrangement : public Script {
 public:
  struct Part {
    UiRect* rect;
    Vector2 tallOffset;
    Vector2 tallSize;
    Vector2 wideOffset;
    Vector2 wideSize;
  };
  std::vector<Part> parts;
  ScreenCover* cover = nullptr;

  void OnFrame() override { Arrange(); }
  // The screen changes only with the window, whose events bring their own frames.
  bool WantsFrames() const override { return false; }

  void Arrange() {
    const Screen& screen = engine().screen();
    const bool wide = screen.wholeWindow() && screen.width() > screen.height();
    if (arranged_ && wide == wide_) return;
    arranged_ = true;
    wide_ = wide;
    for (const Part& part : parts) {
      part.rect->offset = wide ? part.wideOffset : part.tallOffset;
      part.rect->size = wide ? part.wideSize : part.tallSize;
    }
    cover->least = wide ? kWideRoom : kTallRoom;
    cover->Fit();
  }

 private:
  bool arranged_ = false;
  bool wide_ = false;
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
  cover->least = kTallRoom;
  cover->Fit();
  // The dimmed backdrop takes every press, so that nothing under the screen reacts.
  SceneObject* backdrop = Box(*root, "ScreenBackdrop", {}, {});
  auto* backdropRect = backdrop->GetComponent<UiRect>();
  backdropRect->anchorMin = {0.0f, 0.0f};
  backdropRect->anchorMax = {1.0f, 1.0f};
  Fill(*backdrop, look.dim, 0.0f);
  WidePlaces wide;
  const auto widePlace = [&wide](SceneObject* object, Vector2 size, Vector2 at) {
    wide.push_back({object->GetComponent<UiRect>(), at, size});
    return object;
  };
  SceneObject* card = widePlace(Box(*root, "ScreenCard", {kCardWidth, kCardHeight}, {}),
                                {kWideCardWidth, kWideCardHeight}, kWideCardAt);
  Fill(*card, look.card, 0.04f);
  SceneObject* header = widePlace(
      Box(*card, "ScreenHeader", {kCardWidth, 150.0f}, {0.0f, kCardHeight / 2.0f - 75.0f}),
      {kWideCardWidth, 150.0f}, {0.0f, kWideCardHeight / 2.0f - 75.0f});
  Fill(*header, look.header, 0.3f);
  const bool leaderboards = screen == GameServicesScreen::Leaderboards;
  Text(*widePlace(Box(*header, "ScreenTitleTxt", {kCardWidth, 150.0f}, {}),
                  {kWideCardWidth, 150.0f}, {}),
       leaderboards ? "Leaderboards" : "Achievements", 68.0f, look.title, true);
  if (leaderboards) {
    AddLeaderboards(*card, wide);
  } else {
    AddAchievements(*card, wide);
  }

  auto* closer = root->AddComponent<ScreenCloser>();
  SceneObject* back =
      widePlace(Box(*card, "ScreenBackBtn", {420.0f, 130.0f}, {0.0f, -kCardHeight / 2.0f + 110.0f}),
                {420.0f, 130.0f}, {0.0f, -kWideCardHeight / 2.0f + 110.0f});
  Fill(*back, look.button, 0.3f);
  Text(*Box(*back, "ScreenBackBtnTxt", {420.0f, 130.0f}, {}), "Back", 56.0f, look.title, true);
  back->AddComponent<Button>()->onClick.AddListener([closer] { closer->Close(); });

  auto* arrangement = root->AddComponent<ScreenArrangement>();
  arrangement->cover = cover;
  for (const WidePlace& place : wide) {
    arrangement->parts.push_back(
        {place.rect, place.rect->offset, place.rect->size, place.offset, place.size});
  }
  arrangement->Arrange();
}

void GameServicesScreens::AddLeaderboards(SceneObject& panel, WidePlaces& wide) {
  // Wide: the leaderboards take turns between the two columns, each column from the top.
  const std::size_t columns = std::min<std::size_t>(2, setup_.leaderboards.size());
  constexpr float kTop = 260.0f;
  float y = kCardHeight / 2.0f - kTop;
  float wideY[2] = {kWideCardHeight / 2.0f - kTop, kWideCardHeight / 2.0f - kTop};
  int section = 0;
  for (const Leaderboard& board : setup_.leaderboards) {
    const std::size_t column = static_cast<std::size_t>(section) % 2;
    const float wideX = columns < 2 ? 0.0f : column == 0 ? -kColumnX : kColumnX;
    float& columnY = wideY[column];
    // One line of the list, `height` high, in both arrangements.
    const auto line = [&](const std::string& name, float height) {
      SceneObject* object = Box(panel, name, {kCardWidth, height}, {0.0f, y});
      wide.push_back({object->GetComponent<UiRect>(), {wideX, columnY}, {kCardWidth, height}});
      y -= height;
      columnY -= height;
      return object;
    };
    const std::string prefix = "Leaderboard" + std::to_string(section++);
    Text(*line(prefix + "TitleTxt", 90.0f), board.title, 54.0f, setup_.look.ink, true);
    const std::vector<LeaderboardScore> scores = setup_.topScores
                                                     ? setup_.topScores(board.id, kShownScores)
                                                     : std::vector<LeaderboardScore>{};
    if (scores.empty()) {
      Text(*line(prefix + "EmptyTxt", 70.0f), "No scores yet", 40.0f, setup_.look.softInk, false);
    }
    const auto newest = std::max_element(
        scores.begin(), scores.end(),
        [](const auto& a, const auto& b) { return a.reportedAtUnixMs < b.reportedAtUnixMs; });
    for (std::size_t i = 0; i < scores.size(); ++i) {
      const bool latest = scores.begin() + static_cast<std::ptrdiff_t>(i) == newest;
      Text(*line(prefix + "Score" + std::to_string(i + 1) + "Txt", 70.0f),
           ScoreLine(static_cast<int>(i) + 1, scores[i], latest), 42.0f,
           latest ? setup_.look.latest : setup_.look.ink, latest);
    }
    y -= 60.0f;
    columnY -= 60.0f;
  }
}

std::string GameServicesScreens::AchievementStateLine(const Achievement& achievement) {
  return achievement.unlockedOn ? "Unlocked " + *achievement.unlockedOn : std::string("Locked");
}

void GameServicesScreens::AddAchievements(SceneObject& panel, WidePlaces& wide) {
  const std::vector<Achievement> achievements =
      setup_.achievements ? setup_.achievements() : std::vector<Achievement>{};
  if (achievements.empty()) {
    Text(*Box(panel, "AchievementsEmptyTxt", {kCardWidth - 100.0f, 300.0f}, {0.0f, 200.0f}),
         "This game has no achievements yet.", 44.0f, setup_.look.softInk, false);
    return;
  }
  // Each in two lines: its title with its state at the right, and what earns it below.
  // Wide: the first half in the left column, the rest in the right one.
  constexpr float kInner = kCardWidth - 60.0f;
  constexpr float kStateWidth = 360.0f;
  constexpr float kTitleWidth = kInner - kStateWidth;
  constexpr float kTop = 225.0f;
  constexpr float kStep = 124.0f;
  const std::size_t perColumn = (achievements.size() + 1) / 2;
  float y = kCardHeight / 2.0f - kTop;
  std::size_t index = 0;
  for (const Achievement& achievement : achievements) {
    const std::size_t row = index % perColumn;
    const Vector2 wideShift{index < perColumn ? -kColumnX : kColumnX,
                            kWideCardHeight / 2.0f - kTop - kStep * static_cast<float>(row) - y};
    const auto part = [&](const std::string& name, Vector2 size, Vector2 at) {
      SceneObject* object = Box(panel, name, size, at);
      wide.push_back({object->GetComponent<UiRect>(), at + wideShift, size});
      return object;
    };
    const std::string prefix = "Achievement" + std::to_string(++index);
    const bool unlocked = achievement.unlockedOn.has_value();
    // A locked one is drawn softly; an unlocked one carries a check mark.
    const Color ink = unlocked ? setup_.look.ink : setup_.look.softInk;
    TextLabel* title =
        Text(*part(prefix + "Txt", {kTitleWidth, 60.0f}, {(kTitleWidth - kInner) / 2.0f, y}),
             unlocked ? "\u2713 " + achievement.title : achievement.title, 44.0f,
             unlocked ? setup_.look.latest : setup_.look.softInk, true);
    title->horizontalAlign = HorizontalAlign::Left;
    TextLabel* state =
        Text(*part(prefix + "StateTxt", {kStateWidth, 60.0f}, {(kInner - kStateWidth) / 2.0f, y}),
             AchievementStateLine(achievement), 32.0f, ink, false);
    state->horizontalAlign = HorizontalAlign::Right;
    TextLabel* about = Text(*part(prefix + "AboutTxt", {kInner, 50.0f}, {0.0f, y - 52.0f}),
                            achievement.description, 30.0f, ink, false);
    about->horizontalAlign = HorizontalAlign::Left;
    y -= kStep;
  }
}

}  // namespace vantrel
