#pragma once

#include <cstdio>
#include <memory>

namespace vantrel {

class Engine;
class ScriptDriver;

// What the page's JavaScript may ask of the running game: vantrelDump() (the script driver's
// `dump` line as a string) and vantrelScript(line) (one driver command, a Promise settled when
// it has completed). The driver is made on the first line, so that a page nobody scripts rests
// like the desktop window. One page runs one game: the calls reach the one alive.
class BrowserPage {
 public:
  BrowserPage(Engine& engine, std::FILE* out, std::FILE* err);
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;
  ~BrowserPage();

  // For the loop's hooks: the driver's turn before a frame, and after it the page told which
  // lines have completed.
  bool BeforeFrame();
  void AfterFrame();
  // A driver acts on the game clock: frames keep coming while it has a line to read or a
  // command under way, and the page rests between the lines it sends.
  bool scripting() const;

  // Log lines go to the browser's console at their level, not all to its error stream.
  static void RouteLogToConsole();

  // Called from the page.
  static const char* Dump();
  static void Script(const char* line);
  // "x,y": where the board's cell (x, y) is on the output, in pixels; "" without a board or
  // before the first script line.
  static const char* CellPoint(double x, double y);
  // Frames drawn so far: a page at rest draws none.
  static int PresentedFrames();
  // Frames the engine has run so far, drawn or not: a page at rest runs none either.
  static int EngineSteps();

 private:
  void ReportScriptProgress() const;

  Engine& engine_;
  std::FILE* out_;
  std::FILE* err_;
  int writeEnd_ = -1;
  // Lines the page has sent the driver.
  int linesSent_ = 0;
  std::unique_ptr<ScriptDriver> driver_;
  bool firstFrameShown_ = false;
};

}  // namespace vantrel
