#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

// Every test runs headless, whatever the machine has: no window and no sound device. Tests
// find the repository's fixtures through VANTREL_SOURCE_DIR unless the caller points elsewhere.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("VANTREL_SOURCE_DIR", VANTREL_SOURCE_DIR, 0);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
