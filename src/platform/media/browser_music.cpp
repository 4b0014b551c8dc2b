#include "platform/media/browser_music.h"

#include <emscripten.h>

namespace vantrel {

namespace {

// The page may not have its player (a page of another make): the music is then silent.
// The bodies are JavaScript, which the C++ layout would break apart.
// clang-format off
EM_JS(void, CallPlayMusic, (const char* file, int loop, float volume), {
  if (Module.vantrelMusic) Module.vantrelMusic.play(UTF8ToString(file), Boolean(loop), volume);
});
EM_JS(void, CallStopMusic, (), {
  if (Module.vantrelMusic) Module.vantrelMusic.stop();
});
EM_JS(void, CallSetMusicVolume, (float volume), {
  if (Module.vantrelMusic) Module.vantrelMusic.setVolume(volume);
});
// clang-format on

}  // namespace

void PlayBrowserMusic(const std::string& file, bool loop, float volume) {
  CallPlayMusic(file.c_str(), loop ? 1 : 0, volume);
}

void StopBrowserMusic() { CallStopMusic(); }

void SetBrowserMusicVolume(float volume) { CallSetMusicVolume(volume); }

}  // namespace vantrel
