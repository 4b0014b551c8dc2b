#include "app/window_memory.h"

#include <gtest/gtest.h>

#include "platform/prefs/preferences.h"
#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

using Clock = WindowMemory::Clock;

class WindowMemoryTest : public ::testing::Test {
 protected:
  // What a fresh load of the settings file holds: only saves reach it.
  WindowPlacement Saved() const {
    Preferences reloaded(file_);
    reloaded.Load();
    return KeptWindow(reloaded);
  }

  testing::TempDataDir temp_;
  std::filesystem::path file_ = temp_.path() / "settings.txt";
  Preferences settings_{file_};
  const Clock::time_point start_ = Clock::now();
};

TEST_F(WindowMemoryTest, SavesAChangeAtOnceThenAtMostOnceASecondAndTheLastAtTheEnd) {
  WindowMemory memory(settings_, KeptWindow(settings_));
  const WindowPlacement a{{10, 20}, 540, 960, false};
  const WindowPlacement b{{15, 20}, 600, 960, false};
  const WindowPlacement c{{15, 20}, 700, 980, true};
  memory.Follow(a, start_);
  EXPECT_EQ(Saved(), a);
  memory.Follow(b, start_ + std::chrono::milliseconds(500));
  EXPECT_EQ(Saved(), a);
  memory.Follow(b, start_ + std::chrono::milliseconds(1000));
  EXPECT_EQ(Saved(), b);
  memory.Follow(c, start_ + std::chrono::milliseconds(1200));
  EXPECT_EQ(Saved(), b);
  memory.Keep(c);
  EXPECT_EQ(Saved(), c);
}

TEST_F(WindowMemoryTest, APlacementThatNeedsNoSavingWritesNothing) {
  // A window opened as the command line asked is not kept unless it changes.
  const WindowPlacement opened{{0, 0}, 800, 600, true};
  WindowMemory memory(settings_, opened);
  memory.Follow(opened, start_);
  memory.Keep(opened);
  EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(WindowMemoryTest, RecallsPlaceSizeAndFullscreenAndNoPlaceWithoutOne) {
  WindowMemory(settings_, {}).Keep({{-1280, 40}, 540, 960, true});
  WindowOptions options;
  RecallWindow(settings_, options);
  EXPECT_EQ(options.width, 540);
  EXPECT_EQ(options.height, 960);
  ASSERT_TRUE(options.position);
  EXPECT_EQ(*options.position, (WindowPosition{-1280, 40}));
  EXPECT_TRUE(options.fullscreen);

  // A file of an older game kept the size alone: the window is centred.
  Preferences older(temp_.path() / "older.txt");
  older.SetInt("windowWidth", 300);
  older.SetInt("windowHeight", 534);
  WindowOptions fromOlder;
  RecallWindow(older, fromOlder);
  EXPECT_EQ(fromOlder.width, 300);
  EXPECT_FALSE(fromOlder.position);
}

TEST_F(WindowMemoryTest, ASaveThatFailsIsTriedAgain) {
  std::filesystem::create_directory(file_);  // no file can be written there
  WindowMemory memory(settings_, {});
  const WindowPlacement a{{10, 20}, 540, 960, false};
  memory.Follow(a, start_);
  std::filesystem::remove(file_);
  memory.Follow(a, start_ + std::chrono::milliseconds(1000));
  EXPECT_EQ(Saved(), a);
}

}  // namespace
}  // namespace vantrel
