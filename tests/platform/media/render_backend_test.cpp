/*
 * Checks the drawing layer by its results: outline geometry is compared as numbers, and the SDL
 * backend's output is captured as a PNG, decoded and examined pixel by pixel. A drawing test makes
 * its own offscreen backend, begins a frame on black, draws, and captures before it ends the
 * frame, since the frame's counts are published only by EndFrame. The cache tests look at no
 * pixels but read the text renderer's counters, which build up over the frames of one backend, so
 * the order of draws inside a test matters. The last tests cover font size rounding, the headless
 * backend's bookkeeping, and clipped text against the same text drawn whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/media/headless_backend.h"
#include "platform/media/rounded_rect.h"
#include "platform/media/sdl_render_backend.h"
#include "png_reader.h"

namespace vantrel {
namespace {

using testing::DecodedImage;
using testing::DecodePng;

// Opaque colours with every channel at 0 or 255, so a fully covered pixel comes back exactly equal
// to its constant, while a blended edge pixel matches none of them.
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

// A failed creation is reported here with its error but still returns the empty pointer, because
// the fatal ASSERT macros work only in functions that return void. The caller must therefore
// assert the pointer before using it.
std::unique_ptr<SdlRenderBackend> Offscreen(int w, int h) {
  auto result = SdlRenderBackend::CreateOffscreen(w, h);
  EXPECT_TRUE(result.backend) << result.error;
  return std::move(result.backend);
}

DecodedImage Capture(RenderBackend& backend) {
  // An empty capture fails the test without stopping it, and then decodes to a 0 x 0 image.
  // Searches over such an image find nothing.
  const auto png = backend.CapturePng();
  EXPECT_FALSE(png.empty());
  return DecodePng(png);
}

// Columns [first, last] in which some pixel has colour c; -1, -1 when none.
// The first and last column (or row) that holds a pixel of colour `c`; -1 for none.
std::pair<int, int> LinesWith(const DecodedImage& image, Color c, bool columns) {
  // One loop serves both directions: `line` runs along the axis being searched and `k` across it,
  // so the two swap places in the call to At.
  const int lines = columns ? image.width : image.height;
  const int across = columns ? image.height : image.width;
  int first = -1;
  int last = -1;
  for (int line = 0; line < lines; ++line) {
    for (int k = 0; k < across; ++k) {
      if ((columns ? image.At(line, k) : image.At(k, line)) == c) {
        if (first < 0) first = line;
        last = line;
        // Leaves only the inner loop. One hit settles this line, but later lines must still be
        // visited so that `last` can move on to the final match.
        break;
      }
    }
  }
  return {first, last};
}

std::pair<int, int> ColumnsWith(const DecodedImage& image, Color c) {
  return LinesWith(image, c, true);
}
std::pair<int, int> RowsWith(const DecodedImage& image, Color c) {
  return LinesWith(image, c, false);
}

TEST(RoundedRectOutline, SquareCornersWithoutRadiusAndClampedRadius) {
  // The outline starts at the top right corner, and index 2 is the corner opposite. For x 10, y
  // 20, width 100 and height 50 these are (110, 20) and (10, 70).
  const auto corners = RoundedRectOutline({10, 20, 100, 50}, 0.0f, 0.0f);
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_FLOAT_EQ(corners[0].x, 110.0f);
  EXPECT_FLOAT_EQ(corners[0].y, 20.0f);
  EXPECT_FLOAT_EQ(corners[2].x, 10.0f);
  EXPECT_FLOAT_EQ(corners[2].y, 70.0f);

  // A radius larger than half the short side makes a stadium: no point leaves the rect.
  for (const PointF& p : RoundedRectOutline({0, 0, 100, 40}, 500.0f, 0.0f)) {
    // The radius of 500 has to come down to 20, half of the short side of 40. The small tolerance
    // only allows for float rounding on the arcs.
    EXPECT_GE(p.y, -1e-3f);
    EXPECT_LE(p.y, 40.0f + 1e-3f);
    EXPECT_GE(p.x, -1e-3f);
    EXPECT_LE(p.x, 100.0f + 1e-3f);
  }
}

TEST(RoundedRectOutline, RotatesAboutTheCentre) {
  // A 100 x 20 bar turned a quarter becomes 20 wide and 100 tall around the same centre.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  // The centre is (50, 50), so after the quarter turn the half length of 50 lies along y and the
  // half thickness of 10 along x, giving x 40..60 and y 0..100. The bounding box is enough to show
  // this, whichever point the outline starts from.
  for (const PointF& p : RoundedRectOutline({0, 40, 100, 20}, 5.0f, 90.0f)) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(minX, 40.0f, 1e-3f);
  EXPECT_NEAR(maxX, 60.0f, 1e-3f);
  EXPECT_NEAR(minY, 0.0f, 1e-3f);
  EXPECT_NEAR(maxY, 100.0f, 1e-3f);
}

TEST(FeatheredRoundedRect, RingsLieHalfTheFeatherEitherSideOfTheEdge) {
  // Square corners: the rings are the rectangle grown and shrunk by half a pixel each way.
  const FeatheredOutline square = FeatheredRoundedRect({10, 20, 100, 50}, 0.0f, 0.0f, 1.0f);
  ASSERT_EQ(square.inner.size(), 4u);
  ASSERT_EQ(square.outer.size(), 4u);
  // A feather of 1 puts each ring 0.5 from the edge. The top right corner (110, 20) moves to
  // (110.5, 19.5) on the outer ring and to (109.5, 20.5) on the inner one.
  EXPECT_NEAR(square.outer[0].x, 110.5f, 1e-3f);
  EXPECT_NEAR(square.outer[0].y, 19.5f, 1e-3f);
  EXPECT_NEAR(square.inner[0].x, 109.5f, 1e-3f);
  EXPECT_NEAR(square.inner[0].y, 20.5f, 1e-3f);

  // Round corners, turned: every point stays on its side's offset of the shape, which for a
  // pill of radius 20 is the distance to the segment between the two arc centres.
  const RectF pill{0, 0, 140, 40};
  // With radius 20 and a feather of 2 the rings should lie at 20 - 1 = 19 and 20 + 1 = 21 from the
  // spine.
  const FeatheredOutline round = FeatheredRoundedRect(pill, 20.0f, 35.0f, 2.0f);
  const float angle = 35.0f * 3.14159265f / 180.0f;
  const auto distanceToSpine = [&](PointF p) {
    // Back into the pill's own frame, centred on (0, 0).
    const float dx = p.x - 70.0f;
    const float dy = p.y - 20.0f;
    // The inverse rotation undoes the 35 degree turn, so the spine becomes a level segment. It
    // ends at x = -50 and 50, which is the half width of 70 less the radius of 20.
    const float lx = dx * std::cos(angle) + dy * std::sin(angle);
    const float ly = -dx * std::sin(angle) + dy * std::cos(angle);
    const float along = std::clamp(lx, -50.0f, 50.0f);
    return std::hypot(lx - along, ly);
  };
  // The rings are walked with one index below, so they must have equally many points.
  ASSERT_EQ(round.inner.size(), round.outer.size());
  for (std::size_t i = 0; i < round.inner.size(); ++i) {
    EXPECT_NEAR(distanceToSpine(round.inner[i]), 19.0f, 0.05f) << i;
    EXPECT_NEAR(distanceToSpine(round.outer[i]), 21.0f, 0.05f) << i;
  }

  // Thinner than the feather: the inner ring collapses onto the centre line, never past it.
  const FeatheredOutline thin = FeatheredRoundedRect({0, 0, 50, 0.5f}, 0.0f, 0.0f, 1.0f);
  // Half the feather is 0.5, but the bar's centre line is only 0.25 from either edge. Without the
  // limit the inner points would cross over and turn the ring inside out.
  for (const PointF& p : thin.inner) EXPECT_NEAR(p.y, 0.25f, 1e-3f);
}

TEST(SdlRenderBackend, ATurnedRectHasASoftEdgeAndAFullInside) {
  auto backend = Offscreen(200, 200);
  ASSERT_TRUE(backend);
  backend->BeginFrame(kBlack);
  backend->FillRoundedRect({40, 70, 120, 60}, 12.0f, 30.0f, kRed);
  const DecodedImage image = Capture(*backend);
  backend->EndFrame();
  int full = 0;
  int partial = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Color c = image.At(x, y);
      EXPECT_EQ(c.g, 0);
      EXPECT_EQ(c.b, 0);
      // A pure red shape on black changes only the red channel, so red is the pixel's coverage:
      // 255 is the inside, and anything between 0 and 255 is the soft edge.
      if (c.r == 255) ++full;
      if (c.r > 0 && c.r < 255) ++partial;
    }
  }
  EXPECT_EQ(image.At(100, 100), kRed);
  EXPECT_EQ(image.At(5, 5), kBlack);
  // The shape's area (7076 px) less half a pixel along its edge (some 340 px long) in full
  // colour, and about one pixel along the edge in between: a hard edge has none.
  EXPECT_NEAR(full, 7076 - 170, 100);
  // The bounds lie on both sides of the expected 340 or so. Too few means a hard edge, too many a
  // blur wider than a pixel.
  EXPECT_GT(partial, 200);
  EXPECT_LT(partial, 450);
}

TEST(SdlRenderBackend, RoundedRectFillsInsideAndCutsCorners) {
  auto backend = Offscreen(200, 200);
  ASSERT_TRUE(backend);
  backend->BeginFrame(kBlack);
  backend->FillRoundedRect({50, 50, 100, 100}, 30.0f, 0.0f, kRed);
  const DecodedImage image = Capture(*backend);
  backend->EndFrame();
  ASSERT_EQ(image.width, 200);
  ASSERT_EQ(image.height, 200);
  EXPECT_EQ(image.At(100, 100), kRed);  // centre
  EXPECT_EQ(image.At(52, 100), kRed);   // middle of the left edge
  EXPECT_EQ(image.At(100, 147), kRed);  // middle of the bottom edge
  // The corner's arc is centred on (80, 80) with radius 30. The middle of this pixel is about 37.5
  // away from that centre, so it is inside the rectangle but outside the arc.
  EXPECT_EQ(image.At(53, 53), kBlack);  // cut away by the corner radius
  EXPECT_EQ(image.At(146, 146), kBlack);
  EXPECT_EQ(image.At(40, 100), kBlack);  // outside
  EXPECT_EQ(backend->GetFrameStats().rects, 1);
}

TEST(SdlRenderBackend, RotatedRectCoversTheTurnedArea) {
  auto backend = Offscreen(200, 200);
  ASSERT_TRUE(backend);
  backend->BeginFrame(kBlack);
  // Around its centre (100, 100) the 160 x 20 bar turns to cover x 90..110 and y 20..180. The two
  // points checked are each covered by only one of the two positions.
  backend->FillRoundedRect({20, 90, 160, 20}, 4.0f, 90.0f, kGreen);
  const DecodedImage image = Capture(*backend);
  EXPECT_EQ(image.At(100, 30), kGreen);  // up the turned bar
  EXPECT_EQ(image.At(30, 100), kBlack);  // where the unturned bar would be
}

TEST(SdlRenderBackend, DrawingStaysInsideTheClipUntilItIsLiftedOrTheFrameEnds) {
  auto backend = Offscreen(200, 200);
  ASSERT_TRUE(backend);
  const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
  const TextureId texture = backend->CreateTexture(white, 4, 4);
  backend->BeginFrame(kBlack);
  // Edges on half pixels round to whole ones: columns 50..99, rows 20..179.
  backend->SetClipRect(RectF{49.6f, 20.4f, 50.0f, 159.6f});
  // Both shapes reach beyond the clip on the left and right, red also above it and blue also below
  // it. The four edges found are therefore the clip's own, except row 99 to 100, where the shapes
  // meet.
  backend->FillRoundedRect({0, 0, 200, 100}, 0.0f, 0.0f, kRed);
  backend->DrawTexture(texture, {0, 100, 200, 100}, 0.0f, kBlue);
  DecodedImage image = Capture(*backend);
  EXPECT_EQ(ColumnsWith(image, kRed), std::make_pair(50, 99));
  EXPECT_EQ(RowsWith(image, kRed), std::make_pair(20, 99));
  EXPECT_EQ(ColumnsWith(image, kBlue), std::make_pair(50, 99));
  EXPECT_EQ(RowsWith(image, kBlue), std::make_pair(100, 179));

  backend->SetClipRect(std::nullopt);
  backend->FillRoundedRect({0, 190, 200, 10}, 0.0f, 0.0f, kGreen);
  image = Capture(*backend);
  EXPECT_EQ(ColumnsWith(image, kGreen), std::make_pair(0, 199));
  backend->EndFrame();

  // A new frame starts unclipped.
  backend->SetClipRect(RectF{0, 0, 10, 10});
  // The clip was set after the previous frame had ended. It must not outlive this EndFrame and the
  // BeginFrame after it, or the green would stop at column 9 instead of reaching 199.
  backend->EndFrame();
  backend->BeginFrame(kBlack);
  backend->FillRoundedRect({0, 0, 200, 200}, 0.0f, 0.0f, kGreen);
  image = Capture(*backend);
  EXPECT_EQ(ColumnsWith(image, kGreen), std::make_pair(0, 199));
  backend->EndFrame();
}

TEST(SdlRenderBackend, TextureDrawsWithTint) {
  auto backend = Offscreen(64, 64);
  ASSERT_TRUE(backend);
  // Four bytes for each of 4 x 4 pixels makes 64. Claiming 5 x 4 for the same data would need 80,
  // and that mismatch must be refused rather than read past the end.
  const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
  const TextureId id = backend->CreateTexture(white, 4, 4);
  ASSERT_NE(id, kNoTexture);
  EXPECT_EQ(backend->CreateTexture(white, 5, 4), kNoTexture);  // wrong byte count
  backend->BeginFrame(kBlack);
  backend->DrawTexture(id, {16, 16, 32, 32}, 0.0f, kBlue);
  DecodedImage image = Capture(*backend);
  EXPECT_EQ(image.At(32, 32), kBlue);
  EXPECT_EQ(image.At(8, 8), kBlack);

  backend->DestroyTexture(id);
  // A new frame clears the blue of the first draw, so a black centre can only mean that the second
  // draw did nothing.
  backend->BeginFrame(kBlack);
  backend->DrawTexture(id, {16, 16, 32, 32}, 0.0f, kBlue);  // a freed id draws nothing
  image = Capture(*backend);
  EXPECT_EQ(image.At(32, 32), kBlack);
}

TEST(SdlRenderBackend, TextDrawsFaceOutlineAndUnderlayColours) {
  auto backend = Offscreen(400, 200);
  ASSERT_TRUE(backend);
  ASSERT_TRUE(backend->HasFont());
  TextStyle style;
  style.pixelSize = 96.0f;
  style.bold = true;
  style.face = kGreen;
  backend->BeginFrame(kBlack);
  backend->DrawText("88", {0, 0, 400, 200}, 0.0f, style);
  DecodedImage image = Capture(*backend);
  // Count matches exact colours only and leaves out the blended glyph edges. The limits are
  // therefore loose lower bounds that show a layer is present, not measurements of its area.
  EXPECT_GT(image.Count(kGreen), 500);
  EXPECT_EQ(image.Count(kRed), 0);
  EXPECT_EQ(backend->GetFrameStats().texts, 0);  // counts appear when the frame ends
  backend->EndFrame();
  EXPECT_EQ(backend->GetFrameStats().texts, 1);

  style.outline = kRed;
  style.outlineWidth = 6.0f;
  style.underlay = kBlue;
  // The shift of 12 is twice the outline width, so part of the underlay shows beyond the outline
  // and can be counted.
  style.underlayOffset = {12.0f, 12.0f};
  backend->BeginFrame(kBlack);
  backend->DrawText("88", {0, 0, 400, 200}, 0.0f, style);
  image = Capture(*backend);
  EXPECT_GT(image.Count(kGreen), 500);
  EXPECT_GT(image.Count(kRed), 300);
  EXPECT_GT(image.Count(kBlue), 100);
}

TEST(SdlRenderBackend, TextAlignsInsideTheBox) {
  auto backend = Offscreen(400, 100);
  ASSERT_TRUE(backend);
  TextStyle style;
  style.pixelSize = 40.0f;
  style.face = kGreen;
  // Box spans x 100..300; gaps are the empty columns left and right of the ink in it.
  struct Case {
    HorizontalAlign align;
    int maxLeftGap, minLeftGap, maxRightGap, minRightGap;
  };
  // The numbers follow the order of the fields, with the maximum before the minimum on each side.
  // Left, for instance, allows a gap of 0..4 on the left and 60..200 on the right.
  const Case cases[] = {{HorizontalAlign::Left, 4, 0, 200, 60},
                        {HorizontalAlign::Right, 200, 60, 4, 0},
                        {HorizontalAlign::Center, 70, 30, 70, 30}};
  for (const Case& c : cases) {
    style.horizontal = c.align;
    backend->BeginFrame(kBlack);
    backend->DrawText("Score", {100, 0, 200, 100}, 0.0f, style);
    const auto [first, last] = ColumnsWith(Capture(*backend), kGreen);
    // Columns 100 and 299 are the first and last inside the box, so ink touching a side gives a
    // gap of 0. If nothing was drawn, the -1 from the search gives a left gap of -101, which fails
    // the minimum.
    const int leftGap = first - 100;
    const int rightGap = 299 - last;
    EXPECT_GE(leftGap, c.minLeftGap) << static_cast<int>(c.align);
    EXPECT_LE(leftGap, c.maxLeftGap) << static_cast<int>(c.align);
    EXPECT_GE(rightGap, c.minRightGap) << static_cast<int>(c.align);
    EXPECT_LE(rightGap, c.maxRightGap) << static_cast<int>(c.align);
    if (c.align == HorizontalAlign::Center) {
      EXPECT_NEAR(leftGap, rightGap, 4);
    }
  }
}

TEST(SdlRenderBackend, TextAlignsVerticallyInsideTheBox) {
  auto backend = Offscreen(200, 300);
  ASSERT_TRUE(backend);
  TextStyle style;
  style.pixelSize = 40.0f;
  style.face = kGreen;
  // Box spans y 50..250; the gaps are the empty rows above and below the ink in it.
  auto gaps = [&](VerticalAlign align) {
    style.vertical = align;
    backend->BeginFrame(kBlack);
    backend->DrawText("Sky", {0, 50, 200, 200}, 0.0f, style);
    const auto [first, last] = RowsWith(Capture(*backend), kGreen);
    return std::pair<int, int>{first - 50, 249 - last};
  };
  // The gaps are compared with each other instead of with fixed rows, so the test does not depend
  // on where exactly the font puts its ink within a line.
  const auto [topOfTop, bottomOfTop] = gaps(VerticalAlign::Top);
  EXPECT_GE(topOfTop, 0);
  EXPECT_LT(topOfTop, bottomOfTop - 100);
  const auto [topOfBottom, bottomOfBottom] = gaps(VerticalAlign::Bottom);
  EXPECT_GE(bottomOfBottom, 0);
  EXPECT_LT(bottomOfBottom, topOfBottom - 100);
  const auto [topOfMiddle, bottomOfMiddle] = gaps(VerticalAlign::Middle);
  EXPECT_NEAR(topOfMiddle, bottomOfMiddle, 12);
}

TEST(SdlRenderBackend, MultiLineTextIsTallerAndMeasured) {
  auto backend = Offscreen(100, 100);
  ASSERT_TRUE(backend);
  TextStyle style;
  style.pixelSize = 30.0f;
  const SizeF one = backend->MeasureText("Score:", style);
  const SizeF two = backend->MeasureText("Score: \n120", style);
  EXPECT_GT(one.w, 30.0f);
  EXPECT_NEAR(two.h, 2.0f * one.h, 1.0f);
  // The width is that of the widest line, and the space before the line break counts towards it,
  // as the comparison with "Score: " shows.
  EXPECT_NEAR(two.w, backend->MeasureText("Score: ", style).w, 0.5f);
}

TEST(SdlRenderBackend, WrappedTextStaysInsideItsBoxOnMoreLines) {
  auto backend = Offscreen(400, 400);
  ASSERT_TRUE(backend);
  TextStyle style;
  style.pixelSize = 32.0f;
  style.face = kGreen;
  style.horizontal = HorizontalAlign::Left;
  const std::string text = "Digits that go beyond the playing field will appear on the other side.";
  const RectF box{0, 0, 200, 400};
  backend->BeginFrame(kBlack);
  backend->DrawText(text, box, 0.0f, style);
  DecodedImage image = Capture(*backend);
  // The image is twice as wide as the box, so unwrapped text has room to run past column 200 and
  // be seen there. Left alignment makes it overflow on that side only.
  EXPECT_GT(ColumnsWith(image, kGreen).second, 200);
  const auto oneLine = RowsWith(image, kGreen);

  style.wrap = true;
  backend->BeginFrame(kBlack);
  backend->DrawText(text, box, 0.0f, style);
  image = Capture(*backend);
  EXPECT_LT(ColumnsWith(image, kGreen).second, 200);
  const auto wrapped = RowsWith(image, kGreen);
  // The unwrapped draw supplies the ink height of a single line, so no line height has to be
  // written down here.
  EXPECT_GT(wrapped.second - wrapped.first, 3 * (oneLine.second - oneLine.first));
}

TEST(SdlRenderBackend, AWrappedTextIsBrokenOnceAndDrawsTheSameFromTheKeptBreaks) {
  auto backend = Offscreen(400, 400);
  ASSERT_TRUE(backend);
  TextStyle style;
  style.pixelSize = 32.0f;
  style.face = kGreen;
  style.wrap = true;
  const std::string text = "Digits that go beyond the playing field will appear on the other side.";
  const auto draw = [&](std::string_view utf8, float width) {
    backend->BeginFrame(kBlack);
    backend->DrawText(utf8, {0, 0, width, 400}, 0.0f, style);
    return Capture(*backend).rgba;
  };
  // The count is read before the first draw and the later checks are relative to it, so only the
  // breaks made by this test matter.
  const std::size_t before = backend->Text().WrappedTextCount();
  const std::vector<std::uint8_t> first = draw(text, 200.0f);
  EXPECT_EQ(backend->Text().WrappedTextCount(), before + 1);
  // The same text in another place of memory: the kept breaks are laid over it.
  const std::string copy = "  " + text;
  EXPECT_EQ(draw(std::string_view(copy).substr(2), 200.0f), first);
  EXPECT_EQ(backend->Text().WrappedTextCount(), before + 1);
  // Another width breaks anew.
  EXPECT_NE(draw(text, 300.0f), first);
  EXPECT_EQ(backend->Text().WrappedTextCount(), before + 2);
}

TEST(SdlRenderBackend, TheFontHasTheTypographicApostrophe) {
  auto backend = Offscreen(10, 10);
  ASSERT_TRUE(backend);
  // The line break has no glyph of its own and must not be reported as missing, nor may the plain
  // quotes or the apostrophe.
  EXPECT_TRUE(backend->Text().MissingGlyphs("don\u2019t \"Give Up\"\n3x3").empty());
  // A code point no font of ours draws is reported.
  EXPECT_EQ(backend->Text().MissingGlyphs("a\U0010FFFD"), (std::vector<char32_t>{U'\U0010FFFD'}));
}

TEST(SdlRenderBackend, LineCacheStaysBounded) {
  auto backend = Offscreen(64, 64);
  ASSERT_TRUE(backend);
  TextStyle style;
  style.pixelSize = 8.0f;
  backend->BeginFrame(kBlack);
  // Every number is a new text, 40 more than the cache may hold, and all of them fall in one
  // frame. The limit on the number of lines thus holds even against lines of the current frame,
  // unlike the byte budget, which lets recent lines exceed it.
  for (std::size_t i = 0; i < TextRenderer::kLineCacheCapacity + 40; ++i) {
    backend->DrawText(std::to_string(i), {0, 0, 64, 64}, 0.0f, style);
  }
  EXPECT_EQ(backend->Text().CachedLineCount(), TextRenderer::kLineCacheCapacity);
  // A colour change draws a picture of its own; the cache keeps to its bound.
  style.face = kRed;
  // This is the last number the loop drew, now in red. The colour makes it a different entry, so
  // an older one has to leave for the count to stay the same.
  backend->DrawText(std::to_string(TextRenderer::kLineCacheCapacity + 39), {0, 0, 64, 64}, 0.0f,
                    style);
  EXPECT_EQ(backend->Text().CachedLineCount(), TextRenderer::kLineCacheCapacity);
}

TEST(SdlRenderBackend, AnUprightLineIsOnePictureInItsColoursATurnedOneIsTinted) {
  auto backend = Offscreen(200, 100);
  ASSERT_TRUE(backend);
  TextStyle style;
  style.pixelSize = 30.0f;
  style.face = kGreen;
  style.outline = kRed;
  style.outlineWidth = 3.0f;
  backend->BeginFrame(kBlack);
  backend->DrawText("7", {0, 0, 200, 100}, 0.0f, style);
  backend->DrawText("7", {0, 0, 200, 100}, 0.0f, style);
  // The outline and the face share one entry, and the second draw reuses it.
  EXPECT_EQ(backend->Text().CachedLineCount(), 1u);
  style.face = kBlue;
  backend->DrawText("7", {0, 0, 200, 100}, 0.0f, style);
  EXPECT_EQ(backend->Text().CachedLineCount(), 2u);
  // Turned, the white line serves every colour.
  backend->DrawText("7", {0, 0, 200, 100}, 10.0f, style);
  style.face = kGreen;
  backend->DrawText("7", {0, 0, 200, 100}, 10.0f, style);
  // The three entries are the upright green picture, the upright blue one and a single white one
  // that both turned draws tint.
  EXPECT_EQ(backend->Text().CachedLineCount(), 3u);
  const DecodedImage image = Capture(*backend);
  EXPECT_GT(image.Count(kGreen), 20);
  EXPECT_GT(image.Count(kRed), 20);
}

TEST(SdlRenderBackend, LineCacheKeepsItsPixelsWithinItsBudget) {
  auto backend = Offscreen(64, 64);
  ASSERT_TRUE(backend);
  TextStyle style;
  style.pixelSize = 120.0f;
  style.outline = kBlack;
  style.outlineWidth = 4.0f;
  std::size_t largest = 0;
  // A new line a frame, as a label that counts up.
  for (int i = 0; i < 200; ++i) {
    backend->BeginFrame(kBlack);
    backend->DrawText("Line " + std::to_string(i), {0, 0, 64, 64}, 0.0f, style);
    backend->EndFrame();
    // The peak is kept, not just the final value, so going over the budget in any one frame is
    // noticed.
    largest = std::max(largest, backend->Text().CachedLineBytes());
  }
  EXPECT_LE(largest, TextRenderer::kLineCacheBytes);
  // More than one line must survive, or the cache would keep nothing but the current line. Fewer
  // than 200 shows that old lines really were dropped.
  EXPECT_GT(backend->Text().CachedLineCount(), 1u);
  EXPECT_LT(backend->Text().CachedLineCount(), 200u);
}

TEST(SdlRenderBackend, LinesOfTheLastTwoFramesStayOverTheBudgetAndGoWhenNotDrawnAgain) {
  auto backend = Offscreen(64, 64);
  ASSERT_TRUE(backend);
  TextRenderer& text = backend->Text();
  TextStyle style;
  style.pixelSize = 120.0f;
  style.outline = kBlack;
  style.outlineWidth = 4.0f;
  const auto drawFrame = [&](const std::vector<std::string>& lines) {
    backend->BeginFrame(kBlack);
    for (const std::string& line : lines) backend->DrawText(line, {0, 0, 64, 64}, 0.0f, style);
    backend->EndFrame();
  };
  std::vector<std::string> screen;
  for (int i = 0; i < 12; ++i) screen.push_back("Label " + std::to_string(i));
  drawFrame(screen);
  // The rest of the test means something only if these twelve labels exceed the budget together.
  // All of them must stay nevertheless, because the current frame drew them.
  ASSERT_GT(text.CachedLineBytes(), TextRenderer::kLineCacheBytes);
  EXPECT_EQ(text.CachedLineCount(), screen.size());
  EXPECT_EQ(text.RenderedLineCount(), screen.size());

  // The next frame changes one line first, as a clock does: only that one is rendered.
  std::vector<std::string> next = screen;
  // Coming first, the new line asks for room before any label has been drawn in this frame. Only
  // their use in the previous frame protects the labels; without that all twelve would be rendered
  // again.
  next.insert(next.begin(), "Clock 1");
  drawFrame(next);
  EXPECT_EQ(text.RenderedLineCount(), screen.size() + 1);
  drawFrame(next);
  EXPECT_EQ(text.RenderedLineCount(), screen.size() + 1);

  // Lines no frame drew for two frames go as soon as a new line needs the room.
  drawFrame({"Clock 1"});
  drawFrame({"Clock 1"});
  // Being old is not enough to be dropped: the twelve labels are still there beside the clock,
  // because no new line has asked for room yet.
  EXPECT_EQ(text.CachedLineCount(), screen.size() + 1);
  drawFrame({"Clock 2"});
  EXPECT_LE(text.CachedLineBytes(), TextRenderer::kLineCacheBytes);
  EXPECT_LT(text.CachedLineCount(), screen.size());
}

TEST(SdlRenderBackend, AnUprightLineKeepsOnlyItsInkedPixels) {
  auto backend = Offscreen(400, 200);
  ASSERT_TRUE(backend);
  TextStyle style;
  style.pixelSize = 120.0f;
  style.outline = kBlack;
  style.outlineWidth = 4.0f;
  backend->BeginFrame(kBlack);
  backend->DrawText("Tame", {0, 0, 400, 200}, 0.0f, style);
  // The measured box at four bytes a pixel is what an untrimmed picture would need. The cache
  // holds only this one line so far, so its byte count can be compared directly.
  const SizeF box = backend->MeasureText("Tame", style);
  // The room above the capitals and below the baseline holds no ink.
  EXPECT_LT(static_cast<float>(backend->Text().CachedLineBytes()), 0.8f * box.w * box.h * 4.0f);
  // An empty picture is kept too, and draws nothing.
  backend->DrawText("   ", {0, 0, 400, 200}, 0.0f, style);
  backend->DrawText("   ", {0, 0, 400, 200}, 0.0f, style);
  // One render for "Tame" and one for the blanks. If the empty picture were not kept, the second
  // blank draw would make it three.
  EXPECT_EQ(backend->Text().RenderedLineCount(), 2u);
}

TEST(SdlRenderBackend, AGrowingOrFadingLabelLeavesItsLastPictureBehindOverTheBudget) {
  auto backend = Offscreen(64, 64);
  ASSERT_TRUE(backend);
  TextRenderer& text = backend->Text();
  TextStyle style;
  style.outline = kBlack;
  const auto drawFrame = [&] {
    backend->BeginFrame(kBlack);
    backend->DrawText("Growing label", {0, 0, 64, 64}, 0.0f, style);
    backend->EndFrame();
  };
  // One picture of it is over the budget alone.
  for (float size = 300.0f; size <= 320.0f; size += 4.0f) {
    style.pixelSize = size;
    style.outlineWidth = size / 30.0f;
    drawFrame();
    ASSERT_GT(text.CachedLineBytes(), TextRenderer::kLineCacheBytes);
    // The previous frame drew the old size, which would otherwise let it stay over the budget. A
    // picture replaced by another size of the same label must go at once, or an animation would
    // hold several of these large pictures.
    EXPECT_EQ(text.CachedLineCount(), 1u) << "at " << size << " px";
  }
  // So does a fading one.
  for (int alpha = 250; alpha > 200; alpha -= 10) {
    style.face.a = static_cast<std::uint8_t>(alpha);
    drawFrame();
    EXPECT_EQ(text.CachedLineCount(), 1u) << "at alpha " << alpha;
  }
  // A label at rest keeps its picture over the budget.
  for (int frame = 0; frame < 3; ++frame) drawFrame();
  // Six sizes from 300 to 320 and five alphas from 250 down to 210 make eleven renders. The three
  // frames at rest add none.
  EXPECT_EQ(text.RenderedLineCount(), 11u);
}

TEST(SdlRenderBackend, AScaledCopyOfALineCountsInTheBudget) {
  auto backend = Offscreen(64, 64);
  ASSERT_TRUE(backend);
  TextStyle style;
  // Above the largest size fonts open at, the picture is scaled once more as it is drawn.
  style.pixelSize = 512.0f;
  backend->BeginFrame(kBlack);
  backend->DrawText("8", {0, 0, 64, 64}, 0.0f, style);
  const std::size_t unscaled = backend->Text().CachedLineBytes();
  style.pixelSize = 1024.0f;
  backend->DrawText("8", {0, 0, 64, 64}, 0.0f, style);
  // Fonts open at 512 at most, so 1024 needs a copy twice as wide and twice as high, about four
  // times the bytes. Counting only the unscaled pictures would stay well below that.
  EXPECT_GT(backend->Text().CachedLineBytes(), 4 * unscaled);
}

TEST(SdlRenderBackend, CornerDiscsOfAGrowingRectangleStayWithinTheirBudget) {
  auto backend = Offscreen(400, 400);
  ASSERT_TRUE(backend);
  // A disc is a square picture with sides of twice the radius at four bytes a pixel: radius 40
  // gives 80 x 80 x 4 = 25600 bytes.
  const auto discBytes = [](int radius) { return std::size_t(2 * radius) * (2 * radius) * 4; };
  for (int radius = 40; radius < 200; radius += 4) {
    backend->BeginFrame(kBlack);
    backend->FillRoundedRect({0, 0, 400, 400}, static_cast<float>(radius), 0.0f, kRed);
    backend->EndFrame();
    // The discs of this frame and the one before may come on top of the budget. Anything older
    // must have been dropped, or the total would keep growing with the radius.
    EXPECT_LE(backend->CachedDiscBytes(),
              SdlRenderBackend::kDiscCacheBytes + discBytes(radius) + discBytes(radius - 4))
        << "radius " << radius;
  }
  // A rectangle at rest draws from its disc.
  backend->BeginFrame(kBlack);
  backend->FillRoundedRect({0, 0, 400, 400}, 196.0f, 0.0f, kRed);
  backend->EndFrame();
  // The loop ended at radius 196, so this frame repeats it and the disc must still be held.
  EXPECT_GE(backend->CachedDiscBytes(), discBytes(196));
}

TEST(SdlRenderBackend, TwoFacesAWeightDrawEveryOutlineWidthAsAFaceOfItsOwnWould) {
  TextStyle style;
  style.pixelSize = 60.0f;
  style.face = kGreen;
  style.outline = kRed;
  const auto draw = [&](SdlRenderBackend& backend, float width) {
    style.outlineWidth = width;
    backend.BeginFrame(kBlack);
    backend.DrawText("A7", {0, 0, 200, 100}, 0.0f, style);
    DecodedImage image = Capture(backend);
    backend.EndFrame();
    return image;
  };
  auto shared = Offscreen(200, 100);
  ASSERT_TRUE(shared);
  for (const bool bold : {false, true}) {
    style.bold = bold;
    // The widths go up and then down again, so a width left over from the draw before would show
    // in the comparison with the fresh backend, which has drawn nothing else.
    for (const float width : {1.0f, 6.0f, 3.0f}) {
      const DecodedImage image = draw(*shared, width);
      auto fresh = Offscreen(200, 100);
      ASSERT_TRUE(fresh);
      const DecodedImage alone = draw(*fresh, width);
      // Two pictures without an outline could also be equal, so the outline is checked for first.
      EXPECT_GT(image.Count(kRed), 50) << width;
      EXPECT_TRUE(image.rgba == alone.rgba) << "bold " << bold << ", width " << width;
    }
  }
  // Two weights with two faces each. The three outline widths must not add any, which is the point
  // of sharing a face between them.
  EXPECT_EQ(shared->Text().OpenFaceCount(), 4u);
}

TEST(QuantizedFontSize, ExactWhenSmallStepsWhenLarge) {
  // Fractions are dropped, so 100.9 gives 100, and a size below one becomes 1. Just above 100 the
  // odd sizes go up to the next even one, and very large sizes end at 512. Fewer distinct sizes
  // mean fewer fonts to open while a text grows.
  EXPECT_EQ(QuantizedFontSize(12.4f), 12);
  EXPECT_EQ(QuantizedFontSize(0.2f), 1);
  EXPECT_EQ(QuantizedFontSize(100.9f), 100);
  EXPECT_EQ(QuantizedFontSize(101.0f), 102);
  EXPECT_EQ(QuantizedFontSize(103.0f), 104);
  EXPECT_EQ(QuantizedFontSize(5000.0f), 512);
}

TEST(HeadlessBackend, CountsDrawsTracksTexturesAndCannotCapture) {
  HeadlessBackend backend({720, 1280});
  EXPECT_EQ(backend.GetOutputSize().width, 720);
  const std::vector<std::uint8_t> pixels(2 * 2 * 4, 255);
  const TextureId id = backend.CreateTexture(pixels, 2, 2);
  ASSERT_NE(id, kNoTexture);
  EXPECT_EQ(backend.CreateTexture(pixels, 3, 3), kNoTexture);
  backend.BeginFrame(kBlack);
  backend.FillRoundedRect({0, 0, 10, 10}, 2.0f, 0.0f, kRed);
  backend.DrawTexture(id, {0, 0, 10, 10}, 0.0f, kRed);
  backend.DrawText("7", {0, 0, 10, 10}, 0.0f, TextStyle{});
  // An empty text is not counted, and neither is the texture drawn after it was destroyed, so each
  // total below is 1 although texts and textures are each drawn twice.
  backend.DrawText("", {0, 0, 10, 10}, 0.0f, TextStyle{});
  backend.DestroyTexture(id);
  backend.DrawTexture(id, {0, 0, 10, 10}, 0.0f, kRed);
  EXPECT_TRUE(backend.CapturePng().empty());
  backend.EndFrame();
  const FrameStats stats = backend.GetFrameStats();
  EXPECT_EQ(stats.rects, 1);
  EXPECT_EQ(stats.textures, 1);
  EXPECT_EQ(stats.texts, 1);
  EXPECT_FALSE(backend.HasTexture(id));
  const SizeF size = backend.MeasureText("ab\ncd", TextStyle{});
  EXPECT_GT(size.h, backend.MeasureText("ab", TextStyle{}).h);
}

// Partial redraws clip a text that reaches out of the changed part: inside the clip, it must
// be the same pixels as the text drawn whole, at a size it is scaled to as at its own.
TEST(SdlRenderBackend, AClipCutsAnUprightTextExactlyWhereItCutsTheWhole) {
  auto whole = Offscreen(300, 120);
  auto cut = Offscreen(300, 120);
  ASSERT_TRUE(whole && cut);
  // Without a font both backends would draw nothing and every comparison would pass without
  // testing anything.
  if (!whole->HasFont()) GTEST_SKIP() << "no font";
  EXPECT_TRUE(whole->ClipCutsTextExactly(0.0f));
  std::vector<RectF> clips;
  for (int i = 0; i < 12; ++i) {
    // The clips step diagonally across the image, the last at (260, 80), and all of them fit
    // within 300 x 120. Their edges are whole pixels, so no rounding blurs which pixels belong to
    // the clip.
    clips.push_back({static_cast<float>(7 + 23 * i), static_cast<float>(3 + 7 * i), 31, 37});
  }
  // The fractional steps matter: fonts open at whole sizes, so 19.1 is drawn from a font of size
  // 19 and scaled, and scaling is where a cut text could sample differently from a whole one.
  for (float pixelSize = 19.1f; pixelSize < 60.0f; pixelSize += 0.7f) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.bold = true;
    style.outline = {20, 40, 160, 255};
    style.outlineWidth = 0.12f * pixelSize;
    style.underlay = {0, 0, 0, 200};
    style.underlayOffset = {2.0f, 3.0f};
    const RectF box{10, 10, 280, 100};
    whole->BeginFrame(kBlack);
    whole->DrawText("Vantrel 123", box, 0.0f, style);
    // The whole text is captured once for each size and serves as the reference for all twelve
    // clips.
    const DecodedImage all = Capture(*whole);
    whole->EndFrame();
    for (const RectF& clip : clips) {
      cut->BeginFrame(kBlack);
      cut->SetClipRect(clip);
      cut->DrawText("Vantrel 123", box, 0.0f, style);
      const DecodedImage part = Capture(*cut);
      cut->EndFrame();
      int differing = 0;
      // Only pixels inside the clip are compared, since outside it the cut image stays black. They
      // are counted first, so a mismatch gives one failure for the clip instead of one for each
      // pixel.
      for (int y = static_cast<int>(clip.y); y < static_cast<int>(clip.y + clip.h); ++y) {
        for (int x = static_cast<int>(clip.x); x < static_cast<int>(clip.x + clip.w); ++x) {
          if (!(all.At(x, y) == part.At(x, y))) ++differing;
        }
      }
      EXPECT_EQ(differing, 0) << "size " << pixelSize << " clip at " << clip.x << "," << clip.y;
    }
  }
}

}  // namespace
}  // namespace vantrel
