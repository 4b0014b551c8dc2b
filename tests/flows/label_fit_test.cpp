#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/game_over_panel_controller.h"
#include "menu_flow_fixture.h"
#include "platform/engine/button.h"
#include "platform/engine/renderers.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui_rect.h"
#include "platform/media/sdl_render_backend.h"
#include "platform/services/house_ad_screens.h"
#include "platform/services_screens/game_services_screens.h"
#include "rules/achievement_rules.h"
#include "scenes/house_ads.h"
#include "shell/layout_shape.h"
#include "shell/scaling_object_controller.h"

namespace vantrel::testing {
namespace {

// The software renderer at one window size, for the real font's measures; made before the
// fixture that draws through it.
struct MeasuringScreen {
  MeasuringScreen(int width, int height)
      : backend(SdlRenderBackend::CreateOffscreen(width, height).backend) {}
  std::unique_ptr<SdlRenderBackend> backend;
};

struct WindowSize {
  int width;
  int height;
  // Laid out in landscape before it took this size, for the shape a window keeps between
  // the landscape and portrait edges.
  bool wasWide = false;
};

std::string NameOf(const WindowSize& size) {
  std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
  if (size.wasWide) name += "FromLandscape";
  return name;
}

void PrintTo(const WindowSize& size, std::ostream* out) { *out << NameOf(size); }

bool Overlap(const RectF& a, const RectF& b) {
  // A pixel of anti-aliasing either way is not an overlap.
  constexpr float kSlack = 1.0f;
  return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
         b.y + kSlack < a.y + a.h;
}

bool IsAncestor(const SceneObject* ancestor, const SceneObject* object) {
  for (const SceneObject* up = object; up != nullptr; up = up->parent()) {
    if (up == ancestor) return true;
  }
  return false;
}

std::string PathOf(const SceneObject* object) {
  std::string path = object->name();
  for (const SceneObject* up = object->parent(); up != nullptr; up = up->parent()) {
    path = up->name() + "/" + path;
  }
  return path;
}

class LabelFitTest : private MeasuringScreen,
                     public SceneFlowTest,
                     public ::testing::WithParamInterface<WindowSize> {
 protected:
  LabelFitTest() : MeasuringScreen(GetParam().width, GetParam().height), SceneFlowTest(*backend) {}

  void SetUp() override {
    ASSERT_TRUE(backend);
    SceneFlowTest::SetUp();
  }

  struct Shown {
    const SceneObject* object;
    RectF rect;  // output pixels
  };
  struct ShownLabel {
    const SceneObject* object;
    std::string text;
    RectF ink;     // where its lines draw
    RectF parent;  // its parent's rectangle
    bool wraps;
    float pixelSize;  // the height its font is drawn at
  };

  // An object's rectangle in output pixels, when it shows: nothing on its way up is scaled
  // to nothing, and it reaches into the window.
  std::optional<RectF> ShownRect(const SceneObject& object) const {
    const CanvasPlacement place = PlaceOnCanvas(object);
    if (!place.onCanvas || std::fabs(place.scale.x) < 0.01f || std::fabs(place.scale.y) < 0.01f) {
      return std::nullopt;
    }
    const RectF out = harness.engine().screen().ToOutput(place.screenRect);
    const RectF fixed{std::min(out.x, out.x + out.w), std::min(out.y, out.y + out.h),
                      std::fabs(out.w), std::fabs(out.h)};
    const OutputSize window = harness.engine().screen().output();
    if (fixed.x >= static_cast<float>(window.width) ||
        fixed.y >= static_cast<float>(window.height) || fixed.x + fixed.w <= 0.0f ||
        fixed.y + fixed.h <= 0.0f) {
      return std::nullopt;
    }
    return fixed;
  }

  void Collect(const SceneObject& object, std::vector<ShownLabel>& labels,
               std::vector<Shown>& buttons) {
    if (!object.ActiveInTree()) return;
    const auto rect = ShownRect(object);
    if (rect) {
      const auto* button = object.GetComponent<Button>();
      if (button != nullptr && button->enabled()) buttons.push_back({&object, *rect});
      const auto* label = object.GetComponent<TextLabel>();
      if (label != nullptr && label->enabled() && !label->text.empty()) {
        const CanvasPlacement place = PlaceOnCanvas(object);
        TextStyle style;
        style.pixelSize = label->fontSize * std::fabs(place.scale.y) * place.pixelsPerUnit;
        style.bold = label->drawnMaterial().bold;
        style.outlineWidth = label->drawnMaterial().outlineWidth * style.pixelSize;
        const SizeF size = backend->MeasureText(label->text, style);
        RectF ink{rect->x + (rect->w - size.w) * 0.5f, rect->y + (rect->h - size.h) * 0.5f, size.w,
                  size.h};
        if (label->horizontalAlign == HorizontalAlign::Left) ink.x = rect->x;
        if (label->horizontalAlign == HorizontalAlign::Right) ink.x = rect->x + rect->w - size.w;
        // Wrapped lines break to the box's width: the box is where they draw.
        if (label->wrap) ink = {rect->x, ink.y, rect->w, ink.h};
        const SceneObject* up =
            object.GetComponent<UiRect>() != nullptr && object.parent() != nullptr ? object.parent()
                                                                                   : &object;
        const auto parent = ShownRect(*up);
        labels.push_back(
            {&object, label->text, ink, parent.value_or(*rect), label->wrap, style.pixelSize});
      }
    }
    for (const auto& child : object.children()) Collect(*child, labels, buttons);
  }

  // Every label shown in `what`: none wider than its parent, none over another label or over
  // a button that does not hold it. Each root (a canvas) is one layer over the ones before.
  void ExpectEveryLabelFits(const std::string& what) {
    harness.Step();
    SceneManager& scenes = harness.engine().scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i) {
      for (const auto& root : scenes.GetSceneAt(i)->roots()) {
        std::vector<ShownLabel> labels;
        std::vector<Shown> buttons;
        Collect(*root, labels, buttons);
        for (std::size_t a = 0; a < labels.size(); ++a) {
          const ShownLabel& l = labels[a];
          EXPECT_FALSE(l.ink.x + 1.0f < l.parent.x ||
                       l.ink.x + l.ink.w > l.parent.x + l.parent.w + 1.0f)
              << what << ": " << PathOf(l.object) << " \"" << l.text << "\" is " << l.ink.w
              << " px wide, its parent " << l.parent.w;
          for (std::size_t b = a + 1; b < labels.size(); ++b) {
            EXPECT_FALSE(Overlap(l.ink, labels[b].ink))
                << what << ": " << PathOf(l.object) << " \"" << l.text << "\" overlaps "
                << PathOf(labels[b].object) << " \"" << labels[b].text << "\"";
          }
          for (const Shown& button : buttons) {
            if (IsAncestor(button.object, l.object)) continue;
            EXPECT_FALSE(Overlap(l.ink, button.rect))
                << what << ": " << PathOf(l.object) << " \"" << l.text << "\" overlaps the button "
                << PathOf(button.object);
          }
        }
      }
    }
  }

