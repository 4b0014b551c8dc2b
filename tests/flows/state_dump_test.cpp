/*
 * Brings the game to a known state and checks how StateDumpJson writes it. Has looks for a piece
 * of the JSON text, often several keys long, so such a check also fixes the order of the keys and
 * the lack of spaces; one test compares the whole text. A second fixture brings its own sound
 * backend to make the music fail.
 */
#include "app/state_dump.h"

#include <set>

#include "economy/currency.h"
#include "economy/power_ups.h"
#include "flow_fixture.h"
#include "platform/engine/button.h"
#include "platform/engine/ui_rect.h"
#include "platform/media/headless_backend.h"

namespace vantrel::testing {
namespace {

class StateDumpTest : public FlowTest {
 protected:
  std::string Dump() const { return StateDumpJson(harness.engine()); }
  static bool Has(const std::string& dump, const std::string& part) {
    return dump.find(part) != std::string::npos;
  }
};

// [[column 0 bottom to top], ...], as the dump writes a grid.
template <class Grid>
std::string GridJson(const Grid& grid) {
  // A comma goes before every entry but the first, on both levels: columns {1, 2} and {3, 4} give
  // [[1,2],[3,4]], and an empty grid gives [].
  std::string out = "[";
  for (std::size_t x = 0; x < grid.size(); ++x) {
    out += x > 0 ? ",[" : "[";
    for (std::size_t k = 0; k < grid[x].size(); ++k) {
      out += (k > 0 ? "," : "") + std::to_string(grid[x][k]);
    }
    out += "]";
  }
  return out + "]";
}

TEST_F(StateDumpTest, TheBoardAndQueueGoByColumnFromTheLeftAndUpFromTheBottom) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  KnownBoard known = MakeKnownBoard(true);
  // Five different digits in one column, so a queue written from the top down would not match.
  known.queue[3] = {2, 3, 4, 5, 6};
  Load(known);
  const std::string dump = Dump();
  EXPECT_TRUE(Has(dump, "\"board\":" + GridJson(known.tiles))) << dump;
  EXPECT_TRUE(Has(dump, "\"queue\":" + GridJson(known.queue))) << dump;
  // The known board's 7 at (0, 0) is the tile at the lower left; the queue's 2 rests next
  // to the board.
  EXPECT_TRUE(Has(dump, "\"board\":[[7,5,1,"));
  // Ties the order in the text to the screen: column 0 stands left of column 1, and the first
  // queue tile is at height 7, just above board rows 0 to 6.
  EXPECT_LT(Tiles().activeTileObjects()[0][0]->transform().position().x,
            Tiles().activeTileObjects()[1][0]->transform().position().x);
  EXPECT_FLOAT_EQ(Tiles().prophecyTileObjects()[3][0]->transform().localPosition().y, 7.0f);
}

TEST_F(StateDumpTest, AGameShowsItsModePhaseAndCounters) {
  Open(GameMode::TimeAttack);
  // Taken while the game still counts down: ready is false and the time is the full 1200. This
  // mode has no turns, so that key is null, not 0.
  const std::string countdown = Dump();
  EXPECT_TRUE(Has(countdown,
                  "\"scene\":\"Game\",\"mode\":\"time-attack\",\"ready\":false,"
                  "\"game_over\":false,\"finale_done\":false,\"score\":0,"
                  "\"time\":1200,\"turns\":null,"))
      << countdown;
  StepUntilBoardWaits();
  harness.Step(30);
  SafeMemory::SetInt("combo", 2);
  PowerUps::ChangePowerUpLeft("bombLeft", 3);
  const std::string playing = Dump();
  EXPECT_TRUE(Has(playing, "\"ready\":true,")) << playing;
  EXPECT_TRUE(Has(playing, "\"time\":" + std::to_string(SafeMemory::GetInt("time")) + ","));
  EXPECT_LT(SafeMemory::GetInt("time"), 1200);
  EXPECT_TRUE(Has(playing, "\"combo\":2,\"cascade\":false,\"callout\":null,\"balance\":" +
                               std::to_string(Currency::GetBalance()) + ","));
  EXPECT_TRUE(Has(playing,
                  "\"stock\":{\"regenLeft\":0,\"overtimeLeft\":0,\"wrongMoveLeft\":0,"
                  "\"bombLeft\":3}"))
      << playing;
  EXPECT_TRUE(Has(playing, "\"frame\":" + std::to_string(harness.engine().frameCount()) + ","));
}

TEST_F(StateDumpTest, WithoutABoardTheGameKeysAreNull) {
  // Sets the scenes up by hand instead of calling Open, so that the dump is taken in the Start
  // scene, with no game begun.
  GameScenesSetup setup;
  setup.firstGameMode = GameMode::LimitedTurns;
  setup.analytics = &analytics;
  setup.gameServices = &services;
  RegisterGameScenes(harness.engine().scenes(), setup);
  ASSERT_TRUE(harness.Start({kStartSceneName}));
  // The whole text is compared, so a key added, dropped or moved shows here. What belongs to a
  // running game is null, while the balance, the stock and the ad flags have values without one,
  // and labels and buttons are empty objects.
  EXPECT_EQ(Dump(),
            "{\"frame\":0,\"scene\":\"Start\",\"mode\":null,\"ready\":null,\"game_over\":null,"
            "\"finale_done\":null,\"score\":null,\"time\":null,\"turns\":null,\"combo\":null,"
            "\"cascade\":null,\"callout\":null,\"balance\":0,\"stock\":{\"regenLeft\":0,"
            "\"overtimeLeft\":0,"
            "\"wrongMoveLeft\":0,\"bombLeft\":0},\"used\":null,\"aiming\":null,\"powerups\":null,"
            "\"cursor\":null,\"picked\":null,\"focus\":null,\"glow\":[],\"hint\":null,"
            "\"board\":null,"
            "\"queue\":null,\"music\":null,\"banner_shown\":false,\"interstitial_shown\":false,"
            "\"rewarded_shown\":false,\"achievements\":{\"first-game\":null,"
            "\"score-5000\":null,\"score-20000\":null,\"combo-4\":null,"
            "\"clean-limited-turns\":null,\"all-power-ups\":null,\"dead-board-escape\":null,"
            "\"tutorial\":null},\"labels\":{},\"buttons\":{},\"window\":[1080,1920],"
            "\"layout\":\"portrait\",\"board_rect\":null}");
}

TEST_F(StateDumpTest, TellsThePowerUpsUsedAndABombAim) {
  PowerUps::ChangePowerUpLeft("regenLeft", 1);
  PowerUps::ChangePowerUpLeft("bombLeft", 1);
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  EXPECT_TRUE(Has(Dump(),
                  "\"used\":{\"regenLeft\":false,\"overtimeLeft\":false,"
                  "\"wrongMoveLeft\":false,\"bombLeft\":false},\"aiming\":false,"));
  // Regenerate takes effect at the click and its one item is spent, 1 - 1 = 0. The bomb's click
  // only starts the aim, so its used flag stays false.
  ASSERT_TRUE(harness.ClickButton("RegenBtn"));
  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  const std::string aiming = Dump();
  EXPECT_TRUE(Has(aiming,
                  "\"used\":{\"regenLeft\":true,\"overtimeLeft\":false,"
                  "\"wrongMoveLeft\":false,\"bombLeft\":false},\"aiming\":true,"))
      << aiming;
  EXPECT_TRUE(Has(aiming, "\"stock\":{\"regenLeft\":0,"));
}

TEST_F(StateDumpTest, InTheTutorialTheStockIsItsTemporaryCountAndStaysSo) {
  // The player owns four of each before the tutorial opens; the dump must show 0 and not 4.
  for (const char* key : PowerUps::kKeys) PowerUps::ChangePowerUpLeft(key, 4);
  Open(GameMode::Tutorial);
  harness.Step();
  const std::string dump = Dump();
  EXPECT_TRUE(Has(dump,
                  "\"stock\":{\"regenLeft\":0,\"overtimeLeft\":0,\"wrongMoveLeft\":0,"
                  "\"bombLeft\":0}"))
      << dump;
  // Looking did not bring the owned stock into the game.
  for (const char* key : PowerUps::kKeys) EXPECT_EQ(SafeMemory::GetInt(key), 0) << key;
}

TEST_F(StateDumpTest, LabelsGoByNameAndByPathWhenANameIsHeldTwice) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  SceneObject* canvas = Util::FindRootObjectByName(harness.engine().scenes(), "HUDCanvas", "");
  ASSERT_NE(canvas, nullptr);
  // The same name as the score label under GamePanel, so both must be listed by path. Its text
  // holds quotes and a newline to test the escaping.
  SceneObject* twin = canvas->CreateChild("ScoreTxt");
  twin->AddComponent<TextLabel>()->text = "say \"hi\"\n";
  SceneObject* hidden = canvas->CreateChild("HiddenTxt");
  hidden->AddComponent<TextLabel>()->text = "never";
  hidden->SetActive(false);
  const std::string dump = Dump();
  EXPECT_TRUE(Has(dump, "\"HUDCanvas/GamePanel/ScoreTxt\":\"Score: \\n0\"")) << dump;
  EXPECT_TRUE(Has(dump, "\"HUDCanvas/ScoreTxt\":\"say \\\"hi\\\"\\n\"")) << dump;
  EXPECT_TRUE(Has(dump, "\"ObjectiveTxt\":\"Turns left:\\n20\"")) << dump;
  // The quote before the name matters: it matches the bare name only, as in the two paths a slash
  // stands there.
  EXPECT_FALSE(Has(dump, "\"ScoreTxt\":"));
  EXPECT_FALSE(Has(dump, "HiddenTxt"));
  // Tiles carry labels too, but in the world, not on an interface.
  EXPECT_FALSE(Has(dump, "Tile"));
}

