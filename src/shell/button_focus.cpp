/*
 * Works out afresh, at each question, which buttons a click could reach, and keeps the focus as an
 * object pointer that is matched against that list. OnFrame() reads the keys, moves or presses,
 * drops the focus when the pointer has moved, then puts the frame around what is still focused.
 * Since lookups go through Candidates(), a button that becomes hidden, covered or destroyed loses
 * the focus without having to report it. The board's KeyboardMover, found by its tag, has first
 * claim on the arrows and Return.
 */
#include "shell/button_focus.h"

#include <algorithm>

#include "board/keyboard_mover.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {
namespace {

// A zero x or y scale on the object or an ancestor leaves nothing to see although the object is
// still active, so its button must not take the focus.
bool Collapsed(const SceneObject& object) {
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
    const Vector3 scale = o->transform().localScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return true;
  }
  return false;
}

// Walks up from the hit object, so a hit on a child of the button counts as a hit on the button. A
// null hit gives false.
bool Within(const SceneObject* hit, const SceneObject& object) {
  for (const SceneObject* o = hit; o != nullptr; o = o->parent()) {
    if (o == &object) return true;
  }
  return false;
}

struct Placed {
  Button* button;
  Vector2 centre;
};

// The board's keyboard play, while it is there and on.
const KeyboardMover* BoardKeys(const Engine& engine) {
  const SceneObject* holder = engine.scenes().FindWithTag(KeyboardMover::kTag);
  const auto* mover = holder != nullptr ? holder->GetComponent<KeyboardMover>() : nullptr;
  // A mover that is present but disabled also gives null, so callers treat its keys as free.
  return mover != nullptr && mover->enabled() ? mover : nullptr;
}

// Where the button is seen, in screen pixels: its canvas may be fitted below the banner.
Vector2 CentreOf(const Button& button) {
  return PlaceOnCanvas(button.sceneObject()).screenRect.center();
}

// Depth first, a parent before its children. An inactive object cuts off its whole subtree.
void Collect(SceneObject& object, std::vector<Button*>& found) {
  if (!object.ActiveInTree()) return;
  if (auto* button = object.GetComponent<Button>(); button != nullptr && button->enabled()) {
    found.push_back(button);
  }
  for (const auto& child : object.children()) Collect(*child, found);
}

bool Pressed(const Input& input, Key key) { return input.GetKeyDown(key, {}); }

constexpr Color kFrameColor{255, 214, 90, 255};
constexpr float kFrameWidth = 8.0f;

void FindFrames(SceneObject& object, std::vector<SceneObject*>& found) {
  // A destroyed frame can still be in the tree; counted as standing, it would keep ShowFrame()
  // from adding a new one.
  if (object.name() == ButtonFocus::kFrameName && !object.isDestroyed()) found.push_back(&object);
  for (const auto& child : object.children()) FindFrames(*child, found);
}

// Four bars along the edges of the button's rectangle, just outside it.
void AddFrame(SceneObject& button) {
  SceneObject* frame = button.CreateChild(ButtonFocus::kFrameName);
  auto* rect = frame->AddComponent<UiRect>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  // The anchors follow the button's size, and the frame adds 2 * 8 = 16 to width and height, 8 for
  // each side.
  rect->size = {2.0f * kFrameWidth, 2.0f * kFrameWidth};
  struct Bar {
    Vector2 anchorMin, anchorMax, size;
  };
  for (const Bar& bar : {Bar{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, kFrameWidth}},
                         Bar{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kFrameWidth}},
                         Bar{{0.0f, 0.0f}, {0.0f, 1.0f}, {kFrameWidth, 0.0f}},
                         Bar{{1.0f, 0.0f}, {1.0f, 1.0f}, {kFrameWidth, 0.0f}}}) {
    SceneObject* edge = frame->CreateChild("FocusEdge");
    auto* edgeRect = edge->AddComponent<UiRect>();
    edgeRect->anchorMin = bar.anchorMin;
    edgeRect->anchorMax = bar.anchorMax;
    edgeRect->size = bar.size;
    auto* image = edge->AddComponent<Image>();
    image->color = kFrameColor;
    // The bars reach past the button's edge; as ray targets they could take hits meant for a
    // neighbour.
    image->raycastTarget = false;
  }
}

}  // namespace

