#pragma once

#include <string>
#include <vector>

#include "forwarding_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/harness.h"
#include "platform/engine/script.h"

namespace vantrel::testing {

// What the scripts of a test did, in order.
using Log = std::vector<std::string>;

// A script that writes its hooks into a log, prefixed with its object's name.
class RecordingScript : public Script {
 public:
  explicit RecordingScript(Log& log) : log_(log) {}
  // Subclasses that override a hook lose its entry unless they call Write or this version
  // themselves.
  void OnCreate() override { Write("create"); }
  void OnFirstFrame() override { Write("first"); }
  void OnFrame() override { Write("frame"); }

 protected:
  void Write(const std::string& what) { log_.push_back(sceneObject().name() + ":" + what); }
  Log& log_;
};

// The headless backend, writing "draw" into a log when a frame begins.
class RecordingBackend final : public ForwardingBackend {
 public:
  explicit RecordingBackend(Log& log) : log_(log) {}
  void BeginFrame(Color clear) override {
    log_.push_back("draw");
    ForwardingBackend::BeginFrame(clear);
  }

 private:
  Log& log_;
};

}  // namespace vantrel::testing
