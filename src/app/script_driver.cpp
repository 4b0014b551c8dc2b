/*
 * Runs script commands in step with the frame loop, which calls BeforeFrame ahead of each frame.
 * Start turns a command into per-frame event batches in `events_`, a time to wait for, or an
 * object to wait for; ContinueCommand then hands out one batch a call or checks the wait, and the
 * next line is read only when nothing is pending. Board positions and objects are converted to
 * screen points when their command starts. An error goes through a non-zero `exitStatus_`, which
 * tells a failed run from one that ended normally.
 */
#include "app/script_driver.h"

#include <cmath>
#include <vector>

#include "app/game_watch.h"
#include "app/script_lines.h"
#include "app/state_dump.h"
#include "board/board_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {
namespace {

// Frames of the fixed clock add up in floating point; a wait ends within this of its time.
constexpr double kTimeTolerance = 1e-6;
// Canvas units an interface object may reach past the window's edge and still count as in it.
constexpr float kEdgeTolerance = 1.0f;

// Stops at an inactive object, leaving out its whole subtree, but goes on below a match, so nested
// objects of the same name are all collected.
void FindNamed(SceneObject& object, const std::string& name, std::vector<SceneObject*>& found) {
  if (!object.ActiveInTree()) return;
  if (object.name() == name) found.push_back(&object);
  for (const auto& child : object.children()) FindNamed(*child, name, found);
}

std::vector<SceneObject*> ActiveObjectsNamed(const SceneManager& scenes, const std::string& name) {
  std::vector<SceneObject*> found;
  for (const auto& scene : scenes.scenes()) {
    for (const auto& root : scene->roots()) FindNamed(*root, name, found);
  }
  return found;
}

// A zero scale on a parent flattens everything below it, so the whole chain up to the root is
// checked.
bool IsCollapsed(const SceneObject& object) {
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
    const Vector3 scale = o->transform().localScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return true;
  }
  return false;
}

}  // namespace

ScriptDriver::ScriptDriver(Engine& engine, std::unique_ptr<ScriptLines> lines, bool fixedStep,
                           std::FILE* out, std::FILE* err, ScriptWindowControls window)
    : engine_(engine),
      lines_(std::move(lines)),
      fixedStep_(fixedStep),
      out_(out),
      err_(err),
      window_(std::move(window)) {}

// Defined here because ScriptLines is only declared in the header, and unique_ptr needs the
// complete type to delete it.
ScriptDriver::~ScriptDriver() = default;

bool ScriptDriver::BeforeFrame() {
  while (true) {
    if (ContinueCommand()) return true;
    // ContinueCommand returns false both for a finished command and for a wait that timed out; the
    // status tells the two apart.
    if (exitStatus_ != 0) return false;
    std::string text;
    switch (lines_->Next(fixedStep_, text)) {
      case ScriptLines::Status::NotYet:
        return true;
      case ScriptLines::Status::End:
        return false;
      case ScriptLines::Status::Failed:
        std::fprintf(err_, "vantrel: %s\n", lines_->error().c_str());
        std::fflush(err_);
        exitStatus_ = 2;
        return false;
      case ScriptLines::Status::TooLong:
        // Counted before Fail, which prints `lineNumber_`; blank and comment lines count too, so
        // the number matches the script's own lines.
        ++lineNumber_;
        return Fail("line longer than " + std::to_string(ScriptLines::kMaxLineBytes) + " bytes");
      case ScriptLines::Status::Line:
        break;
    }
    ++lineNumber_;
    const ScriptLine line = ParseScriptLine(text);
    if (line.kind == ScriptLine::Kind::Error) return Fail(line.error);
    if (line.kind == ScriptLine::Kind::Nothing) continue;
    if (std::holds_alternative<script::Quit>(line.command)) return false;
    // A started command goes round the loop again, so its first event is queued for this very
    // frame. One that leaves nothing pending, such as dump or "wait 0", lets the next line be
    // taken before the same frame.
    if (!Start(line.command)) return false;
  }
}

