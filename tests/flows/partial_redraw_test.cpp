#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "menu_flow_fixture.h"
#include "platform/media/sdl_render_backend.h"

namespace vantrel::testing {
namespace {

// The software renderer that keeps its picture between frames, made before the fixture that
// draws through it.
struct SoftwareScreen {
  SoftwareScreen() : backend(SdlRenderBackend::CreateOffscreen(540, 960).backend) {}
  std::unique_ptr<SdlRenderBackend> backend;
};

// Plays a few seconds with only the changed parts of each frame drawn, or every frame whole,
// and keeps a picture every few frames.
class PartialRedrawRun : private SoftwareScreen, public SceneFlowTest {
 public:
  explicit PartialRedrawRun(bool partial) : SceneFlowTest(*backend) {
    harness.engine().drawPass().SetPartialRedraw(partial);
    // Shakes take the same paths in both runs.
    harness.engine().tweens().SeedRandom(11);
  }
  void TestBody() override {}

  void SetUp() override {
    ASSERT_TRUE(backend);
    ASSERT_TRUE(backend->KeepsPicture());
    SceneFlowTest::SetUp();
  }
  using SceneFlowTest::TearDown;

  void Play(bool timeAttack) {
    OpenMenu();
    if (timeAttack) {
      StartGame("TimeAttackBtn");
      if (::testing::Test::HasFatalFailure()) return;
    }
    // A game runs on until its hint has pulsed for a while.
    const int seconds = timeAttack ? kGameSeconds : kMenuSeconds;
    for (int second = 0; second < seconds; ++second) {
      if (timeAttack && second == 1) {
        Drag(3, 2, true, 1.0f, 6);
        Drag(1, 4, false, -2.0f, 6);
      }
      for (int frame = 0; frame < 60; frame += kFramesPerPicture) {
        harness.engine().drawPass().RequestCapture();
        harness.Step(kFramesPerPicture);
        pictures.push_back(harness.engine().drawPass().TakeCapture());
      }
    }
  }

  static constexpr int kMenuSeconds = 4;
  static constexpr int kGameSeconds = 16;
  static constexpr int kFramesPerPicture = 10;
  std::vector<std::vector<std::uint8_t>> pictures;
};

// Plays in a process of its own (a game leaves state behind it that the next one in the same
// process would start from) and hands back the pictures through a pipe.
std::vector<std::vector<std::uint8_t>> PicturesOfAFreshRun(bool partial, bool timeAttack) {
  int ends[2];
  if (::pipe(ends) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    PartialRedrawRun run(partial);
    run.SetUp();
    if (!::testing::Test::HasFatalFailure()) run.Play(timeAttack);
    run.TearDown();
    bool sent = !::testing::Test::HasFailure();
    for (const auto& picture : run.pictures) {
      const std::uint64_t size = picture.size();
      sent =
          sent && ::write(ends[1], &size, sizeof size) == sizeof size &&
          ::write(ends[1], picture.data(), picture.size()) == static_cast<ssize_t>(picture.size());
    }
    ::close(ends[1]);
    ::_exit(sent ? 0 : 1);
  }
  ::close(ends[1]);
  std::vector<std::vector<std::uint8_t>> pictures;
  std::FILE* in = ::fdopen(ends[0], "rb");
  std::uint64_t size = 0;
  while (in != nullptr && std::fread(&size, sizeof size, 1, in) == 1) {
    std::vector<std::uint8_t> picture(size);
    if (std::fread(picture.data(), 1, picture.size(), in) != picture.size()) break;
    pictures.push_back(std::move(picture));
  }
  if (in != nullptr) std::fclose(in);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed";
  return pictures;
}

class PartialRedrawTest : public ::testing::TestWithParam<bool> {};

TEST_P(PartialRedrawTest, DrawsTheSamePicturesAsWholeFrames) {
  const bool timeAttack = GetParam();
  const auto whole = PicturesOfAFreshRun(false, timeAttack);
  const auto partial = PicturesOfAFreshRun(true, timeAttack);
  const int seconds = timeAttack ? PartialRedrawRun::kGameSeconds : PartialRedrawRun::kMenuSeconds;
  ASSERT_EQ(whole.size(),
            static_cast<std::size_t>(seconds * 60 / PartialRedrawRun::kFramesPerPicture));
  ASSERT_EQ(partial.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_TRUE(whole[i] == partial[i]) << "picture " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(MenuAndTimeAttack, PartialRedrawTest, ::testing::Values(false, true),
                         [](const auto& run) { return run.param ? "TimeAttack" : "MainMenu"; });

}  // namespace
}  // namespace vantrel::testing
