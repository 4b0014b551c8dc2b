#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/game_watch.h"
#include "board/audio_manager.h"
#include "board/board_controller.h"
#include "board/cascade_player.h"
#include "board/game_over_panel_controller.h"
#include "board/tile_parts.h"
#include "board/tile_view.h"
#include "economy/currency.h"
#include "economy/wrong_move.h"
#include "known_board.h"
#include "modes/game_mode_manager.h"
#include "modes/objective_tracker.h"
#include "modes/ready_start.h"
#include "persistence/achievements.h"
#include "persistence/leaderboards.h"
#include "persistence/play_services_manager.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/collider.h"
#include "platform/engine/harness.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/scripted_ad_client.h"
#include "platform/services/scripted_game_services_client.h"
#include "process_state.h"
#include "rules/match_finder.h"
#include "rules/safe_memory.h"
#include "scenes/game_scenes.h"
#include "shell/menu_opener.h"
#include "shell/root_object_finders.h"
#include "shell/scene_load_manager.h"
#include "temp_data_dir.h"
#include "test_storage.h"

namespace vantrel::testing {

// The real start and game scenes on a headless harness with a fixed clock, over a fresh data
// folder, a recording analytics client and scripted game-services and advertising clients.
class FlowTest : public ::testing::Test {
 protected:
  static constexpr const char* kTimeAttackBoard = "TA-flow-board";
  static constexpr const char* kLimitedTurnsBoard = "LT-flow-board";
  // The day every unlock of a flow falls on.
  static constexpr std::int32_t kTestDay = 20270102;

  FlowTest() = default;
  // Draws through the caller's backend, which must outlive the test, instead of a headless one.
  explicit FlowTest(RenderBackend& backend, AudioBackend* audio = nullptr)
      : harness(backend, audio) {}

  void SetUp() override {
    ResetProcessState();
    ASSERT_TRUE(OpenTestStorage(preferences, dir.path(), &analytics));
    Leaderboards::Configure(kTimeAttackBoard, kLimitedTurnsBoard);
    PlayServicesManager::Connect({&services, &analytics, preferences.get(), {}});
    Achievements::Connect(preferences.get(), [] { return kTestDay; });
  }
  void TearDown() override { ResetProcessState(); }

  // The scenes with this fixture's services; without a mode the loader opens the main menu.
  GameScenesSetup ScenesSetup(GameMode mode, std::uint64_t seed = 3) {
    GameScenesSetup setup;
    setup.firstGameMode = mode;
    setup.boardSeed = seed;
    setup.analytics = &analytics;
    setup.gameServices = &services;
    setup.preferences = preferences.get();
    setup.ads = &ads;
    setup.adUnits = {"app-id", "banner-unit", "interstitial-unit", "rewarded-unit"};
    return setup;
  }

  // Builds the start scene; its loader opens the game on the next frame.
  void Open(GameMode mode, std::uint64_t seed = 3) {
    RegisterGameScenes(harness.engine().scenes(), ScenesSetup(mode, seed));
    ASSERT_TRUE(harness.Start({kStartSceneName}));
    ASSERT_TRUE(harness.StepUntil([this] { return Game().has_value(); }, 10));
    watch.AfterFrame();
  }

  // Builds the start scene without a mode or preferences and starts it; the loader opens
  // the main menu after it.
  bool StartWithoutMode() {
    GameScenesSetup setup;
    setup.analytics = &analytics;
    setup.gameServices = &services;
    setup.ads = &ads;
    RegisterGameScenes(harness.engine().scenes(), setup);
    return harness.Start({kStartSceneName});
  }

  std::optional<GameSceneView> Game() const { return FindGameScene(harness.engine().scenes()); }
  BoardController& Board() const { return *Game()->board; }
  TileView& Tiles() const { return *Game()->tiles; }
  CascadePlayer& Cascade() const { return *Game()->cascade; }
  MenuOpener& Menu() const { return *Game()->menu; }
  ObjectiveTracker& Tracker() const { return *Game()->modes->tracker; }
  SceneLoadManager& Loader() const { return *SceneLoadManager::Find(harness.engine().scenes()); }

  // The board has grown and takes drags.
  bool BoardWaits() const {
    const auto view = Game();
    if (!view || !view->ready->ready || view->board->isDestroying()) return false;
    const SceneObject* corner = view->tiles->activeTileObjects()[0][0];
    return corner->transform().localScale().x > 0.999f &&
           corner->GetComponent<BoxCollider>()->enabled() && !view->menu->HoldsBoard() &&
           !view->deadBoard->isShowing;
  }
  void StepUntilBoardWaits(int frameLimit = 900) {
    ASSERT_TRUE(harness.StepUntil([this] { return BoardWaits(); }, frameLimit));
  }

  // Replaces the board's digits and shows them.
  void Load(const KnownBoard& board) {
    ASSERT_TRUE(ShowKnownBoard(Board(), board));
    ASSERT_TRUE(MatchFinder::FindMatchingTiles(Board().boardLogic()->activeTiles).empty());
  }

  int Digit(int x, int y) const { return Board().boardLogic()->activeTiles[x][y].Digit(); }
  int Shown(int x, int y) const {
    return std::stoi(TileParts::LabelObject(*Tiles().activeTileObjects()[x][y])
                         ->GetComponent<TextLabel>()
                         ->text);
  }

  Vector2 TileWorld(int x, int y) const {
    return Tiles().activeTileObjects()[x][y]->transform().position().xy();
  }

  // Grabs tile (x, y) and drags its column (or row) by `cells`, over `moveFrames` frames,
  // then lets go. Each event is followed by a frame.
  void Drag(int x, int y, bool column, float cells, int moveFrames) {
    const Vector2 from = TileWorld(x, y);
    const Vector2 to = from + (column ? Vector2{0.0f, cells} : Vector2{cells, 0.0f});
    ASSERT_TRUE(harness.PressWorld(from));
    harness.Step();
    for (int i = 1; i <= moveFrames; ++i) {
      ASSERT_TRUE(harness.MoveWorld(from + (to - from) * (static_cast<float>(i) / moveFrames)));
      harness.Step();
    }
    ASSERT_TRUE(harness.ReleaseWorld(to));
    harness.Step();
  }

  // The effect of that name is playing now.
  bool Playing(std::string_view name) const {
    const SceneObject* holder = harness.engine().scenes().FindWithTag("AudioManager");
    const auto* audio = holder != nullptr ? holder->GetComponent<AudioManager>() : nullptr;
    if (audio == nullptr) return false;
    for (const Sound& sound : audio->sounds) {
      if (sound.name == name) return sound.source->isPlaying();
    }
    return false;
  }

  template <class Event>
  std::vector<Event> Events() const {
    std::vector<Event> out;
    for (const AnalyticsEvent& e : analytics.events) {
      if (const auto* typed = std::get_if<Event>(&e)) out.push_back(*typed);
    }
    return out;
  }

  // The finale has run and the final score panel stands in the middle of the screen.
  bool FinalScoreShown() {
    watch.AfterFrame();
    return watch.finalScoreShown();
  }

  TempDataDir dir;
  std::unique_ptr<Preferences> preferences;
  AnalyticsRecorder analytics;
  ScriptedGameServicesClient services;
  // Answers nothing unless a test asks it to; it outlives the scenes, whose advertisements
  // hold on to it.
  ScriptedAdClient ads;
  // Mutable: the helpers that only look still reach the engine through it.
  mutable Harness harness;
  GameWatch watch{harness.engine()};
};

}  // namespace vantrel::testing
