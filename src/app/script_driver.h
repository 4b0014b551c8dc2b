#pragma once

#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script_command.h"
#include "app/script_window.h"
#include "platform/engine/vector.h"
#include "platform/media/render_backend.h"
#include "platform/media/window_event.h"

namespace vantrel {

class Engine;
class SceneObject;
class ScriptLines;

// Plays a script (see ScriptCommand and README.md) against the running program through the
// engine's input queue, as a person's mouse, keyboard and controller would arrive: one pointer
// or key event a frame (a controller button's press and release in one), and `dump` lines of state
// on `out`. The frame loop asks it before every frame. With the fixed clock it waits for each next
// line, so that no frame runs meanwhile; on the real clock the game runs on while no line has come.
// The end of the lines acts as `quit`; a refused line or a wait that times out prints its line
// number and the reason on `err` and ends the run with status 2.
class ScriptDriver {
 public:
  // Game seconds after which wait-until gives up.
  static constexpr double kWaitUntilLimit = 30.0;
  // A drag moves a fifth of a cell a frame.
  static constexpr double kDragStep = 0.2;

  // A real window's answer to a resize or fullscreen comes within this many game seconds.
  static constexpr double kWindowAnswerWait = 0.1;

  ScriptDriver(Engine& engine, std::unique_ptr<ScriptLines> lines, bool fixedStep, std::FILE* out,
               std::FILE* err, ScriptWindowControls window = {});
  ~ScriptDriver();

  // Carries on with the command under way, or takes the next lines and starts the first
  // that needs frames, and queues this frame's input event. False when the run is to end
  // now; exitStatus() then says how.
  bool BeforeFrame();
  int exitStatus() const { return exitStatus_; }
  // How many lines have been taken, and whether the last of them is still being carried out:
  // line n has completed once n lines are taken and none is under way.
  int linesTaken() const { return lineNumber_; }
  // Where the board's cell (x, y) is seen, in the output's pixels as the window reports the
  // pointer; nothing without a board. For a check that drags with a real pointer.
  std::optional<PointF> CellOnOutput(double x, double y) const;
  bool commandUnderWay() const {
    return !events_.empty() || waitUntilTime_.has_value() || waitForObject_.has_value();
  }

 private:
  struct WaitForObject {
    std::string name;
    double deadline = 0.0;
  };
  // The screen point of the board's cell (0, 0) and the screen movement of one cell right
  // and one cell up.
  struct CellFrame {
    Vector2 origin;
    Vector2 right;
    Vector2 up;
    Vector2 At(double x, double y) const {
      return origin + right * static_cast<float>(x) + up * static_cast<float>(y);
    }
  };

  // True while the command under way needs this frame (its event, if any, is queued).
  bool ContinueCommand();
  // Runs or starts one command; false (with the reason given) when it cannot.
  bool Start(const ScriptCommand& command);
  bool Fail(const std::string& reason);
  bool ChangeWindow(const ScriptWindowControls::Result& result);
  std::optional<CellFrame> BoardCells() const;
  // The screen point an object is seen at: its canvas rectangle's centre, or its world
  // position through the main camera.
  std::optional<Vector2> ScreenPointOf(const SceneObject& object) const;
  bool IsShown(const SceneObject& object) const;
  void Pointer(WindowEvent::Type type, Vector2 screen);

  Engine& engine_;
  std::unique_ptr<ScriptLines> lines_;
  bool fixedStep_ = false;
  std::FILE* out_;
  std::FILE* err_;
  ScriptWindowControls window_;
  int lineNumber_ = 0;
  int exitStatus_ = 0;
  // The events of each coming frame of the command under way (one, but a controller's
  // press and release come together).
  std::deque<std::vector<WindowEvent>> events_;
  std::optional<double> waitUntilTime_;
  std::optional<WaitForObject> waitForObject_;
  // Where the script's pointer is, and whether it holds the button.
  Vector2 pointer_;
  bool pressed_ = false;
};

}  // namespace vantrel