// Gathers the enabled buttons under each enabled root canvas, then drops those that are
// uninteractable, collapsed, barred during a game, off the canvas or not reached by a ray at their
// centre. What is left is sorted by place on the screen, so an index is good only for the list it
// came from.
std::vector<Button*> ButtonFocus::Candidates() const {
  std::vector<Button*> all;
  for (const auto& scene : engine().scenes().scenes()) {
    for (const auto& root : scene->roots()) {
      const auto* canvas = root->GetComponent<Canvas>();
      if (canvas != nullptr && canvas->enabled()) Collect(*root, all);
    }
  }
  // The tag alone counts here: the board bars these buttons even while its keyboard play is
  // disabled.
  const bool inGame = engine().scenes().FindWithTag(KeyboardMover::kTag) != nullptr;
  std::vector<Placed> placed;
  for (Button* button : all) {
    if (!button->interactable || Collapsed(button->sceneObject())) continue;
    if (inGame && std::find(outOfGameNames.begin(), outOfGameNames.end(),
                            button->sceneObject().name()) != outOfGameNames.end()) {
      continue;
    }
    const CanvasPlacement where = PlaceOnCanvas(button->sceneObject());
    if (!where.onCanvas) continue;
    const Vector2 centre = where.screenRect.center();
    // What a click at its centre would reach: a covered or off-screen button takes none.
    if (!Within(engine().input().RaycastInterface(centre), button->sceneObject())) continue;
    placed.push_back({button, centre});
  }
  // Reading order; y grows upwards.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    // Heights are compared exactly, so only buttons at the same y form a row. Centres (300, 500),
    // (100, 500) and (100, 700) come out as (100, 700), (100, 500), (300, 500).
    if (a.centre.y != b.centre.y) return a.centre.y > b.centre.y;
    return a.centre.x < b.centre.x;
  });
  std::vector<Button*> out;
  for (const Placed& p : placed) out.push_back(p.button);
  return out;
}

// Squared distances are enough for comparing. On a tie the earlier button stays, and an empty list
// gives 0, so the caller must rule that out first.
int ButtonFocus::NearestTheMiddle(const std::vector<Button*>& buttons) const {
  const Screen& screen = engine().screen();
  const Vector2 middle{screen.width() / 2.0f, screen.height() / 2.0f};
  int nearest = 0;
  float best = 0.0f;
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    const Vector2 d = CentreOf(*buttons[i]) - middle;
    const float distance = d.x * d.x + d.y * d.y;
    if (i == 0 || distance < best) {
      nearest = i;
      best = distance;
    }
  }
  return nearest;
}

// The stored pointer is compared and not followed, because its object may be gone; the button
// returned comes from the fresh list.
Button* ButtonFocus::FindFocused() const {
  if (focusedObject_ == nullptr) return nullptr;
  for (Button* button : Candidates()) {
    if (&button->sceneObject() == focusedObject_) return button;
  }
  return nullptr;
}

Button* ButtonFocus::Focused() {
  Button* button = FindFocused();
  if (button == nullptr) focusedObject_ = nullptr;
  return button;
}

void ButtonFocus::Move(int step) {
  const std::vector<Button*> buttons = Candidates();
  if (buttons.empty()) {
    Clear();
    return;
  }
  const auto n = static_cast<int>(buttons.size());
  int index = -1;
  for (int i = 0; i < n; ++i) {
    // Adding n keeps the index from going negative: with 4 buttons, i = 0 and step -1, (-1 % 4 +
    // 4) % 4 = 3, the last one.
    if (&buttons[i]->sceneObject() == focusedObject_) index = ((i + step) % n + n) % n;
  }
  if (index < 0) index = FirstFocus(buttons);
  focusedObject_ = &buttons[index]->sceneObject();
}