bool ScriptDriver::ContinueCommand() {
  if (!events_.empty()) {
    for (const WindowEvent& event : events_.front()) {
      // `pressed_` changes as the events go out, not when they are planned. Start runs only once
      // the queue is empty, so it always finds the current state.
      if (event.type == WindowEvent::Type::PointerDown) pressed_ = true;
      if (event.type == WindowEvent::Type::PointerUp ||
          event.type == WindowEvent::Type::FocusLost) {
        pressed_ = false;
      }
      engine_.input().Queue(event);
    }
    events_.pop_front();
    return true;
  }
  if (waitUntilTime_) {
    if (engine_.time() < *waitUntilTime_ - kTimeTolerance) return true;
    waitUntilTime_.reset();
  }
  if (waitForObject_) {
    // One shown object is enough here, even if others share its name, whereas click insists on a
    // single match.
    for (const SceneObject* object : ActiveObjectsNamed(engine_.scenes(), waitForObject_->name)) {
      if (IsShown(*object)) {
        waitForObject_.reset();
        return false;
      }
    }
    // Tested after the search, so an object that appears just at the deadline still counts.
    if (engine_.time() >= waitForObject_->deadline - kTimeTolerance) {
      return Fail("timed out after " + std::to_string(static_cast<int>(kWaitUntilLimit)) +
                  " s waiting for " + waitForObject_->name);
    }
    return true;
  }
  return false;
}

// Drops all pending work so that commandUnderWay() turns false. The result is always false, which
// lets callers write `return Fail(...)`.
bool ScriptDriver::Fail(const std::string& reason) {
  std::fprintf(err_, "vantrel: script line %d: %s\n", lineNumber_, reason.c_str());
  std::fflush(err_);
  exitStatus_ = 2;
  events_.clear();
  waitUntilTime_.reset();
  waitForObject_.reset();
  return false;
}

bool ScriptDriver::Start(const ScriptCommand& command) {
  if (const auto* wait = std::get_if<script::Wait>(&command)) {
    waitUntilTime_ = engine_.time() + wait->seconds;
  } else if (const auto* until = std::get_if<script::WaitUntil>(&command)) {
    waitForObject_ = WaitForObject{until->name, engine_.time() + kWaitUntilLimit};
  } else if (const auto* click = std::get_if<script::Click>(&command)) {
    const std::vector<SceneObject*> named = ActiveObjectsNamed(engine_.scenes(), click->name);
    if (named.empty()) return Fail("no active object is named " + click->name);
    if (named.size() > 1) {
      return Fail(std::to_string(named.size()) + " active objects are named " + click->name);
    }
    // The point is taken once, so press and release land on the same spot in two successive frames
    // even if the object moves in between.
    const std::optional<Vector2> at = ScreenPointOf(*named.front());
    if (!at) return Fail("no camera shows " + click->name);
    Pointer(WindowEvent::Type::PointerDown, *at);
    Pointer(WindowEvent::Type::PointerUp, *at);
  } else if (const auto* drag = std::get_if<script::Drag>(&command)) {
    const std::optional<CellFrame> cells = BoardCells();
    if (!cells) return Fail("no board to drag on");
    // One of the two is zero, as the parser makes sure, so the sum is the drag's length in cells
    // and is never zero.
    const double length = std::abs(drag->dx) + std::abs(drag->dy);
    // Rounded up so the last step may be shorter: 0.5 cells give ceil(2.5) = 3 moves, at t = 0.4,
    // 0.8 and 1.0, the last held back by min. The tolerance keeps a quotient a hair above a whole
    // number from adding a move. With press and release, a drag of 1 cell takes 7 frames.
    const int steps = static_cast<int>(std::ceil(length / kDragStep - kTimeTolerance));
    Pointer(WindowEvent::Type::PointerDown, cells->At(drag->x, drag->y));
    for (int i = 1; i <= steps; ++i) {
      const double t = std::min(1.0, i * kDragStep / length);
      Pointer(WindowEvent::Type::PointerMove,
              cells->At(drag->x + drag->dx * t, drag->y + drag->dy * t));
    }
    Pointer(WindowEvent::Type::PointerUp, cells->At(drag->x + drag->dx, drag->y + drag->dy));
  } else if (const auto* press = std::get_if<script::PressAt>(&command)) {
    const std::optional<CellFrame> cells = BoardCells();
    if (!cells) return Fail("no board to press on");
    Pointer(WindowEvent::Type::PointerDown, cells->At(press->x, press->y));
  } else if (const auto* move = std::get_if<script::MoveBy>(&command)) {
    const std::optional<CellFrame> cells = BoardCells();
    if (!cells) return Fail("no board to measure cells on");
    const Vector2 to = pointer_ + cells->right * static_cast<float>(move->dx) +
                       cells->up * static_cast<float>(move->dy);
    // Without the button held the pointer only hovers, which starts no drag.
    Pointer(pressed_ ? WindowEvent::Type::PointerMove : WindowEvent::Type::PointerHover, to);
  } else if (std::holds_alternative<script::Release>(command)) {
    Pointer(WindowEvent::Type::PointerUp, pointer_);
  } else if (const auto* key = std::get_if<script::PressKey>(&command)) {
    events_.push_back({key->event});
  } else if (const auto* pad = std::get_if<script::PressPad>(&command)) {
    WindowEvent up = pad->event;
    up.type = WindowEvent::Type::PadButtonUp;
    // Both events go into one batch, so they reach the input queue before the same frame.
    events_.push_back({pad->event, up});
  } else if (const auto* focus = std::get_if<script::Focus>(&command)) {
    WindowEvent event;
    event.type = focus->gained ? WindowEvent::Type::FocusGained : WindowEvent::Type::FocusLost;
    events_.push_back({event});
  } else if (const auto* resize = std::get_if<script::Resize>(&command)) {
    if (!window_.resize)
      return Fail("resize needs a window, or a headless run without --screenshot");
    return ChangeWindow(window_.resize(resize->width, resize->height));
  } else if (const auto* fullscreen = std::get_if<script::Fullscreen>(&command)) {
    if (!window_.fullscreen) {
      return Fail("fullscreen needs a window, or a headless run without --screenshot");
    }
    return ChangeWindow(window_.fullscreen(fullscreen->on));
  } else if (std::holds_alternative<script::Dump>(command)) {
    std::fprintf(out_, "%s\n", StateDumpJson(engine_).c_str());
    std::fflush(out_);
  }
  return true;
}

