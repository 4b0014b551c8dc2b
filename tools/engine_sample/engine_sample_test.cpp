#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "png_reader.h"

namespace vantrel {
namespace {

// Runs the sample in a real window on a virtual X server and checks the screenshot it writes.
TEST(EngineSample, RunsInAWindowUnderXvfbAndWritesItsScreenshot) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  const std::string png = std::string(VANTREL_SAMPLE_OUTPUT_DIR) + "/engine_sample.png";
  std::remove(png.c_str());
  // The test environment selects SDL's dummy video driver; the sample needs the X one.
  const std::string command =
      std::string("SDL_VIDEODRIVER=x11 xvfb-run -a -s \"-screen 0 1080x1920x24\" ") +
      VANTREL_SAMPLE_BINARY + " --frames 45 --screenshot " + png + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::ifstream in(png, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  const testing::DecodedImage image = testing::DecodePng(bytes);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  EXPECT_EQ(image.At(4, 955), (Color{24, 26, 48, 255}));  // the camera's background
  EXPECT_GT(image.Count({241, 196, 15, 255}), 4000);      // the yellow tile
  EXPECT_GT(image.Count({155, 89, 182, 255}), 4000);      // the turning purple tile
  EXPECT_GT(image.Count({255, 255, 255, 255}), 1000);     // digits and title
}

}  // namespace
}  // namespace vantrel