// The order of the names decides, not the order on screen: a later button with the first name
// beats an earlier button with the second.
int ButtonFocus::FirstFocus(const std::vector<Button*>& buttons) const {
  for (const std::string& name : firstFocusNames) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
      if (buttons[i]->sceneObject().name() == name) return i;
    }
  }
  return NearestTheMiddle(buttons);
}

void ButtonFocus::Clear() { focusedObject_ = nullptr; }

bool ButtonFocus::PressFocused() {
  Button* button = Focused();
  if (button == nullptr) return false;
  // As a click on it: an uninteractable button takes none.
  const Vector2 centre = CentreOf(*button);
  button->OnClick({centre, {}, centre});
  return true;
}

std::string ButtonFocus::FocusedName() const {
  const Button* button = FindFocused();
  return button != nullptr ? button->sceneObject().name() : std::string();
}

// The board is asked before the focus: ReturnActs() gives Return even with no button focused, and
// a board that merely holds Return gives Space even with one focused.
Key ButtonFocus::ConfirmKey() const {
  const KeyboardMover* mover = BoardKeys(engine());
  if (mover != nullptr && mover->ReturnActs()) return Key::Return;
  if (mover != nullptr && mover->HoldsReturn()) return Key::Space;
  return FindFocused() != nullptr ? Key::Return : Key::Space;
}

void ButtonFocus::OnCreate() {
  // Asked through the tag, not this object: the answer must stay safe to ask whatever
  // scenes come and go.
  Engine& game = engine();
  game.input().gamepad().SetConfirmKey([&game] {
    const SceneObject* holder = game.scenes().FindWithTag(kTag);
    const auto* focus = holder != nullptr ? holder->GetComponent<ButtonFocus>() : nullptr;
    // Without a focus script in the scenes the controller gets Return.
    return focus != nullptr ? focus->ConfirmKey() : Key::Return;
  });
}

void ButtonFocus::OnFrame() {
  const Input& input = engine().input();
  const KeyboardMover* mover = BoardKeys(engine());
  const bool boardKeys = mover != nullptr && mover->TakesKeys();
  // Shift+Tab is tested before plain Tab, and either one keeps the arrows from moving the focus in
  // the same frame.
  if (input.GetKeyDown(Key::Tab, {true, false, false})) {
    Move(-1);
  } else if (Pressed(input, Key::Tab)) {
    Move(1);
  } else if (!boardKeys) {
    if (Pressed(input, Key::Up) || Pressed(input, Key::Left)) Move(-1);
    if (Pressed(input, Key::Down) || Pressed(input, Key::Right)) Move(1);
  }
  // While a line is picked or the Bomb aimed, Return is the board's.
  const bool boardHoldsReturn = mover != nullptr && mover->HoldsReturn();
  if (Pressed(input, Key::Return) && !boardHoldsReturn) PressFocused();
  // The pointer is back in use: the frame left from the keys would mark a stale place.
  if (input.pointerPosition() != pointer_) Clear();
  pointer_ = input.pointerPosition();
  // Last, so that the frame shows the outcome of this frame's moves, press and clearing. Focused()
  // also lets go of a button that the press has made unreachable.
  ShowFrame(Focused());
}

void ButtonFocus::ShowFrame(Button* button) {
  SceneObject* owner = button != nullptr ? &button->sceneObject() : nullptr;
  // The frame already stands there (its owner is alive: it was just found).
  if (owner == frameOwner_) return;
  frameOwner_ = owner;
  // The frame may have died with its scene: look for it among the living.
  std::vector<SceneObject*> frames;
  for (const auto& scene : engine().scenes().scenes()) {
    for (const auto& root : scene->roots()) FindFrames(*root, frames);
  }
  bool shown = false;
  for (SceneObject* frame : frames) {
    // A frame already under the new owner is kept and the others are destroyed, so AddFrame() runs
    // only when none stands there.
    if (button != nullptr && frame->parent() == &button->sceneObject()) {
      shown = true;
    } else {
      frame->Destroy();
    }
  }
  if (button != nullptr && !shown) AddFrame(button->sceneObject());
}

}  // namespace vantrel
