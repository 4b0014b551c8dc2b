#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace vantrel {

// Esc in the main menu: closes whichever sub-panel is open (settings, the store, a screen of
// the game services), as its own back button would; on the main panel it does nothing.
class SubPanelEscape : public Script {
 public:
  struct SubPanel {
    std::string name;
    std::function<bool()> isOpen;
    // Starts the panel's own closing; a closing already under way ignores it.
    std::function<void()> close;
  };

  // Scene data; the first open one in this order is closed.
  std::vector<SubPanel> subPanels;

  void OnFrame() override;
  // It answers a key only, and a key brings its own frame.
  bool WantsFrames() const override { return false; }
};

}  // namespace vantrel
