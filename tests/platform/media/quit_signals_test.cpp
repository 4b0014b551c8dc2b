#include "platform/media/quit_signals.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

namespace vantrel {
namespace {

// SDL's own handlers stay out of the way: only the catcher can turn a signal into a quit.
class QuitSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
  }
};

TEST_F(QuitSignalsTest, TurnsInterruptAndTerminateIntoAQuit) {
  const auto caught = QuitSignals::Catch();
  ASSERT_TRUE(caught);
  for (const int signal : {SIGINT, SIGTERM}) {
    ASSERT_EQ(::raise(signal), 0);
    // Waits as long as it takes: without the quit, the test's time runs out.
    SDL_Event event{};
    do {
      ASSERT_EQ(SDL_WaitEvent(&event), 1) << SDL_GetError();
    } while (event.type != SDL_QUIT);
  }
}

volatile sig_atomic_t noticed = 0;
void Notice(int) { noticed = noticed + 1; }

TEST_F(QuitSignalsTest, CatchesOneAtATimeAndGivesBackTheHandlersItFound) {
  struct sigaction own {};
  own.sa_handler = Notice;
  sigemptyset(&own.sa_mask);
  struct sigaction before[2]{};
  ASSERT_EQ(::sigaction(SIGINT, &own, &before[0]), 0);
  ASSERT_EQ(::sigaction(SIGTERM, &own, &before[1]), 0);
  {
    const auto caught = QuitSignals::Catch();
    ASSERT_TRUE(caught);
    EXPECT_FALSE(QuitSignals::Catch());
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_NE(now.sa_handler, &Notice);
  }
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction now {};
    ASSERT_EQ(::sigaction(signal, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, &Notice) << signal;
  }
  noticed = 0;
  ASSERT_EQ(::raise(SIGTERM), 0);
  EXPECT_EQ(noticed, 1);
  // A new catcher may follow the last.
  EXPECT_TRUE(QuitSignals::Catch());
  ::sigaction(SIGINT, &before[0], nullptr);
  ::sigaction(SIGTERM, &before[1], nullptr);
}

// A background job started with Ctrl+C ignored keeps ignoring it.
TEST_F(QuitSignalsTest, LeavesAnIgnoredSignalIgnored) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGINT, &ignore, &before), 0);
  {
    const auto caught = QuitSignals::Catch();
    ASSERT_TRUE(caught);
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGINT, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ASSERT_EQ(::raise(SIGINT), 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    // The TERM's quit is the only one.
    SDL_Event event{};
    do {
      ASSERT_EQ(SDL_WaitEvent(&event), 1) << SDL_GetError();
    } while (event.type != SDL_QUIT);
    EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT), 0);
  }
  ::sigaction(SIGINT, &before, nullptr);
}

}  // namespace
}  // namespace vantrel