TEST_F(StateDumpTest, ButtonsGoByNameWithTheTextsThePlayerReads) {
  GameScenesSetup setup;
  setup.analytics = &analytics;
  setup.gameServices = &services;
  RegisterGameScenes(harness.engine().scenes(), setup);
  ASSERT_TRUE(harness.Start({kStartSceneName}));
  ASSERT_TRUE(harness.StepUntil([this] { return Loader().currentScene == "Menu"; }, 10));
  harness.Step();
  SceneObject* panel = harness.Find("MainMenuPanel");
  // A button of two labels, one without any, and one switched off.
  SceneObject* twoLines = panel->CreateChild("PairBtn");
  twoLines->AddComponent<Button>();
  // The texts of a button's labels are joined with a space: Bomb and x3 become Bomb x3.
  twoLines->CreateChild("TopTxt")->AddComponent<TextLabel>()->text = "Bomb";
  twoLines->CreateChild("BottomTxt")->AddComponent<TextLabel>()->text = "x3";
  panel->CreateChild("BareBtn")->AddComponent<Button>();
  // Only the component is off and the object stays active, which must be enough to leave the
  // button out.
  panel->CreateChild("OffBtn")->AddComponent<Button>()->SetEnabled(false);
  const std::string dump = Dump();
  EXPECT_TRUE(Has(dump, "\"scene\":\"Menu\",\"mode\":null,")) << dump;
  const std::size_t buttons = dump.find("\"buttons\":{");
  // Without the key, substr would throw on npos. Cutting the text at this point keeps a label of
  // the same name, listed earlier, from passing as a button.
  ASSERT_NE(buttons, std::string::npos) << dump;
  const std::string tail = dump.substr(buttons);
  for (const char* entry :
       {"\"TimeAttackBtn\":\"Time Attack\"", "\"TutorialBtn\":\"Tutorial\"",
        "\"MainMenuSettingsBtn\":\"Settings\"", "\"LeaderboardBtn\":\"Leaderboard\"",
        "\"PairBtn\":\"Bomb x3\"", "\"BareBtn\":\"\""}) {
    EXPECT_TRUE(Has(tail, entry)) << entry << " in " << tail;
  }
  EXPECT_FALSE(Has(tail, "OffBtn")) << tail;
  // The settings panel is hidden: its buttons are not listed.
  EXPECT_FALSE(Has(tail, "SettingsBackBtn")) << tail;
}

