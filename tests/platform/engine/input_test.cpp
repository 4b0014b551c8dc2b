#include <gtest/gtest.h>

#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "test_support.h"

namespace vantrel {
namespace {

// Writes every pointer event into the log with its object's name.
class Mover : public testing::RecordingScript, public DragHandler, public ClickHandler {
 public:
  using RecordingScript::RecordingScript;
  void OnCreate() override {}
  void OnFirstFrame() override {}
  void OnFrame() override {}
  void OnDragBegin(const PointerEvent& e) override {
    beginDelta = e.delta;
    Write("begin");
  }
  void OnDrag(const PointerEvent& e) override {
    dragDelta = e.delta;
    Write("drag");
  }
  void OnDragEnd(const PointerEvent&) override { Write("end"); }
  void OnClick(const PointerEvent&) override { Write("click"); }
  Vector2 beginDelta;
  Vector2 dragDelta;
};

// A camera of 10 world units in height over the 1080 x 1920 screen: 192 pixels per unit,
// world (0, 0) at screen (540, 960).
constexpr float kPpu = 192.0f;
constexpr Vector2 kCentre{540.0f, 960.0f};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("Board", [this](Scene& scene) {
      SceneObject* camera = scene.CreateObject("Main Camera");
      camera->SetTag("MainCamera");
      camera->AddComponent<Camera>()->orthographicSize = 5.0f;
      for (int i = 0; i < 2; ++i) {
        SceneObject* tile = scene.CreateObject(i == 0 ? "Tile0" : "Tile1");
        tile->transform().SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
        colliders[i] = tile->AddComponent<BoxCollider>();
        movers[i] = tile->AddComponent<Mover>(log);
      }
      SceneObject* canvas = scene.CreateObject("HUDCanvas");
      canvas->AddComponent<Canvas>();
      SceneObject* btn = canvas->CreateChild("Btn");
      auto* rect = btn->AddComponent<UiRect>();
      // 200 x 200 canvas units centred on the screen's centre, over Tile0.
      rect->size = {200.0f, 200.0f};
      btn->AddComponent<Image>();
      button = btn->AddComponent<Button>();
      button->onClick.AddListener([this] { log.push_back("Btn:onClick"); });
      btn->SetActive(false);
    });
    ASSERT_TRUE(h.Start({"Board"}));
    h.Step();
  }
  void ClickAt(Vector2 screen) {
    h.PressScreen(screen);
    h.Step();
    h.ReleaseScreen(screen);
    h.Step();
  }
  static Vector2 Screen(float worldX, float worldY) {
    return {kCentre.x + worldX * kPpu, kCentre.y + worldY * kPpu};
  }

  testing::Log log;
  Harness h;
  BoxCollider* colliders[2] = {};
  Mover* movers[2] = {};
  Button* button = nullptr;
};

TEST_F(InputTest, APressBecomesADragOnlyPastTheThreshold) {
  const Vector2 start = Screen(1.0f, 0.0f);
  h.PressScreen(start);
  h.Step();
  h.MoveScreen(start + Vector2{0.0f, 6.0f});
  h.Step();
  EXPECT_TRUE(log.empty());
  // The threshold lies between the 6 pixels that did nothing and these 13. The begin then reports
  // 13 - 6 = 7, the movement since the previous frame.
  h.MoveScreen(start + Vector2{0.0f, 13.0f});
  h.Step();
  ASSERT_EQ(log, (testing::Log{"Tile1:begin"}));
  // The begin carries the movement of its own frame, not the whole way from the press.
  EXPECT_EQ(movers[1]->beginDelta, (Vector2{0.0f, 7.0f}));
  // Two moves in one frame arrive as a single drag with their sum: from (0, 13) to (-10, 33) makes
  // (-10, 20).
  h.MoveScreen(start + Vector2{-4.0f, 20.0f});
  h.MoveScreen(start + Vector2{-10.0f, 33.0f});
  h.Step();
  EXPECT_EQ(movers[1]->dragDelta, (Vector2{-10.0f, 20.0f}));
  // Released where the last move ended, so no further drag is logged before the end.
  h.ReleaseScreen(start + Vector2{-10.0f, 33.0f});
  h.Step();
  EXPECT_EQ(log, (testing::Log{"Tile1:begin", "Tile1:drag", "Tile1:end"}));
}