  // The game-services screens full of the longest lines they can have: full leaderboards of
  // six-digit scores, and every achievement unlocked.
  GameServicesScreens WithTheLongestLines() {
    return GameServicesScreens(harness.engine().scenes(),
                               {{{"Time Attack", "TA"}, {"Limited Turns", "LT"}},
                                [](const std::string&, int limit) {
                                  std::vector<LeaderboardScore> scores;
                                  for (int i = 0; i < limit; ++i)
                                    scores.push_back({999999 - i, 1766577600000 + i});
                                  return scores;
                                },
                                [] {
                                  std::vector<GameServicesScreens::Achievement> lines;
                                  for (const AchievementInfo& info : kAchievements) {
                                    lines.push_back({std::string(info.title),
                                                     std::string(info.description), "2027-12-31"});
                                  }
                                  return lines;
                                },
                                {}});
  }

  // Opens the settings, then the store and its info tab (the set is more than the credits
  // a fresh run has), and checks each once it has grown.
  void OpenEachMenuPanel(const std::function<void(const char* panel)>& check) {
    ASSERT_TRUE(harness.ClickButton("MainMenuSettingsBtn"));
    ASSERT_TRUE(harness.StepUntil([this] { return FullyShown("SettingsPanel"); }, 120));
    check("SettingsPanel");
    ASSERT_TRUE(harness.ClickButton("SettingsBackBtn"));
    StepUntilStill();
    ASSERT_TRUE(harness.ClickButton("StoreBtn"));
    ASSERT_TRUE(harness.StepUntil([this] { return FullyShown("StorePanel"); }, 120));
    check("StorePanel");
    ASSERT_TRUE(harness.ClickButton("BuySetBtn"));
    ASSERT_TRUE(harness.StepUntil([this] { return FullyShown("InfoTab"); }, 120));
    check("InfoTab");
  }

