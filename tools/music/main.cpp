// vantrel-music DIR: writes the game's tracks as MIDI files and its effects as WAV files into
// DIR, to listen to them outside the game (any MIDI player with a General MIDI soundfont).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/media/audio_clip.h"
#include "scenes/sound_table.h"

namespace {

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(argc == 2 ? stdout : stderr, "usage: vantrel-music DIR\n");
    return argc == 2 ? 0 : 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "vantrel-music: %s: %s\n", dir.c_str(), error.message().c_str());
    return 1;
  }
  for (const vantrel::Sound& sound : vantrel::MakeSoundTable()) {
    const vantrel::AudioClip clip = sound.clip ? *sound.clip : sound.make();
    const bool midi = clip.IsMidi();
    const std::filesystem::path path = dir / (sound.name + (midi ? ".mid" : ".wav"));
    if (!Write(path, midi ? clip.midi : vantrel::EncodeWav(clip))) {
      std::fprintf(stderr, "vantrel-music: %s could not be written\n", path.c_str());
      return 1;
    }
    std::printf("%s %.1f s\n", path.c_str(), clip.LengthSeconds());
  }
  return 0;
}
