#pragma once

namespace vantrel {

class AnalyticsClient;
class CloseStoreInfoBtn;
class SceneObject;
struct MenuStorePlace;
class ScalingObjectController;
class StoreManager;
class StoreOpener;

// What the menu scene and the tests reach of the credits store.
struct StorePanelParts {
  StoreOpener* opener = nullptr;
  StoreManager* manager = nullptr;
  CloseStoreInfoBtn* closeInfoBtn = nullptr;
  ScalingObjectController* storePanel = nullptr;
  ScalingObjectController* infoTab = nullptr;

  // From the moment the store starts to show until it has gone again.
  bool IsOpen() const;
  // Esc in the store: what the info tab's close button does while a result shows, else what
  // the store's back button does (each ignored while its panels change over).
  void Back() const;
};

// Adds the credits store to a main menu: the store panel and its info tab, both hidden, as
// the last children of `canvas` (so they draw over the main menu panel), the StoreOpener on
// the canvas itself (it must outlive both panels' switches), and `storeBtn` made the button
// that opens the store in place of `mainMenuPanel`. `analytics` receives the store's events
// and must outlive the scene.
StorePanelParts BuildStorePanel(SceneObject& canvas, SceneObject& storeBtn,
                                ScalingObjectController& mainMenuPanel, AnalyticsClient* analytics);

// The store in its place in a main menu, with Esc stepping back through it.
StorePanelParts AddStoreToMenu(const MenuStorePlace& place, AnalyticsClient* analytics);

}  // namespace vantrel