  bool FullyShown(const char* name) const {
    const SceneObject* object = harness.Find(name);
    const auto* scaling =
        object != nullptr ? object->GetComponent<ScalingObjectController>() : nullptr;
    return scaling != nullptr && scaling->IsFullyShown();
  }
  // Each of `buttons` lies wholly inside the window.
  void ExpectWhollyInTheWindow(const std::vector<const SceneObject*>& buttons) const {
    const OutputSize window = harness.engine().screen().output();
    for (const SceneObject* button : buttons) {
      const CanvasPlacement place = PlaceOnCanvas(*button);
      const RectF out = harness.engine().screen().ToOutput(place.screenRect);
      EXPECT_TRUE(out.x >= -0.5f && out.y >= -0.5f &&
                  out.x + out.w <= static_cast<float>(window.width) + 0.5f &&
                  out.y + out.h <= static_cast<float>(window.height) + 0.5f)
          << PathOf(button) << " at " << out.x << ", " << out.y << " (" << out.w << " x " << out.h
          << ")";
    }
  }
  // Long enough for any panel to finish growing or sliding.
  void StepUntilStill(int frames = 60) { harness.Step(frames); }
};

TEST_P(LabelFitTest, TheMenuAndItsPanelsAndScreens) {
  OpenMenu();
  ExpectEveryLabelFits("main menu");
  OpenEachMenuPanel([this](const char* panel) { ExpectEveryLabelFits(panel); });
}

// Nothing of the main menu is cut off by the window's edges: every button lies wholly in it.
TEST_P(LabelFitTest, EveryMainMenuButtonLiesWhollyInTheWindow) {
  OpenMenu();
  harness.Step();
  std::vector<const SceneObject*> buttons;
  const std::function<void(const SceneObject&)> collect = [&](const SceneObject& object) {
    if (!object.ActiveInTree()) return;
    if (object.GetComponent<Button>() != nullptr) buttons.push_back(&object);
    for (const auto& child : object.children()) collect(*child);
  };
  collect(*harness.Find("MainMenuPanel"));
  ASSERT_GE(buttons.size(), 9u);
  ExpectWhollyInTheWindow(buttons);
}

TEST_P(LabelFitTest, EveryButtonOfARunningGameLiesWhollyInTheWindow) {
  OpenMenu();
  StartGame("TimeAttackBtn");
  std::vector<const SceneObject*> buttons;
  for (const char* name :
       {"MenuBtn", "MuteBtn", "EndGameBtn", "RegenBtn", "OTBtn", "WMBtn", "BombBtn"}) {
    buttons.push_back(harness.Find(name));
    ASSERT_NE(buttons.back(), nullptr) << name;
  }
  ExpectWhollyInTheWindow(buttons);
}

TEST_P(LabelFitTest, TheLeaderboardAndAchievementScreens) {
  OpenMenu();
  GameServicesScreens screens = WithTheLongestLines();
  screens.Show(GameServicesScreen::Leaderboards);
  ExpectEveryLabelFits("leaderboards");
  screens.Show(GameServicesScreen::Achievements);
  ExpectEveryLabelFits("achievements");
}

TEST_P(LabelFitTest, TheAdvertisements) {
  OpenMenu();
  HouseAdScreens screens(harness.engine(), {});
  const HouseAd ad = MakeHouseAds().front();
  screens.ShowInterstitial(ad);
  screens.ShowInterstitialCloseButton();
  ExpectEveryLabelFits("interstitial");
  screens.HideInterstitial();
  screens.ShowVideo(ad);
  screens.UpdateVideo(15, 0.0, 15.0);
  ExpectEveryLabelFits("rewarded video");
  screens.HideVideo();
  screens.ShowBanner(ad);
  ExpectEveryLabelFits("banner");
}

TEST_P(LabelFitTest, EveryGameModeItsMenusAndItsEnd) {
  OpenMenu();
  for (const char* mode : {"TimeAttackBtn", "LimitedTurnsBtn"}) {
    StartGame(mode);
    ExpectEveryLabelFits(std::string(mode) + " game");
    OpenInGameMenu();
    ExpectEveryLabelFits(std::string(mode) + " in-game menu");
    ASSERT_TRUE(harness.ClickButton("SettingsBtn"));
    StepUntilStill();
    ExpectEveryLabelFits(std::string(mode) + " in-game settings");
    ASSERT_TRUE(harness.ClickButton("MenuBtn"));
    ASSERT_TRUE(harness.StepUntil([this] { return !Menu().open && !Menu().menuToggles; }, 240));
    ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
    ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
    ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 600));
    StepUntilStill(180);
    ExpectEveryLabelFits(std::string(mode) + " end card");
    ASSERT_TRUE(harness.ClickButton("MainMenuBtn"));
    StepUntilMenuWaits();
  }
  ASSERT_TRUE(harness.ClickButton("TutorialBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Game().has_value(); }, 300));
  ASSERT_TRUE(harness.StepUntil([this] { return Game() && Game()->modes->tutorialShown; }, 600));
  StepUntilStill();
  ExpectEveryLabelFits("tutorial");
}

// The widest score a card may have to show, with the figures under it.
TEST_P(LabelFitTest, AnEndCardWithASevenDigitScore) {
  OpenMenu();
  StartGame("TimeAttackBtn");
  SafeMemory::SetInt("score", 9876543);
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 600));
  StepUntilStill(180);
  // Such a score unlocks achievements, whose passing notice may cover the card a while.
  ASSERT_TRUE(harness.StepUntil(
      [this] {
        const SceneObject* notice = harness.Find("AchievementNoticeCard");
        return notice == nullptr || !notice->ActiveInTree() || !ShownRect(*notice);
      },
      1800));
  ASSERT_EQ(harness.LabelText("ScoreEndTxt"), "Score:\n9876543");
  ExpectEveryLabelFits("end card");
  // The score stands in the card's upper part, between its title and the figures.
  const auto card = ShownRect(*harness.Find("ScoreEnd"));
  const auto score = ShownRect(*harness.Find("ScoreEndTxt"));
  const auto title = ShownRect(*harness.Find("EndTitleTxt"));
  ASSERT_TRUE(card && score && title);
  EXPECT_GE(score->y, card->y);
  EXPECT_GE(score->y, title->y + title->h - 1.0f);
}