bool ScriptDriver::ChangeWindow(const ScriptWindowControls::Result& result) {
  if (!result.error.empty()) return Fail(result.error);
  if (result.event) {
    events_.push_back({*result.event});
  } else {
    // With no event to queue, the slot of the plain wait is used again: the next command is held
    // back until the window has had its time to answer.
    waitUntilTime_ = engine_.time() + kWindowAnswerWait;
  }
  return true;
}

// Each call adds a batch of its own and so costs one frame. `pointer_` moves at once, ahead of the
// queue, which gives move-by and release their starting point.
void ScriptDriver::Pointer(WindowEvent::Type type, Vector2 screen) {
  events_.push_back({engine_.screen().PointerWindowEvent(type, screen)});
  pointer_ = screen;
}

// Three projected points describe the grid, whatever the board's position, turn or scale: cell
// (2.5, 3) is origin + 2.5 * right + 3 * up. It is worked out anew for each command, so a resized
// window or a moved camera is taken into account.
std::optional<ScriptDriver::CellFrame> ScriptDriver::BoardCells() const {
  const std::optional<GameSceneView> game = FindGameScene(engine_.scenes());
  const Camera* camera = engine_.mainCamera();
  if (!game || camera == nullptr) return std::nullopt;
  // Cells rest at whole local positions of the board's space.
  const Transform& board = game->board->transform();
  const auto screen = [&](float x, float y) {
    return camera->WorldToScreenPoint(board.TransformPoint({x, y, 0.0f})).xy();
  };
  const Vector2 origin = screen(0.0f, 0.0f);
  return CellFrame{origin, screen(1.0f, 0.0f) - origin, screen(0.0f, 1.0f) - origin};
}

std::optional<PointF> ScriptDriver::CellOnOutput(double x, double y) const {
  const std::optional<CellFrame> cells = BoardCells();
  if (!cells) return std::nullopt;
  return engine_.screen().ToOutput(cells->At(x, y));
}

std::optional<Vector2> ScriptDriver::ScreenPointOf(const SceneObject& object) const {
  const CanvasPlacement placed = PlaceOnCanvas(object);
  if (placed.onCanvas) return placed.screenRect.center();
  const Camera* camera = engine_.mainCamera();
  if (camera == nullptr) return std::nullopt;
  return camera->WorldToScreenPoint(object.transform().position()).xy();
}

bool ScriptDriver::IsShown(const SceneObject& object) const {
  // Tested first, because a flattened object still has a position that could pass the tests below.
  if (IsCollapsed(object)) return false;
  const CanvasPlacement placed = PlaceOnCanvas(object);
  if (placed.onCanvas) {
    const SceneObject* root = &object;
    while (root->parent() != nullptr) root = root->parent();
    // On a canvas the whole rectangle must fit, in canvas units: a left edge at -0.5 still passes,
    // one at -2 does not.
    const Vector2 reference = root->GetComponent<Canvas>()->referenceSize;
    const Rect& r = placed.rect;
    return r.x >= -kEdgeTolerance && r.y >= -kEdgeTolerance &&
           r.x + r.width <= reference.x + kEdgeTolerance &&
           r.y + r.height <= reference.y + kEdgeTolerance;
  }
  // For an object in the world only its position counts, not its extent, and without a camera it
  // is not shown.
  const std::optional<Vector2> at = ScreenPointOf(object);
  return at && at->x >= 0.0f && at->y >= 0.0f && at->x < engine_.screen().width() &&
         at->y < engine_.screen().height();
}

}  // namespace vantrel
