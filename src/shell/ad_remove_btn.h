#pragma once

#include "platform/engine/script.h"

namespace vantrel {

// The store's ad-removal button, which exists only while advertisements are shown.
class AdRemoveBtn : public Script {
 public:
  // Hides its object once advertisements are removed.
  void OnCreate() override;
};

}  // namespace vantrel
