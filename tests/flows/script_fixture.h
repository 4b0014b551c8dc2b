#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_driver.h"
#include "app/script_lines.h"
#include "app/window_shortcuts.h"
#include "flow_fixture.h"

namespace vantrel::testing {

// What a script did: its exit status, the lines it wrote, and how many frames it ran.
struct Outcome {
  int status = 0;
  std::vector<std::string> dumps;
  std::string errors;
  int frames = 0;
};

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A string that collects what is written to a FILE*.
class Capture {
 public:
  Capture() : file_(open_memstream(&data_, &size_)) {}
  ~Capture() {
    std::fclose(file_);
    std::free(data_);
  }
  std::FILE* file() { return file_; }
  std::string text() {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// The real game scenes played by scripts on the fixed clock, with the window's shortcuts,
// as the program runs them.
class ScriptDriverTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Open(GameMode::LimitedTurns);
    StepUntilBoardWaits();
  }

  Outcome Play(const std::string& script, int frameLimit = 4000) {
    const auto path = dir.path() / "script.txt";
    std::ofstream(path) << script;
    ScriptLines::OpenResult opened = ScriptLines::Open(path);
    EXPECT_TRUE(opened.lines) << opened.error;
    Capture out;
    Capture err;
    ScriptDriver driver(harness.engine(), std::move(opened.lines), true, out.file(), err.file());
    Outcome outcome;
    while (driver.BeforeFrame()) {
      if (outcome.frames++ == frameLimit) {
        ADD_FAILURE() << "the script still runs after " << frameLimit << " frames";
        break;
      }
      harness.Step();
      shortcuts.AfterFrame(harness.engine());
    }
    outcome.status = driver.exitStatus();
    outcome.dumps = Lines(out.text());
    outcome.errors = err.text();
    return outcome;
  }

  static bool Has(const std::string& dump, const std::string& part) {
    return dump.find(part) != std::string::npos;
  }

  WindowShortcuts shortcuts;
};

}  // namespace vantrel::testing
