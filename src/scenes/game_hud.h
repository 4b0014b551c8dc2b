#pragma once

#include <memory>
#include <vector>

#include "platform/engine/renderers.h"

namespace vantrel {

class AnalyticsClient;
class CurrencyTextController;
class EndGameBtn;
class GameModeManager;
class GameObject;
class GameOverPanelController;
class GamePanelController;
class GameServicesClient;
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

// The interface of the game scene, laid out on the 1080 x 1920 portrait canvas around the
// board: the HUD band above the queue (menu, sound, score, objective), the band below the
// board (credits, give-up, power-ups), and the panels that open over the board (ready,
// dead board, final score, in-game menu, settings).
struct GameHud {
  GameObject* canvas = nullptr;  // root "HUDCanvas", carries the MenuOpener
  MenuOpener* menuOpener = nullptr;
  GameModeManager* gameModeManager = nullptr;  // child 0
  GamePanelController* gamePanel = nullptr;    // child 1
  GameObject* objectiveTxt = nullptr;          // child 1 of the mode controller
  Timer* timer = nullptr;
  TurnCounter* turnCounter = nullptr;
  SectionCounter* sectionCounter = nullptr;
  TutorialNextBtn* tutorialNextBtn = nullptr;
  TextLabel* scoreText = nullptr;
  std::shared_ptr<FontMaterial> scoreMaterial;
  std::shared_ptr<FontMaterial> comboRed;
  EndGameBtn* endGameBtn = nullptr;
  ReadyStart* readyStart = nullptr;
  GameOverPanelController* gameOverPanel = nullptr;
  std::vector<GameObject*> powerupTransforms;
  Regenerate* regenerate = nullptr;
  Overtime* overtime = nullptr;
  WrongMove* wrongMove = nullptr;
  Bomb* bomb = nullptr;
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
