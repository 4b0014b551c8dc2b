/*
 * On each press of Escape, calls the close function of the first open sub-panel, then stops
 * looking.
 */
#include "shell/sub_panel_escape.h"

#include "platform/engine/engine.h"

namespace vantrel {

void SubPanelEscape::OnFrame() {
  if (!engine().input().GetKeyDown(Key::Escape)) return;
  for (const SubPanel& panel : subPanels) {
    if (panel.isOpen && panel.isOpen()) {
      if (panel.close) panel.close();
      return;
    }
  }
}

}  // namespace vantrel
