#pragma once

#include <memory>
#include <vector>

#include "platform/engine/renderers.h"

namespace vantrel {

class AnalyticsClient;
class CurrencyTextController;
class EndCard;
class EndGameBtn;
class GameModeManager;
class SceneObject;
class GameOverPanelController;
class GamePanelController;
class GameServicesClient;
class MainMenuBtn;
class Preferences;
class MenuOpener;
class ReadyStart;
class Scene;
class ScalingObjectController;
class Timer;
class TurnCounter;
class SectionCounter;
class TutorialNextBtn;
class Button;
class Bomb;
class Overtime;
class Regenerate;
class WrongMove;

// The mode controller (the canvas's first child) with the tutorial's message and the
// objective label, whose object carries the three trackers.
struct ModePanel {
  GameModeManager* gameModeManager = nullptr;
  TutorialNextBtn* tutorialNextBtn = nullptr;
  SceneObject* objectiveTxt = nullptr;
  Timer* timer = nullptr;
  TurnCounter* turnCounter = nullptr;
  SectionCounter* sectionCounter = nullptr;
};

// The HUD group (the canvas's second child): the top band (menu, sound, score) and the
// give-up button with the credits beside it.
struct GamePanel {
  GamePanelController* controller = nullptr;
  TextLabel* scoreText = nullptr;
  std::shared_ptr<FontMaterial> scoreMaterial;
  std::shared_ptr<FontMaterial> comboRed;
  EndGameBtn* endGameBtn = nullptr;
  TextLabel* endGameTxt = nullptr;
  CurrencyTextController* currency = nullptr;
};

// The four power-up buttons below the board, in their row's order.
struct PowerUpRow {
  std::vector<SceneObject*> transforms;
  Regenerate* regenerate = nullptr;
  Overtime* overtime = nullptr;
  WrongMove* wrongMove = nullptr;
  Bomb* bomb = nullptr;
};

// The final score: its card (scoreEnd) inside the holder that carries the EndCard.
struct FinalScorePanel {
  EndCard* endCard = nullptr;
  SceneObject* scoreEnd = nullptr;
  SceneObject* scoreEndTxt = nullptr;
};

// The in-game menu's panel and its buttons, each resting in its holder off screen.
struct InGameMenuPanel {
  SceneObject* panel = nullptr;
  SceneObject* restartBtn = nullptr;
  SceneObject* settingsBtn = nullptr;
  SceneObject* mainMenuBtn = nullptr;
  MainMenuBtn* mainMenu = nullptr;
};

// The interface of the game scene, laid out on the 1080 x 1920 portrait canvas around the
// board: the HUD band above the queue (menu, sound, score, objective), the band below the
// board (credits, give-up, power-ups), and the panels that open over the board (ready,
// dead board, final score, in-game menu, settings).
struct GameHud {
  SceneObject* canvas = nullptr;  // root "HUDCanvas", carries the MenuOpener
  MenuOpener* menuOpener = nullptr;
  ModePanel modes;
  GamePanel panel;
  PowerUpRow powerUps;
  ReadyStart* readyStart = nullptr;
  GameOverPanelController* gameOverPanel = nullptr;
  FinalScorePanel finalScore;
  InGameMenuPanel menu;
  ScalingObjectController* settingsPanel = nullptr;
};

struct GameHudServices {
  AnalyticsClient* analytics = nullptr;
  GameServicesClient* gameServices = nullptr;
  // Where the settings panel keeps the player's preferences; nothing is stored without it.
  Preferences* preferences = nullptr;
};

// Builds the canvas and wires everything on it; the board's references are the caller's.
GameHud BuildGameHud(Scene& scene, const GameHudServices& services);

}  // namespace vantrel
