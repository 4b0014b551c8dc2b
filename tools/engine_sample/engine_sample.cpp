// Runs the sample scene in a window through the game's main loop: the real clock, paced to
// the engine's target rate.
//
//   vantrel-engine-sample [--frames N] [--screenshot out.png] [--size WxH] [--accelerated]
//
// --frames N stops after N frames (0, the default, runs until the window is closed);
// --screenshot writes the last frame drawn as PNG; --size sets the window in screen units
// (default 540x960); the software renderer is used unless --accelerated is given.
// It prints first_frame_ms, the time from the start of main to the first frame shown.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/main_loop.h"
#include "platform/media/window.h"
#include "sample_scene.h"

namespace {

struct Options {
  int frames = 0;
  std::string screenshot;
  int width = 540;
  int height = 960;
  bool accelerated = false;
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--frames" && hasValue) {
      options.frames = std::atoi(argv[++i]);
    } else if (arg == "--screenshot" && hasValue) {
      options.screenshot = argv[++i];
    } else if (arg == "--size" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return false;
    } else if (arg == "--accelerated") {
      options.accelerated = true;
    } else {
      return false;
    }
  }
  return options.frames >= 0 && options.width > 0 && options.height > 0;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: vantrel-engine-sample [--frames N] [--screenshot out.png] [--size WxH] "
                 "[--accelerated]\n");
    return 2;
  }

  vantrel::WindowOptions windowOptions;
  windowOptions.title = "Vantrel engine sample";
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.softwareRenderer = !options.accelerated;
  windowOptions.acceptSoftwareGl = options.accelerated;
  auto created = vantrel::Window::Create(windowOptions);
  if (!created.window) {
    std::fprintf(stderr, "no window: %s\n", created.error.c_str());
    return 1;
  }
  vantrel::Window& window = *created.window;

  vantrel::Engine engine(window.Backend());
  engine.scenes().Register("Sample", vantrel::BuildSampleScene);
  if (engine.scenes().LoadSceneNow("Sample") == nullptr) {
    std::fprintf(stderr, "the sample scene did not build\n");
    return 1;
  }

  // The frame before the last asks for a capture, so the last frame drawn is the one saved.
  const bool wantsShot = !options.screenshot.empty() && options.frames > 0;
  if (wantsShot && options.frames == 1) engine.drawPass().RequestCapture();
  int framesRun = 0;
  vantrel::MainLoopOptions loop;
  loop.maxFrames = options.frames;
  loop.afterFrame = [&] {
    if (++framesRun == 1) {
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      std::printf("first_frame_ms=%.1f\n", ms);
      std::fflush(stdout);
    }
    if (wantsShot && framesRun == options.frames - 1) engine.drawPass().RequestCapture();
    return false;
  };
  vantrel::RunMainLoop(engine, window, loop);

  if (wantsShot) {
    const auto png = engine.drawPass().TakeCapture();
    if (png.empty() || !WriteFile(options.screenshot, png)) {
      std::fprintf(stderr, "the screenshot could not be written to %s\n",
                   options.screenshot.c_str());
      return 1;
    }
  }
  return 0;
}