// The dead-board notice stands over the middle of the game, in either arrangement.
TEST_P(LabelFitTest, TheDeadBoardNotice) {
  OpenMenu();
  StartGame("LimitedTurnsBtn");
  SceneObject& notice = Game()->deadBoard->sceneObject();
  notice.SetActive(true);
  Game()->deadBoard->ScaleUp();
  StepUntilStill();
  ASSERT_TRUE(ShownRect(notice));
  ExpectEveryLabelFits("dead-board notice");
  const auto panel = ShownRect(notice);
  for (const char* button : {"MenuBtn", "MuteBtn", "EndGameBtn", "BombBtn"}) {
    const auto rect = ShownRect(*harness.Find(button));
    ASSERT_TRUE(rect) << button;
    EXPECT_FALSE(Overlap(*panel, *rect)) << button;
  }
}

// The first section's message is the tallest of the tutorial.
TEST_P(LabelFitTest, TheTutorialMessageLeavesTheMenuButtonAndGiveUpFree) {
  OpenMenu();
  ASSERT_TRUE(harness.ClickButton("TutorialBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Game() && Game()->modes->tutorialShown; }, 600));
  StepUntilStill();
  const auto panel = ShownRect(*harness.Find("TutorialPanel"));
  ASSERT_TRUE(panel);
  for (const char* button : {"MenuBtn", "MuteBtn", "EndGameBtn"}) {
    const auto rect = ShownRect(*harness.Find(button));
    ASSERT_TRUE(rect) << button;
    EXPECT_FALSE(Overlap(*panel, *rect)) << button;
  }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LabelFitTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{972, 1728},
                                           WindowSize{1280, 720}, WindowSize{2560, 1440}),
                         [](const auto& size) { return NameOf(size.param); });

// The screens that open over the main menu, on windows of every shape: wholly in the window,
// no button over another, and on a wide window text no smaller than the game's beside the
// board.
class MenuScreensFitTest : public LabelFitTest {
 protected:
  // The smallest text height on a wide window, in output pixels: the body text of the game's
  // interface column at 1280 x 720.
  static constexpr float kLeastWideText = 16.0f;

  LayoutShape Shape() const { return Loader().layoutShape; }

  // Opens the menu on the case's window, laid out anew from landscape when the case came
  // from there (this window's size is fixed: the one it measures text for).
  void OpenMenuAtTheSize() {
    OpenMenu();
    if (GetParam().wasWide) {
      Loader().layoutShape = LayoutShape::Landscape;
      Loader().CheckViewport();
      harness.Step();
    }
  }

  LayoutShape ExpectedShape() const {
    const WindowSize size = GetParam();
    return NextLayoutShape(size.wasWide ? LayoutShape::Landscape : LayoutShape::Portrait,
                           static_cast<float>(size.width), static_cast<float>(size.height));
  }

  void ExpectItFits(const SceneObject& root, const std::string& what) {
    harness.Step();
    std::vector<ShownLabel> labels;
    std::vector<Shown> buttons;
    Collect(root, labels, buttons);
    ASSERT_FALSE(labels.empty()) << what;
    const OutputSize window = harness.engine().screen().output();
    const auto inWindow = [&window](const RectF& r) {
      return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= static_cast<float>(window.width) + 0.5f &&
             r.y + r.h <= static_cast<float>(window.height) + 0.5f;
    };
    for (std::size_t a = 0; a < buttons.size(); ++a) {
      EXPECT_TRUE(inWindow(buttons[a].rect)) << what << ": " << PathOf(buttons[a].object);
      for (std::size_t b = a + 1; b < buttons.size(); ++b) {
        EXPECT_FALSE(Overlap(buttons[a].rect, buttons[b].rect))
            << what << ": " << PathOf(buttons[a].object) << " overlaps "
            << PathOf(buttons[b].object);
      }
    }
    float smallest = labels.front().pixelSize;
    for (const ShownLabel& label : labels) {
      EXPECT_TRUE(inWindow(label.ink)) << what << ": " << PathOf(label.object);
      smallest = std::min(smallest, label.pixelSize);
    }
    if (Shape() == LayoutShape::Landscape) {
      EXPECT_GE(smallest, kLeastWideText) << what;
    }
    ExpectEveryLabelFits(what);
  }

  void ExpectPanelFits(const char* panel) {
    const SceneObject* object = harness.Find(panel);
    ASSERT_NE(object, nullptr) << panel;
    ExpectItFits(*object, panel);
  }
};

TEST_P(MenuScreensFitTest, SettingsStoreAndItsInfoTab) {
  OpenMenuAtTheSize();
  ASSERT_EQ(Shape(), ExpectedShape());
  OpenEachMenuPanel([this](const char* panel) { ExpectPanelFits(panel); });
}

TEST_P(MenuScreensFitTest, LeaderboardAndAchievementScreens) {
  OpenMenuAtTheSize();
  ASSERT_EQ(Shape(), ExpectedShape());
  GameServicesScreens screens = WithTheLongestLines();
  for (const GameServicesScreen screen :
       {GameServicesScreen::Leaderboards, GameServicesScreen::Achievements}) {
    screens.Show(screen);
    harness.Step();
    const SceneObject* root = harness.Find(GameServicesScreens::kRootName);
    ASSERT_NE(root, nullptr);
    ExpectItFits(*root,
                 screen == GameServicesScreen::Leaderboards ? "leaderboards" : "achievements");
  }
}

INSTANTIATE_TEST_SUITE_P(
    WindowShapes, MenuScreensFitTest,
    ::testing::Values(WindowSize{540, 960}, WindowSize{1280, 720}, WindowSize{1920, 1080},
                      // What a banner across its top leaves of a 1280 x 720 window.
                      WindowSize{1280, 664}, WindowSize{900, 1100}, WindowSize{2560, 1080},
                      // At the landscape edge, and just over it.
                      WindowSize{1250, 1000}, WindowSize{1260, 1000},
                      // Between the edges the shape stays; below the lower one it turns back.
                      WindowSize{1160, 1000, true}, WindowSize{1160, 1000},
                      WindowSize{1140, 1000, true}),
    [](const auto& size) { return NameOf(size.param); });

}  // namespace
}  // namespace vantrel::testing
