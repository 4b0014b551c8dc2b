/*
 * Opens an Ogg Vorbis file, checks its format and length, then decodes it in small pieces that are
 * added onto the samples already in the caller's buffer. Open returns a stream only after every
 * check has passed, else null with the reason in error. The vorbisfile handle holds the play
 * position, which MixInto and SeekSeconds both move without a lock here, so callers must keep the
 * two from overlapping. Once a read fails for good, damaged_ stays set and both leave the decoder
 * alone.
 */
#include "platform/media/music_stream.h"

// The library's own ready-made callbacks are static data unused here.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <system_error>

namespace vantrel {

namespace {

std::string Why(int code) {
  switch (code) {
    case OV_EREAD:
      return "it cannot be read";
    case OV_ENOTVORBIS:
      return "it is not Ogg Vorbis";
    case OV_EVERSION:
      return "it is of an unknown Vorbis version";
    case OV_EBADHEADER:
      return "its headers are damaged";
    case OV_EBADLINK:
      return "its stream is broken";
    default:
      return "the decoder failed (" + std::to_string(code) + ")";
  }
}

std::string Damaged(const std::filesystem::path& path, const std::string& why) {
  return "the music file " + path.string() + " is damaged: " + why;
}

}  // namespace

struct MusicStream::File {
  // Zeroed from the start, so ov_clear can run even when ov_fopen failed.
  OggVorbis_File vorbis{};
  ~File() { ov_clear(&vorbis); }
};

std::unique_ptr<MusicStream> MusicStream::Open(const std::filesystem::path& path, int frequency,
                                               int channels, double seconds, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "the music file " + path.string() + " is missing";
    return nullptr;
  }
  auto file = std::make_unique<File>();
  if (const int opened = ov_fopen(path.c_str(), &file->vorbis); opened != 0) {
    error = Damaged(path, Why(opened));
    return nullptr;
  }
  const vorbis_info* info = ov_info(&file->vorbis, -1);
  if (info == nullptr || info->rate != frequency || info->channels != channels) {
    error = Damaged(path, "it is not " + std::to_string(channels) + " channels at " +
                              std::to_string(frequency) + " Hz");
    return nullptr;
  }
  // The length the pages claim: a file that lost its end says so here.
  const double length = ov_time_total(&file->vorbis, -1);
  // Half a second of slack: with 90 s expected, 89.6 s passes and 89.4 s does not. A failed
  // ov_time_total is negative, so it is refused here too and shown as 0.0.
  if (length < seconds - 0.5) {
    char said[96];
    std::snprintf(said, sizeof said, "it is cut short (%.1f s of %.1f s)", std::max(length, 0.0),
                  seconds);
    error = Damaged(path, said);
    return nullptr;
  }
  return std::unique_ptr<MusicStream>(new MusicStream(std::move(file), path, channels));
}

MusicStream::MusicStream(std::unique_ptr<File> file, std::filesystem::path path, int channels)
    : file_(std::move(file)), path_(std::move(path)), channels_(channels) {}

MusicStream::~MusicStream() = default;

// On false, whatever was mixed before the stop stays in the buffer and the rest is left as it was.
bool MusicStream::MixInto(std::int16_t* stream, int frames, float gain, bool loop) {
  if (damaged_) return false;
  // Of 65536, as the effects' voices: whole numbers all the way, the decoder's own rounding.
  const auto scale =
      static_cast<std::int32_t>(std::lround(std::clamp(gain, 0.0f, 1.0f) * 65536.0f));
  const std::size_t wanted = static_cast<std::size_t>(std::max(frames, 0)) * channels_;
  std::size_t done = 0;
  bool restarted = false;
  while (done < wanted) {
    std::int16_t decoded[4096];
    const std::size_t ask = std::min(wanted - done, std::size(decoded));
    int section = 0;
    const long bytes = ov_read(&file_->vorbis, reinterpret_cast<char*>(decoded),
                               static_cast<int>(ask * sizeof decoded[0]), 0, 2, 1, &section);
    if (bytes == OV_HOLE) continue;  // a gap in the data: the decoder goes on after it
    if (bytes < 0) {
      // The text is written before the atomic flag, so a thread that sees the flag in Damage finds
      // the text complete.
      damage_ = Damaged(path_, Why(static_cast<int>(bytes)));
      damaged_ = true;
      return false;
    }
    if (bytes == 0) {
      // A loop that yields nothing from its start has nothing to play.
      if (!loop || restarted) return false;
      ov_pcm_seek(&file_->vorbis, 0);
      restarted = true;
      continue;
    }
    // Data came, so the next end may rewind again: a short loop can pass its end several times in
    // one buffer.
    restarted = false;
    const std::size_t count = static_cast<std::size_t>(bytes) / sizeof decoded[0];
    std::int16_t* out = stream + done;
    for (std::size_t i = 0; i < count; ++i) {
      // Arithmetic shift: a negative sample scales like a positive one.
      const std::int32_t sum = out[i] + ((std::int32_t{decoded[i]} * scale) >> 16);
      out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum, -32768, 32767));
    }
    done += count;
  }
  return true;
}

void MusicStream::SeekSeconds(double seconds) {
  if (!damaged_) ov_time_seek(&file_->vorbis, std::max(seconds, 0.0));
}

std::string MusicStream::Damage() const { return damaged_ ? damage_ : std::string(); }

}  // namespace vantrel
