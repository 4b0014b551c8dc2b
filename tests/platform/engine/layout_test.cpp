/*
 * Checks where the engine places things: world positions from nested transforms, the letterboxed
 * screen, camera conversions and rectangles on a canvas. Tests that need a scene register a
 * builder with the harness. Start runs that builder, so the pointers it stores in the test's
 * locals are usable only once Start has succeeded. Window output counts y downwards from the top
 * left, while screen and canvas coordinates count it upwards from the bottom left, and many
 * expected values depend on that flip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/screen_cover.h"
#include "platform/engine/ui_rect.h"
#include "test_support.h"

namespace vantrel {
namespace {

// Compares with a tolerance, since rotation and pixel-to-unit division can leave small float
// errors that an exact comparison would reject.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Layout, WorldPositionComposesParentPositionRotationAndScale) {
  Harness h;
  SceneObject* child = nullptr;
  h.Register("S", [&](Scene& scene) {
    SceneObject* board = scene.CreateObject("Board");
    board->transform().SetLocalPosition({-3.0f, -4.0f, 0.0f});
    board->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The tile's local point is scaled, turned and then moved: (1, 0) becomes (2, 0), a quarter
    // turn makes it (0, 2), and adding (-3, -4) gives (-3, -2).
    board->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    child = board->CreateChild("Tile");
    child->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  });
  ASSERT_TRUE(h.Start({"S"}));
  ExpectNear(child->transform().position(), {-3.0f, -2.0f, 0.0f});
  // Setting a world position runs the same chain backwards, so the board's own origin comes back
  // as local zero.
  child->transform().SetPosition({-3.0f, -4.0f, 0.0f});
  ExpectNear(child->transform().localPosition(), {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(child->transform().lossyScale(), (Vector3{2.0f, 2.0f, 1.0f}));
}

TEST(Layout, LetterboxKeepsThePortraitScreenInsideAnyWindow) {
  struct Case {
    OutputSize output;
    float width, height;
    Vector2 outputTopLeftOfScreen;
  };
  // The screen is the largest 9:16 area that fits, centred in the output. At 1920 by 1080 the
  // height limits it: 1080 * 9 / 16 = 607.5 wide, leaving (1920 - 607.5) / 2 = 656.25 on each
  // side. At 540 by 1200 the width limits it, leaving bars of 120 above and below.
  const Case cases[] = {
      {{1080, 1920}, 1080.0f, 1920.0f, {0.0f, 0.0f}},
      {{1920, 1080}, 607.5f, 1080.0f, {656.25f, 0.0f}},
      {{540, 1200}, 540.0f, 960.0f, {0.0f, 120.0f}},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.SetOutputSize(c.output);
    EXPECT_FLOAT_EQ(screen.width(), c.width);
    EXPECT_FLOAT_EQ(screen.height(), c.height);
    const Vector2 topLeft = screen.FromOutput(c.outputTopLeftOfScreen.x, c.outputTopLeftOfScreen.y);
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    // The top edge is y = height on the screen although it has the smallest y in the output.
    EXPECT_NEAR(topLeft.y, c.height, 1e-3f);
    const PointF back = screen.ToOutput(Vector2{0.0f, c.height});
    EXPECT_NEAR(back.x, c.outputTopLeftOfScreen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.outputTopLeftOfScreen.y, 1e-3f);
  }
}

TEST(Layout, CameraConvertsScreenAndWorldBothWaysInsideItsViewport) {
  Harness h;
  Camera* camera = nullptr;
  h.Register("S", [&](Scene& scene) {
    SceneObject* o = scene.CreateObject("Main Camera");
    o->transform().SetLocalPosition({3.0f, 3.0f, -10.0f});
    camera = o->AddComponent<Camera>();
    // This is half the view's height, so 16 units span 1920 pixels, or 120 pixels a unit. Screen
    // point (660, 720) lies 120 right of and 240 below the centre, which is one unit right and two
    // down from (3, 3).
    camera->orthographicSize = 8.0f;
  });
  ASSERT_TRUE(h.Start({"S"}));
  EXPECT_EQ(camera->pixelRect(), (Rect{0.0f, 0.0f, 1080.0f, 1920.0f}));
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 120.0f);
  ExpectNear(camera->ScreenToWorldPoint({540.0f, 960.0f, 0.0f}), {3.0f, 3.0f, 0.0f});
  ExpectNear(camera->ScreenToWorldPoint({660.0f, 720.0f, 0.0f}), {4.0f, 1.0f, 0.0f});
  // A viewport below a banner: the view keeps its height in world units.
  camera->SetPixelRect({0.0f, 0.0f, 1080.0f, 1680.0f});
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 105.0f);
  // At 1680 / 16 = 105 pixels a unit, the viewport centre is (540, 840), so one unit right and two
  // down gives (645, 630). The z of 10 is the distance from the camera at z = -10.
  const Vector3 s = camera->WorldToScreenPoint({4.0f, 1.0f, 0.0f});
  ExpectNear(camera->ScreenToWorldPoint(s), {4.0f, 1.0f, 0.0f});
  ExpectNear(s, {645.0f, 630.0f, 10.0f});
}

TEST(Layout, RectanglesFollowAnchorsPivotOffsetsAndScale) {
  Harness h;
  UiRect* panel = nullptr;
  UiRect* button = nullptr;
  h.Register("S", [&](Scene& scene) {
    SceneObject* canvas = scene.CreateObject("HUDCanvas");
    canvas->AddComponent<Canvas>();
    SceneObject* p = canvas->CreateChild("Panel");
    panel = p->AddComponent<UiRect>();
    // Stretched over the top quarter, 20 units in from the left and right.
    panel->anchorMin = {0.0f, 0.75f};
    panel->anchorMax = {1.0f, 1.0f};
    // On a stretched axis the size is added to the anchored span: 1080 - 40 = 1040 wide, centred,
    // so the left edge is at 20.
    panel->size = {-40.0f, 0.0f};
    SceneObject* b = p->CreateChild("Btn");
    button = b->AddComponent<UiRect>();
    // Equal anchors pin the button to the panel's top right corner, (1060, 1920). The offset moves
    // its pivot, also its top right corner, to (1050, 1910), and the size then extends left and
    // down to (950, 1860).
    button->anchorMin = button->anchorMax = {1.0f, 1.0f};
    button->pivot = {1.0f, 1.0f};
    button->size = {100.0f, 50.0f};
    button->offset = {-10.0f, -10.0f};
  });
  ASSERT_TRUE(h.Start({"S"}));
  EXPECT_EQ(PlaceOnCanvas(panel->sceneObject()).rect, (Rect{20.0f, 1440.0f, 1040.0f, 480.0f}));
  EXPECT_EQ(PlaceOnCanvas(button->sceneObject()).rect, (Rect{950.0f, 1860.0f, 100.0f, 50.0f}));
  EXPECT_EQ(panel->offsetMin(), (Vector2{20.0f, 0.0f}));
  EXPECT_EQ(panel->offsetMax(), (Vector2{-20.0f, 0.0f}));

  // Scaling the panel about its pivot (its centre) scales the button with it.
  panel->sceneObject().transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  // Distances from the panel's centre (540, 1680) are halved: x = 540 + 410 / 2 = 745 and y = 1680
  // + 180 / 2 = 1770.
  EXPECT_EQ(PlaceOnCanvas(button->sceneObject()).rect, (Rect{745.0f, 1770.0f, 50.0f, 25.0f}));
  panel->sceneObject().transform().SetLocalScale({1.0f, 1.0f, 1.0f});

  // Moving the right offset leaves the left edge in place.
  panel->SetOffsetMax({-120.0f, 0.0f});
  EXPECT_EQ(PlaceOnCanvas(panel->sceneObject()).rect, (Rect{20.0f, 1440.0f, 940.0f, 480.0f}));
  // The pivot at the right edge stays put, so the button grows leftwards. The panel now ends at
  // 960, the button at 950, and 950 - 300 = 650.
  button->SetSizeWithCurrentAnchors(Axis::Horizontal, 300.0f);
  EXPECT_EQ(button->rect().width, 300.0f);
  EXPECT_EQ(PlaceOnCanvas(button->sceneObject()).rect.x, 650.0f);
  // Not on a canvas: nothing is placed.
  EXPECT_FALSE(PlaceOnCanvas(*h.engine().scenes().GetSceneAt(0)->CreateObject("World")).onCanvas);
}

TEST(Layout, CoveringSizeTakesTheScreensShapeAndHoldsTheLeast) {
  struct Case {
    float aspect;
    Vector2 size;
  };
  for (const Case& c :
       {Case{9.0f / 16.0f, {1080.0f, 1920.0f}}, Case{16.0f / 9.0f, {3413.333f, 1920.0f}},
        Case{1.0f, {1920.0f, 1920.0f}}, Case{0.5f, {1080.0f, 2160.0f}}}) {
    // One side stays at its least value and the other grows to match the aspect. At 0.5 the width
    // stays 1080 and the height becomes 2160; at 1 the height stays 1920 and the width grows to
    // it.
    const Vector2 size = CoveringSize(c.aspect, {1080.0f, 1920.0f});
    EXPECT_NEAR(size.x, c.size.x, 0.01f) << c.aspect;
    EXPECT_NEAR(size.y, c.size.y, 0.01f) << c.aspect;
  }
}

// A stretched child of a covering canvas covers the screen, whatever its shape becomes.
TEST(Layout, AScreenCoverKeepsItsCanvasOverTheWholeScreenAcrossResizes) {
  Harness h;
  SceneObject* fill = nullptr;
  std::vector<Vector2> told;
  h.Register("S", [&](Scene& scene) {
    SceneObject* root = scene.CreateObject("Cover");
    root->AddComponent<Canvas>();
    root->AddComponent<ScreenCover>()->onFit = [&](Vector2 size) { told.push_back(size); };
    fill = root->CreateChild("Fill");
    auto* rect = fill->AddComponent<UiRect>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->size = {};
  });
  ASSERT_TRUE(h.Start({"S"}));
  Screen& screen = h.engine().screen();
  // Without this the screen would stay letterboxed, and the fill could not match the full output
  // sizes expected below.
  screen.SetWholeWindow(true);
  for (const OutputSize size :
       {OutputSize{1280, 720}, OutputSize{540, 960}, OutputSize{900, 900}}) {
    h.ResizeOutput(size.width, size.height);
    h.Step();
    const Rect r = PlaceOnCanvas(*fill).screenRect;
    EXPECT_NEAR(r.x, 0.0f, 0.5f) << size.width;
    EXPECT_NEAR(r.y, 0.0f, 0.5f) << size.width;
    EXPECT_NEAR(r.width, static_cast<float>(size.width), 0.5f) << size.width;
    EXPECT_NEAR(r.height, static_cast<float>(size.height), 0.5f) << size.width;
  }
  // One fit for each resized frame; neither Start nor switching to the whole window reports one of
  // its own.
  EXPECT_EQ(told.size(), 3u);
}

}  // namespace
}  // namespace vantrel