TEST_F(InputTest, APressReleasedInPlaceIsAClick) {
  h.PressScreen(Screen(0.0f, 0.0f));
  h.Step();
  // Three pixels stay below the drag threshold, so the release still counts as a click, even with
  // the move and the release in the same frame.
  h.MoveScreen(Screen(0.0f, 0.0f) + Vector2{3.0f, 0.0f});
  h.ReleaseScreen(Screen(0.0f, 0.0f) + Vector2{3.0f, 0.0f});
  h.Step();
  EXPECT_EQ(log, (testing::Log{"Tile0:click"}));
}

TEST_F(InputTest, TheTopmostColliderTakesThePointer) {
  // Tile1 moves over Tile0: nearer the camera (smaller z) wins, then later in hierarchy.
  movers[1]->transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
  EXPECT_EQ(OverlapPoint(h.engine().scenes(), {0.0f, 0.0f}), colliders[1]);
  movers[1]->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  EXPECT_EQ(OverlapPoint(h.engine().scenes(), {0.0f, 0.0f}), colliders[0]);
  // With equal depth the tile created later wins, and that is Tile1.
  movers[1]->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(OverlapPoint(h.engine().scenes(), {0.0f, 0.0f}), colliders[1]);
  // Tile0 is covered, so the click by name is refused and leaves no entry; the click logged below
  // comes from ClickAt.
  EXPECT_FALSE(h.ClickButton("Tile0"));
  ClickAt(Screen(0.0f, 0.0f));
  EXPECT_EQ(log, (testing::Log{"Tile1:click"}));
}

