#pragma once

#include <string>

namespace vantrel {

// The browser's own player of the rendered tracks (the page's vantrel-page.js): it streams
// the file and starts on the first press or key where the browser wants one first.
// `volume` 0..1; 1 plays the track as rendered.
void PlayBrowserMusic(const std::string& file, bool loop, float volume);
void StopBrowserMusic();
void SetBrowserMusicVolume(float volume);

}  // namespace vantrel