// Sound that plays for ever, whose music can be made to fail as a damaged music file would.
class MusicThatMayFail final : public AudioBackend {
 public:
  // Changes only what MusicFailed says: the sources stay in playing_, so Playing is still true for
  // the track.
  bool failed = false;
  // Time never ends a sound here; a source leaves playing_ only when it is halted or removed.
  void Advance(double) override {}
  bool MusicFailed() const override { return failed; }

 private:
  void OnAdded(AudioSourceId) override {}
  void OnRemoved(AudioSourceId id) override { playing_.erase(id); }
  void Start(AudioSourceId id, const Source&) override { playing_.insert(id); }
  void Halt(AudioSourceId id) override { playing_.erase(id); }
  bool Playing(AudioSourceId id) const override { return playing_.count(id) != 0; }
  void ApplyVolume(AudioSourceId, float) override {}
  std::set<AudioSourceId> playing_;
};

// Made before the harness that draws and sounds through them.
struct MusicTestParts {
  HeadlessBackend backend_;
  MusicThatMayFail audio_;
};

// Bases are built in the order listed and destroyed in reverse, so the two backends exist before
// FlowTest takes them and outlive it. Swapping the bases would hand over members not yet built.
class StateDumpMusicTest : protected MusicTestParts, public FlowTest {
 protected:
  StateDumpMusicTest() : FlowTest(backend_, &audio_) {}
};

// A track that is not heard because its file cannot sound is not said to play.
TEST_F(StateDumpMusicTest, MusicIsNullWhenItsFileCannotSound) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  const std::string heard = StateDumpJson(harness.engine());
  EXPECT_NE(heard.find("\"music\":\"GameBGM"), std::string::npos) << heard;
  // No frame runs between the two dumps, so the failed flag is the only thing the test changes.
  audio_.failed = true;
  const std::string unheard = StateDumpJson(harness.engine());
  EXPECT_NE(unheard.find("\"music\":null"), std::string::npos) << unheard;
}

}  // namespace
}  // namespace vantrel::testing