TEST_F(InputTest, DisabledCollidersAreNotHitAndDisabledScriptsGetNothing) {
  movers[1]->transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
  colliders[1]->SetEnabled(false);
  EXPECT_EQ(OverlapPoint(h.engine().scenes(), {0.0f, 0.0f}), colliders[0]);
  EXPECT_EQ(OverlapPoint(h.engine().scenes(), {5.0f, 0.0f}), nullptr);
  ClickAt(Screen(0.0f, 0.0f));
  EXPECT_EQ(log, (testing::Log{"Tile0:click"}));

  // The collider on top is hit, but its script is off: the pointer stops there.
  log.clear();
  colliders[1]->SetEnabled(true);
  movers[1]->SetEnabled(false);
  ClickAt(Screen(0.0f, 0.0f));
  // The drag starts on Tile1's disabled script too. Tile0 lies right behind and must not get it
  // instead.
  h.DragScreen(Screen(0.0f, 0.0f), Screen(0.0f, 1.0f), 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, AColliderShrunkToNothingHoldsNoPoint) {
  SceneObject& tile = movers[0]->sceneObject();
  for (const Vector3 scale :
       {Vector3{0.0f, 0.0f, 1.0f}, Vector3{0.0f, 1.0f, 1.0f}, Vector3{1.0f, 0.0f, 1.0f}}) {
    tile.transform().SetLocalScale(scale);
    for (const Vector2 at : {Vector2{0.0f, 0.0f}, Vector2{-3.0f, 2.5f}, Vector2{0.2f, -0.1f}}) {
      EXPECT_FALSE(colliders[0]->OverlapPoint(at)) << scale.x << " " << scale.y;
    }
  }
  // A press anywhere, even far from the tile, reaches nothing.
  h.DragScreen(Screen(-3.0f, 2.5f), Screen(-3.0f, 4.0f), 3);
  h.DragScreen(Screen(0.0f, 0.0f), Screen(0.0f, 1.0f), 3);
  EXPECT_TRUE(log.empty());

  // Half grown, it holds the half of its box around its centre.
  tile.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  EXPECT_TRUE(colliders[0]->OverlapPoint({0.2f, -0.2f}));
  EXPECT_FALSE(colliders[0]->OverlapPoint({0.3f, 0.0f}));
}

TEST_F(InputTest, AnInterfaceButtonTakesThePointerBeforeTheBoardBehindIt) {
  button->sceneObject().SetActive(true);
  EXPECT_TRUE(h.ClickButton("Btn"));
  h.DragScreen(Screen(0.0f, 0.0f), Screen(0.0f, 1.0f), 3);
  EXPECT_EQ(log, (testing::Log{"Btn:onClick"}));
  // Outside the button the board is reached.
  log.clear();
  h.ClickButton("Tile1");
  EXPECT_EQ(log, (testing::Log{"Tile1:click"}));
}

TEST_F(InputTest, AReleaseIsSeenForTheFrameItIsDeliveredIn) {
  const Input& input = h.engine().input();
  h.PressScreen(Screen(1.0f, 0.0f));
  h.Step();
  EXPECT_TRUE(input.isPressed());
  EXPECT_FALSE(input.releasedThisFrame());
  h.ReleaseScreen(Screen(1.0f, 0.0f));
  h.Step();
  EXPECT_FALSE(input.isPressed());
  EXPECT_TRUE(input.releasedThisFrame());
  // A step without new input is enough to clear the release.
  h.Step();
  EXPECT_FALSE(input.releasedThisFrame());
}

TEST_F(InputTest, APressTellsWhetherAnInterfaceElementTookIt) {
  const Input& input = h.engine().input();
  button->sceneObject().SetActive(true);
  h.PressScreen(Screen(0.0f, 0.0f));
  h.Step();
  EXPECT_TRUE(input.pressOnInterface());
  h.ReleaseScreen(Screen(0.0f, 0.0f));
  h.Step();
  // Still known in the frame of the release, for whoever looks at the release.
  EXPECT_TRUE(input.releasedThisFrame());
  EXPECT_TRUE(input.pressOnInterface());
  EXPECT_EQ(input.RaycastInterface(Screen(0.0f, 0.0f)), &button->sceneObject());
  EXPECT_EQ(input.RaycastInterface(Screen(1.0f, 0.0f)), nullptr);

  h.PressScreen(Screen(1.0f, 0.0f));
  h.Step();
  EXPECT_FALSE(input.pressOnInterface());
}

TEST_F(InputTest, ClickHandlersCanBeRemovedAndAnInactiveButtonIsNotClicked) {
  button->sceneObject().SetActive(true);
  const auto id = button->onClick.AddListener([this] { log.push_back("second"); });
  h.ClickButton("Btn");
  EXPECT_EQ(log, (testing::Log{"Btn:onClick", "second"}));
  EXPECT_TRUE(button->onClick.RemoveListener(id));
  EXPECT_FALSE(button->onClick.RemoveListener(id));
  log.clear();
  h.ClickButton("Btn");
  EXPECT_EQ(log, (testing::Log{"Btn:onClick"}));
  log.clear();
  button->interactable = false;
  h.ClickButton("Btn");
  EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, AButtonThatAppearsUnderAQuickRunOfClicksTakesNoneOfThem) {
  const Vector2 at = Screen(0.0f, 0.0f);
  ClickAt(at);
  ASSERT_EQ(log, (testing::Log{"Tile0:click"}));
  // The first click opened something under the pointer: the second click of the double
  // click was meant for the tile, and neither it nor a third reaches the new button.
  button->sceneObject().SetActive(true);
  ClickAt(at + Vector2{4.0f, 0.0f});
  ClickAt(at);
  EXPECT_EQ(log, (testing::Log{"Tile0:click"}));
  // Once the run has ended, a click is the button's.
  h.Step(static_cast<int>(Input::kDoubleClickTime * 60.0) + 1);
  ClickAt(at);
  EXPECT_EQ(log, (testing::Log{"Tile0:click", "Btn:onClick"}));
  // ... and a quick second click on the same button is its too.
  ClickAt(at);
  EXPECT_EQ(log, (testing::Log{"Tile0:click", "Btn:onClick", "Btn:onClick"}));
}

TEST_F(InputTest, AButtonStillGrowingTakesNoPress) {
  button->sceneObject().SetActive(true);
  SceneObject& canvas = *button->sceneObject().parent();
  canvas.transform().SetLocalScale({0.6f, 0.6f, 1.0f});
  ClickAt(Screen(0.0f, 0.0f));
  EXPECT_TRUE(log.empty());  // nor the tile behind it: the press was on the interface
  canvas.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  // The grown button's first click still belongs to the run its press began in.
  ClickAt(Screen(0.0f, 0.0f));
  EXPECT_TRUE(log.empty());
  h.Step(static_cast<int>(Input::kDoubleClickTime * 60.0) + 1);
  ClickAt(Screen(0.0f, 0.0f));
  EXPECT_EQ(log, (testing::Log{"Btn:onClick"}));
}

TEST_F(InputTest, AButtonShowsHoverSelectionAndSwappedColours) {
  button->sceneObject().SetActive(true);
  ButtonColors colors;
  colors.normalColor = {10, 10, 10, 255};
  colors.highlightedColor = {20, 20, 20, 255};
  colors.selectedColor = {30, 30, 30, 255};
  button->SetColors(colors);
  EXPECT_EQ(button->currentColor(), colors.normalColor);

  h.MoveScreen(kCentre);
  h.Step();
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_EQ(button->currentColor(), colors.highlightedColor);
  button->Select();
  EXPECT_EQ(button->currentColor(), colors.selectedColor);
  button->Deselect();
  h.MoveScreen({10.0f, 10.0f});
  h.Step();
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_EQ(button->currentColor(), colors.normalColor);

  // The armed look of a power-up: normal and highlighted exchanged.
  ButtonColors swapped = button->colors();
  std::swap(swapped.normalColor, swapped.highlightedColor);
  button->SetColors(swapped);
  EXPECT_EQ(button->currentColor(), colors.highlightedColor);
}

TEST_F(InputTest, WhatLiesUnderAStillPointerIsAskedAgainOnlyWhenThePointerMoves) {
  h.MoveScreen(kCentre);
  h.Step();
  // The button appears under a pointer that stays put: no frame searches for it.
  button->sceneObject().SetActive(true);
  h.Step(3);
  EXPECT_FALSE(button->isHighlighted());
  h.MoveScreen(kCentre + Vector2{1.0f, 0.0f});
  h.Step();
  EXPECT_TRUE(button->isHighlighted());
  h.MoveScreen({10.0f, 10.0f});
  h.Step();
  EXPECT_FALSE(button->isHighlighted());
}

// Puts its button into the selected look while the pointer is over it.
class Highlighter : public Script, public PointerHoverHandler {
 public:
  void OnPointerEnter(const PointerEvent&) override {
    sceneObject().GetComponent<Button>()->Select();
  }
  void OnPointerExit(const PointerEvent&) override {
    sceneObject().GetComponent<Button>()->Deselect();
  }
};

TEST_F(InputTest, EveryEnabledHandlerOfTheTargetObjectGetsTheEvent) {
  button->sceneObject().SetActive(true);
  button->sceneObject().AddComponent<Highlighter>();
  h.Step();
  h.MoveScreen(kCentre);
  h.Step();
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_TRUE(button->isSelected());
  h.MoveScreen({10.0f, 10.0f});
  h.Step();
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_FALSE(button->isSelected());
}

TEST_F(InputTest, LosingFocusEndsADragAndKeysAreSeenForOneFrame) {
  h.PressScreen(Screen(1.0f, 0.0f));
  h.Step();
  // Half a unit is 96 pixels, well past the threshold, so a drag is under way when the focus goes.
  h.MoveScreen(Screen(1.0f, 0.5f));
  h.Step();
  WindowEvent focus;
  focus.type = WindowEvent::Type::FocusLost;
  h.engine().input().Queue(focus);
  WindowEvent escape;
  escape.type = WindowEvent::Type::KeyDown;
  escape.key = Key::Escape;
  // Queued behind the loss of focus in the same frame, and still reported. The drag gets its end
  // without any release, and no click follows.
  h.engine().input().Queue(escape);
  h.Step();
  EXPECT_EQ(log, (testing::Log{"Tile1:begin", "Tile1:end"}));
  EXPECT_FALSE(h.engine().input().isPressed());
  EXPECT_FALSE(h.engine().input().hasFocus());
  EXPECT_TRUE(h.engine().input().GetKeyDown(Key::Escape));
  h.Step();
  EXPECT_FALSE(h.engine().input().GetKeyDown(Key::Escape));
}

TEST_F(InputTest, KeysCarryTheirModifiers) {
  WindowEvent key;
  key.type = WindowEvent::Type::KeyDown;
  key.key = static_cast<Key>('p');
  key.modifiers.ctrl = true;
  h.engine().input().Queue(key);
  h.Step();
  const Input& input = h.engine().input();
  EXPECT_TRUE(input.GetKeyDown(static_cast<Key>('p')));
  // A modifier argument has to match exactly: ctrl alone fits, while none at all or shift with
  // ctrl does not. Leaving the argument out, as above, accepts the key whatever is held.
  EXPECT_TRUE(input.GetKeyDown(static_cast<Key>('p'), {.ctrl = true}));
  EXPECT_FALSE(input.GetKeyDown(static_cast<Key>('p'), {}));
  EXPECT_FALSE(input.GetKeyDown(static_cast<Key>('p'), {.shift = true, .ctrl = true}));
  EXPECT_FALSE(input.GetKeyDown(Key::Escape));
}

TEST(InputGamepad, AControllerArrivesAsKeysAndAHeldDirectionKeepsTheFramesComing) {
  Harness h;
  h.Register("Empty", [](Scene& scene) { scene.CreateObject("Nothing"); });
  ASSERT_TRUE(h.Start({"Empty"}));
  h.Step();
  Input& input = h.engine().input();
  WindowEvent down;
  down.type = WindowEvent::Type::PadButtonDown;
  down.button = PadButton::DpadLeft;
  input.Queue(down);
  h.Step();
  EXPECT_TRUE(input.GetKeyDown(Key::Left, {}));
  EXPECT_TRUE(input.playerActedThisFrame());
  // Held: a loop at rest must wake for the repeat.
  const double due = h.engine().time() + GamepadKeys::kRepeatDelay;
  EXPECT_NEAR(h.engine().NextWorkTime(), due, 1e-9);
  int repeats = 0;
  for (int frame = 0; frame < 27; ++frame) {
    h.Step();
    if (input.GetKeyDown(Key::Left)) {
      ++repeats;
      EXPECT_TRUE(input.playerActedThisFrame());
    }
  }
  EXPECT_EQ(repeats, 1);  // 0.45 s: the first repeat (0.4 s), not yet the second (0.5 s)
  WindowEvent up = down;
  up.type = WindowEvent::Type::PadButtonUp;
  input.Queue(up);
  h.Step(60);
  EXPECT_FALSE(input.GetKeyDown(Key::Left));
  EXPECT_GT(h.engine().NextWorkTime(), h.engine().time() + 100.0);

  // Held when the window loses the focus: its release goes elsewhere, so the repeat stops.
  input.Queue(down);
  h.Step();
  WindowEvent focus;
  focus.type = WindowEvent::Type::FocusLost;
  input.Queue(focus);
  h.Step();
  for (int frame = 0; frame < 60; ++frame) {
    h.Step();
    EXPECT_FALSE(input.GetKeyDown(Key::Left)) << frame;
  }
}

TEST_F(InputTest, APressOutsideTheWindowIsDropped) {
  // The button reaches past the right edge of the window: only its part inside takes presses.
  button->sceneObject().SetActive(true);
  button->sceneObject().GetComponent<UiRect>()->offset = {500.0f, 0.0f};
  h.Step();
  ClickAt(kCentre + Vector2{590.0f, 0.0f});
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(h.engine().input().isPressed());
  ClickAt(kCentre + Vector2{500.0f, 0.0f});
  EXPECT_EQ(log, (testing::Log{"Btn:onClick"}));
}

TEST_F(InputTest, ADragCarriedOutOfTheWindowGoesOn) {
  const Vector2 start = Screen(1.0f, 0.0f);
  h.PressScreen(start);
  h.Step();
  // Far above the window's top edge at 1920. This single move passes the threshold, so the begin
  // carries all 2000 pixels and no separate drag is logged.
  h.MoveScreen(start + Vector2{0.0f, 2000.0f});
  h.Step();
  h.ReleaseScreen(start + Vector2{0.0f, 2000.0f});
  h.Step();
  EXPECT_EQ(log, (testing::Log{"Tile1:begin", "Tile1:end"}));
  EXPECT_EQ(movers[1]->beginDelta, (Vector2{0.0f, 2000.0f}));
}

TEST_F(InputTest, DestroyingTheDraggedObjectMidDragIsSafe) {
  h.PressScreen(Screen(1.0f, 0.0f));
  h.Step();
  h.MoveScreen(Screen(1.0f, 0.5f));
  h.Step();
  ASSERT_EQ(log, (testing::Log{"Tile1:begin"}));
  movers[1]->sceneObject().Destroy();
  h.Step();
  h.MoveScreen(Screen(1.0f, 1.0f));
  h.ReleaseScreen(Screen(1.0f, 1.0f));
  h.Step();
  EXPECT_EQ(log, (testing::Log{"Tile1:begin"}));
  EXPECT_FALSE(h.engine().input().isPressed());
}

}  // namespace
}  // namespace vantrel
