#include "app/browser_page.h"

#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/script_driver.h"
#include "app/script_lines.h"
#include "app/state_dump.h"
#include "platform/engine/browser_main_loop.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "scenes/game_scenes.h"

// The page's side (vantrel-page.js).
EM_JS(void, TellPageFirstFrameShown, (), { Module.vantrelFirstFrameShown(); });
EM_JS(void, TellPageScriptProgress, (int taken, int underWay, int status),
      { Module.vantrelScriptProgress(taken, underWay, status); });

namespace vantrel {
namespace {

BrowserPage* alivePage = nullptr;

}  // namespace

void BrowserPage::RouteLogToConsole() {
  SetLogSink([](LogLevel level, std::string_view message) {
    const std::string text = "vantrel: " + std::string(message);
    const int flags = level == LogLevel::Error     ? EM_LOG_ERROR
                      : level == LogLevel::Warning ? EM_LOG_WARN
                                                   : EM_LOG_INFO;
    emscripten_log(flags | EM_LOG_CONSOLE, "%s", text.c_str());
  });
}

BrowserPage::BrowserPage(Engine& engine, std::FILE* out, std::FILE* err)
    : engine_(engine), out_(out), err_(err) {
  alivePage = this;
}

BrowserPage::~BrowserPage() {
  alivePage = nullptr;
  if (writeEnd_ >= 0) ::close(writeEnd_);
}

bool BrowserPage::BeforeFrame() {
  if (!driver_) return true;
  const bool goesOn = driver_->BeforeFrame();
  // A failed line ends the loop before its frame: the page hears of it now.
  if (!goesOn) ReportScriptProgress();
  return goesOn;
}

bool BrowserPage::scripting() const {
  return driver_ != nullptr && (driver_->commandUnderWay() || driver_->linesTaken() < linesSent_);
}

void BrowserPage::AfterFrame() {
  // The first frame with the game in it, the menu or a game (the start scene's own first frame
  // is empty): the page may now fetch what can come later.
  const Scene* active = engine_.scenes().GetActiveScene();
  if (!firstFrameShown_ && engine_.drawPass().presentedFrames() > 0 && active != nullptr &&
      active->name() != kStartSceneName) {
    firstFrameShown_ = true;
    TellPageFirstFrameShown();
  }
  if (driver_) ReportScriptProgress();
}

void BrowserPage::ReportScriptProgress() const {
  // The page settles the promises of the lines up to `taken`, or fails the last one.
  TellPageScriptProgress(driver_->linesTaken(), driver_->commandUnderWay() ? 1 : 0,
                         driver_->exitStatus());
}

const char* BrowserPage::CellPoint(double x, double y) {
  static std::string point;
  point.clear();
  if (alivePage != nullptr && alivePage->driver_) {
    if (const std::optional<PointF> at = alivePage->driver_->CellOnOutput(x, y)) {
      point = std::to_string(at->x) + "," + std::to_string(at->y);
    }
  }
  return point.c_str();
}

int BrowserPage::PresentedFrames() {
  return alivePage != nullptr ? static_cast<int>(alivePage->engine_.drawPass().presentedFrames())
                              : 0;
}

int BrowserPage::EngineSteps() {
  return alivePage != nullptr ? static_cast<int>(alivePage->engine_.frameCount()) : 0;
}

const char* BrowserPage::Dump() {
  static std::string dump;
  dump = alivePage != nullptr ? StateDumpJson(alivePage->engine_) : std::string("null");
  return dump.c_str();
}

void BrowserPage::Script(const char* line) {
  BrowserPage* page = alivePage;
  if (page == nullptr) return;
  if (!page->driver_) {
    // The driver reads its lines as a script file would come: through a pipe the page writes.
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0) {
      LogError(std::string("no pipe for the page's script: ") + std::strerror(errno));
      return;
    }
    page->writeEnd_ = ends[1];
    page->driver_ = std::make_unique<ScriptDriver>(
        page->engine_, std::make_unique<ScriptLines>(ends[0]), false, page->out_, page->err_);
  }
  const std::string text = std::string(line) + "\n";
  if (::write(page->writeEnd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    LogError(std::string("the page's script line was not passed on: ") + std::strerror(errno));
    return;
  }
  ++page->linesSent_;
  // A resting loop takes the line up at its next animation frame.
  WakeBrowserMainLoop();
}

}  // namespace vantrel

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* VantrelDump() { return vantrel::BrowserPage::Dump(); }

EMSCRIPTEN_KEEPALIVE const char* VantrelCellPoint(double x, double y) {
  return vantrel::BrowserPage::CellPoint(x, y);
}

EMSCRIPTEN_KEEPALIVE int VantrelPresentedFrames() {
  return vantrel::BrowserPage::PresentedFrames();
}

EMSCRIPTEN_KEEPALIVE int VantrelEngineSteps() { return vantrel::BrowserPage::EngineSteps(); }

EMSCRIPTEN_KEEPALIVE void VantrelScript(const char* line) { vantrel::BrowserPage::Script(line); }
}
