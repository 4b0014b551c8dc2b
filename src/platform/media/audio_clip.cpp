/*
 * Works out the length of a clip and writes its samples as a WAV image, a 44-byte header followed
 * by the data.
 */
#include "platform/media/audio_clip.h"

#include <cstring>
#include <string_view>

namespace vantrel {

int AudioClip::FrameCount() const {
  if (channels <= 0) return 0;
  // An incomplete last frame is not counted: 5 samples in 2 channels make 2 frames.
  return static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
}

double AudioClip::LengthSeconds() const {
  if (IsStreamed()) return streamSeconds;
  if (sampleRate <= 0) return 0.0;
  return static_cast<double>(FrameCount()) / static_cast<double>(sampleRate);
}

namespace {

// Byte by byte: g++ 12 at -O3 mistakes a range insert into the reserved vector for an overflow.
void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

// Lowest byte first, as RIFF wants: 0x1234 in 2 bytes goes out as 34 12.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
  const auto channels = static_cast<std::uint32_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  // Two bytes a sample, whole frames only: 3 stereo frames make 12 bytes.
  const auto dataBytes = static_cast<std::uint32_t>(clip.FrameCount()) * channels * 2;
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out the tag and the size field themselves, hence 36 and not 44.
  PutLe(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, channels, 2);
  PutLe(out, rate, 4);
  // Bytes per second: 44100 Hz in stereo gives 176400.
  PutLe(out, rate * channels * 2, 4);
  PutLe(out, channels * 2, 2);
  PutLe(out, 16, 2);
  PutTag(out, "data");
  PutLe(out, dataBytes, 4);
  for (std::uint32_t i = 0; i < dataBytes / 2; ++i) {
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE.
    PutLe(out, static_cast<std::uint16_t>(clip.samples[i]), 2);
  }
  return out;
}

}  // namespace vantrel
