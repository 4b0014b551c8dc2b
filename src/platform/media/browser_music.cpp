#include "platform/media/browser_music.h"

#include <emscripten.h>

namespace vantrel {

namespace {

// The page may not have its player (a page of another make): the music is then silent.
EM_JS(void, CallPlayMusic, (const char* file, int loop, float volume), {
  if (Module.vantrelMusic) Module.vantrelMusic.play(UTF8ToString(file), loop != = 0, volume);
});
EM_JS(void, CallStopMusic, (), {
  if (Module.vantrelMusic) Module.vantrelMusic.stop();
});
EM_JS(void, CallSetMusicVolume, (float volume), {
  if (Module.vantrelMusic) Module.vantrelMusic.setVolume(volume);
});

}  // namespace

void PlayBrowserMusic(const std::string& file, bool loop, float volume) {
  CallPlayMusic(file.c_str(), loop ? 1 : 0, volume);
}

void StopBrowserMusic() { CallStopMusic(); }

void SetBrowserMusicVolume(float volume) { CallSetMusicVolume(volume); }

}  // namespace vantrel
