#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vantrel {

// One track streamed from its Ogg Vorbis file: decoded a little at a time, as the audio
// device asks for it, so that a whole track never sits in memory. Opened on the game's thread;
// mixed on the device's thread.
class MusicStream {
 public:
  // The file at the device's rate and channel count, at least `seconds` long; nullptr (and
  // why, naming the file) when it is missing, damaged, cut short or of another format.
  static std::unique_ptr<MusicStream> Open(const std::filesystem::path& file, int frequency,
                                           int channels, double seconds, std::string& error);
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Adds `frames` frames at `gain` (1: as rendered) to `stream`, clamped to full scale; from
  // the start again at the end when `loop`. False once the track is over or cannot be read
  // on (Damage says why).
  bool MixInto(std::int16_t* stream, int frames, float gain, bool loop);
  // Goes on from that many seconds after the start.
  void SeekSeconds(double seconds);
  // Why the track stopped before its end, or empty.
  std::string Damage() const;

 private:
  struct File;
  explicit MusicStream(std::unique_ptr<File> file, std::filesystem::path path, int channels);

  std::unique_ptr<File> file_;
  const std::filesystem::path path_;
  const int channels_;
  std::atomic<bool> damaged_ = false;
  std::string damage_;
};

}  // namespace vantrel
