#include <memory>

#include "flow_fixture.h"
#include "platform/engine/camera.h"
#include "platform/media/sdl_render_backend.h"
#include "png_reader.h"

namespace vantrel::testing {
namespace {

// The software renderer that the game's pictures are drawn with, made before the fixture
// that draws through it.
struct SoftwareScreen {
  SoftwareScreen() : backend(SdlRenderBackend::CreateOffscreen(1080, 1920).backend) {}
  std::unique_ptr<SdlRenderBackend> backend;
};

struct EdgeDrag {
  const char* name;
  int x, y;
  bool column;
  // Cells, short of half a cell so that no tile wraps yet: the end tile sticks out of the
  // board and the ghost at the other end sticks in.
  float cells;
};

void PrintTo(const EdgeDrag& drag, std::ostream* out) { *out << drag.name; }

class BoardClipTest : private SoftwareScreen,
                      public FlowTest,
                      public ::testing::WithParamInterface<EdgeDrag> {
 protected:
  BoardClipTest() : FlowTest(*backend) {}

  void SetUp() override {
    ASSERT_TRUE(backend);
    FlowTest::SetUp();
    Open(GameMode::LimitedTurns);
    StepUntilBoardWaits();
    Load(MakeKnownBoard(false));
    harness.Step();
  }

  DecodedImage Picture() {
    harness.engine().drawPass().RequestCapture();
    harness.Step();
    return DecodePng(harness.engine().drawPass().TakeCapture());
  }

  // A world point in the pixels of the picture.
  PointF Pixel(Vector2 world) const {
    const Camera* camera = harness.engine().mainCamera();
    const Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    return harness.engine().screen().ToOutput(Vector2{screen.x, screen.y});
  }
};

bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_P(BoardClipTest, ADraggedLineAndItsGhostsStayInsideTheBoard) {
  const EdgeDrag& drag = GetParam();
  const DecodedImage rest = Picture();
  ASSERT_GT(rest.width, 0);

  const Vector2 from = TileWorld(drag.x, drag.y);
  const Vector2 along = drag.column ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f};
  ASSERT_TRUE(harness.PressWorld(from));
  harness.Step();
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(harness.MoveWorld(from + along * (drag.cells * static_cast<float>(i) / 3.0f)));
    harness.Step();
  }
  ASSERT_TRUE(harness.engine().input().isDragging());
  const DecodedImage held = Picture();
  ASSERT_EQ(held.width, rest.width);

  // The band the line sweeps, a little wider than a tile, and the board's edges across it.
  const float line = static_cast<float>(drag.column ? drag.x : drag.y);
  const PointF low = Pixel({-0.5f, -0.5f});
  const PointF high = Pixel({6.5f, 6.5f});
  const PointF bandLow = Pixel({line - 0.6f, line - 0.6f});
  const PointF bandHigh = Pixel({line + 0.6f, line + 0.6f});
  // Output pixels run down the screen: the board's top edge is the smaller y.
  const int boardFirst = static_cast<int>(drag.column ? high.y : low.x);
  const int boardLast = static_cast<int>(drag.column ? low.y : high.x);
  const int bandFirst = static_cast<int>(drag.column ? bandLow.x : bandHigh.y);
  const int bandLast = static_cast<int>(drag.column ? bandHigh.x : bandLow.y);
  const int length = drag.column ? held.height : held.width;

  int changedOutside = 0;
  int changedInside = 0;
  for (int across = bandFirst; across <= bandLast; ++across) {
    for (int at = 0; at < length; ++at) {
      const int px = drag.column ? across : at;
      const int py = drag.column ? at : across;
      if (Same(rest.At(px, py), held.At(px, py))) continue;
      // One pixel of leeway where the edge's position rounds.
      if (at < boardFirst - 1 || at > boardLast + 1) {
        ++changedOutside;
      } else {
        ++changedInside;
      }
    }
  }
  EXPECT_GT(changedInside, 1000) << "the line did not move";
  EXPECT_EQ(changedOutside, 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, BoardClipTest,
                         ::testing::Values(EdgeDrag{"RowRight", 6, 3, false, 0.45f},
                                           EdgeDrag{"RowLeft", 0, 0, false, -0.45f},
                                           EdgeDrag{"ColumnUp", 6, 6, true, 0.45f},
                                           EdgeDrag{"ColumnDown", 0, 0, true, -0.45f}),
                         [](const ::testing::TestParamInfo<EdgeDrag>& drag) {
                           return std::string(drag.param.name);
                         });

}  // namespace
}  // namespace vantrel::testing
