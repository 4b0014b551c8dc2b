#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "png_reader.h"

namespace vantrel {
namespace {

// Runs the sample in a real window on a virtual X server and checks the screenshot it writes.
TEST(EngineSample, RunsInAWindowUnderXvfbAndWritesItsScreenshot) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "Xvfb is not installed";
  }
  // A folder of this run's own: the same test also runs in a second process beside this one.
  std::string folder = std::string(VANTREL_SAMPLE_OUTPUT_DIR) + "/engine_sample.XXXXXX";
  ASSERT_NE(::mkdtemp(folder.data()), nullptr) << folder;
  const std::string png = folder + "/engine_sample.png";
  const std::string errors = folder + "/errors.txt";
  const std::string command = std::string(VANTREL_WITH_XVFB) + " " + VANTREL_SAMPLE_BINARY +
                              " --frames 45 --screenshot " + png + " >/dev/null 2>" + errors;
  const int status = std::system(command.c_str());
  std::ifstream error_stream(errors);
  const std::string error_text{std::istreambuf_iterator<char>(error_stream),
                               std::istreambuf_iterator<char>()};
  ASSERT_EQ(status, 0) << command << "\n" << error_text;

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
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vantrel
