#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "flow_fixture.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/script.h"
#include "scenes/house_ads.h"
#include "shell/in_game_settings_btn.h"
#include "shell/main_menu_settings_btn.h"
#include "shell/scaling_object_controller.h"

namespace vantrel::testing {
namespace {

std::string TypeName(const Script& script) {
  const char* mangled = typeid(script).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 ? readable.get() : mangled;
}

std::string PathOf(const SceneObject& object) {
  return object.parent() != nullptr ? PathOf(*object.parent()) + "/" + object.name()
                                    : object.name();
}

// What one walk over the loaded scenes saw: the kinds of scripts, every required reference
// left unset, as "scene: object path: script.field", and the scripts with references that
// are not created yet (their own look-ups have not run, so the walk cannot judge them).
struct Walk {
  std::set<std::string> scriptTypes;
  std::vector<std::string> missing;
  std::vector<std::string> notCreated;
};

Walk WalkScripts(const SceneManager& scenes) {
  Walk walk;
  for (const auto& scene : scenes.scenes()) {
    for (const auto& root : scene->roots()) {
      // Inactive objects too: a panel that shows later is wired up front.
      for (const Script* script : root->GetComponentsInChildren<Script>(true)) {
        const std::string type = TypeName(*script);
        walk.scriptTypes.insert(type);
        const std::string where = scene->name() + ": " + PathOf(script->sceneObject()) + ": ";
        const std::vector<RequiredReference> references = script->RequiredReferences();
        if (!script->isCreated() && !references.empty()) walk.notCreated.push_back(where + type);
        for (const RequiredReference& reference : references) {
          if (reference.set) continue;
          walk.missing.push_back(where + type + "." + reference.field);
        }
      }
    }
  }
  return walk;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

class WiringTest : public FlowTest {
 protected:
  // Some references are found on creation or on the first frame, and the scripts of a
  // hidden panel are created when it first shows: the game is started and its menu and
  // settings opened, so that every script has been created.
  void StartAndShowEveryPanel(GameMode mode) {
    Open(mode);
    StepUntilBoardWaits();
    Menu().ToggleMenuWrapper();
    ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
    // The offer of a pressed advertisement shows in the open menu.
    OpenPromoted(harness.engine().scenes(), "TimeAttack");
    harness.Step();
    auto* settings = Menu().settingsBtn->GetComponent<InGameSettingsBtn>();
    settings->InGameSettingsBtnAction();
    ASSERT_TRUE(harness.StepUntil([settings] { return !settings->isOpening; }, 120));
  }
};

class SceneWiringTest : public WiringTest, public ::testing::WithParamInterface<GameMode> {};

TEST_P(SceneWiringTest, EveryScriptOfTheBuiltScenesHasTheReferencesItRequires) {
  StartAndShowEveryPanel(GetParam());
  const Walk walk = WalkScripts(harness.engine().scenes());
  EXPECT_TRUE(walk.missing.empty()) << "unset required references:" << Lines(walk.missing);
  EXPECT_TRUE(walk.notCreated.empty())
      << "scripts with references that never came to life:" << Lines(walk.notCreated);
  // The walk reached the scripts of both scenes, the tiles' among them.
  for (const char* type :
       {"vantrel::SceneLoadManager", "vantrel::BoardController", "vantrel::TileView",
        "vantrel::CascadePlayer", "vantrel::ScoreDisplay", "vantrel::ColRowMover",
        "vantrel::MenuOpener", "vantrel::GameModeManager", "vantrel::RestartBtn"}) {
    EXPECT_EQ(walk.scriptTypes.count(type), 1u) << type;
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, SceneWiringTest,
                         ::testing::Values(GameMode::TimeAttack, GameMode::LimitedTurns),
                         [](const ::testing::TestParamInfo<GameMode>& mode) {
                           return mode.param == GameMode::TimeAttack ? "TimeAttack"
                                                                     : "LimitedTurns";
                         });

TEST_F(WiringTest, EveryScriptOfTheMainMenuHasTheReferencesItRequires) {
  ASSERT_TRUE(StartWithoutMode());
  ASSERT_TRUE(harness.StepUntil([this] { return Loader().currentScene == "Menu"; }, 10));
  // The settings' scripts are created when their panel first shows.
  harness.Step(40);
  ASSERT_TRUE(harness.ClickButton("MainMenuSettingsBtn"));
  auto* settings = harness.Find("MainMenuSettingsBtn")->GetComponent<MainMenuSettingsBtn>();
  ASSERT_TRUE(harness.StepUntil([settings] { return !settings->isOpening; }, 120));
  // So are the store's, and its info tab's when a purchase is first tried.
  ASSERT_TRUE(harness.ClickButton("SettingsBackBtn"));
  auto* back = harness.Find("SettingsBackBtn")->GetComponent<SettingsBackBtn>();
  ASSERT_TRUE(harness.StepUntil([back] { return !back->isClosing; }, 120));
  ASSERT_TRUE(harness.StepUntil([this] { return harness.ClickButton("StoreBtn"); }, 120));
  ASSERT_TRUE(harness.StepUntil(
      [this] {
        const SceneObject* store = harness.Find("StorePanel");
        return store != nullptr && store->GetComponent<ScalingObjectController>()->IsFullyShown();
      },
      120));
  ASSERT_TRUE(harness.ClickButton("BuyBombBtn"));
  ASSERT_TRUE(
      harness.StepUntil([this] { return harness.Find("CloseStoreInfoBtn") != nullptr; }, 120));
  const Walk walk = WalkScripts(harness.engine().scenes());
  EXPECT_TRUE(walk.missing.empty()) << "unset required references:" << Lines(walk.missing);
  EXPECT_TRUE(walk.notCreated.empty())
      << "scripts with references that never came to life:" << Lines(walk.notCreated);
  for (const char* type :
       {"vantrel::TimeAttackBtn", "vantrel::LimitedTurnsBtn", "vantrel::TutorialBtn",
        "vantrel::BackgroundMover", "vantrel::SettingsBackBtn", "vantrel::CurrencyTextController",
        "vantrel::StoreOpener", "vantrel::StoreManager", "vantrel::CloseStoreInfoBtn",
        "vantrel::AdRemoveBtn"}) {
    EXPECT_EQ(walk.scriptTypes.count(type), 1u) << type;
  }
}

TEST_F(WiringTest, TheWalkNamesTheScriptAndTheFieldOfAMissingReference) {
  StartAndShowEveryPanel(GameMode::LimitedTurns);
  Menu().menuPanel = nullptr;
  Tiles().powerupTransforms.push_back(nullptr);
  const Walk walk = WalkScripts(harness.engine().scenes());
  const std::vector<std::string> expected = {"Game: Board: vantrel::TileView.powerupTransforms",
                                             "Game: HUDCanvas: vantrel::MenuOpener.menuPanel"};
  EXPECT_EQ(walk.missing, expected) << Lines(walk.missing);
}

}  // namespace
}  // namespace vantrel::testing
