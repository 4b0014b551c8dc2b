#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "png_reader.h"

namespace vantrel {
namespace {

testing::DecodedImage ReadIcon(int size) {
  const std::string folder = std::to_string(size) + "x" + std::to_string(size);
  std::ifstream in(
      std::string(VANTREL_ICON_DIR) + "/" + folder + "/apps/" + VANTREL_APP_ID + ".png",
      std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  return testing::DecodePng(bytes);
}

std::vector<int> IconSizes() {
  std::istringstream list(VANTREL_ICON_SIZES);
  std::vector<int> sizes;
  for (int size = 0; list >> size;) sizes.push_back(size);
  return sizes;
}

// Every icon the build drew: square at its size, transparent in the corners outside the
// rounded ground, opaque inside, with smoothed (partly transparent) edges.
TEST(Icons, EverySizeIsASquareOnATransparentGroundWithSmoothEdges) {
  const std::vector<int> sizes = IconSizes();
  ASSERT_FALSE(sizes.empty());
  for (const int size : sizes) {
    SCOPED_TRACE(size);
    const testing::DecodedImage image = ReadIcon(size);
    ASSERT_EQ(image.width, size);
    ASSERT_EQ(image.height, size);
    for (const auto& [x, y] :
         {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
      EXPECT_EQ(image.At(x, y).a, 0) << x << "," << y;
    }
    EXPECT_EQ(image.At(size / 2, size / 2).a, 255);
    int partlyCovered = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const auto alpha = image.At(x, y).a;
        if (alpha > 0 && alpha < 255) ++partlyCovered;
      }
    }
    EXPECT_GT(partlyCovered, 4);
  }
}

// The tiles show their digits where a digit can be read: the white face of the digits appears
// in the large icons only.
TEST(Icons, LargeSizesShowTheDigitsSmallOnesTheirColours) {
  for (const int size : IconSizes()) {
    SCOPED_TRACE(size);
    const testing::DecodedImage image = ReadIcon(size);
    int white = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const Color c = image.At(x, y);
        if (c.a == 255 && c.r > 240 && c.g > 240 && c.b > 240) ++white;
      }
    }
    if (size >= 48) {
      EXPECT_GT(white, size * size / 100);
    } else {
      EXPECT_EQ(white, 0);
    }
  }
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// The scalable icon beside the drawn ones: a square SVG of the ground, the four tiles and their
// digits as outlines (no text, so no font is needed where it is shown).
TEST(Icons, TheScalableIconIsASquareSvgOfTheTilesAndTheirDigits) {
  std::ifstream in(std::string(VANTREL_ICON_DIR) + "/scalable/apps/" + VANTREL_APP_ID + ".svg");
  const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(svg.empty());
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u) << svg;
  EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 512 512\""), std::string::npos);
  EXPECT_EQ(Count(svg, "<rect "), 5u);
  EXPECT_GE(Count(svg, "<path "), 8u);  // each digit's outline and face, and its shadow
  EXPECT_EQ(Count(svg, "<text"), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
}  // namespace vantrel
