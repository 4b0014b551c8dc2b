/*
 * Encodes a surface as PNG in memory by handing SDL2_image a stream whose callbacks write into a
 * vector. The vector and the Sink live on EncodePng's stack and the stream only points to them, so
 * it must be closed before that function returns.
 */
#include "platform/media/png_encoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace vantrel {

namespace {

// A write-only SDL_RWops that grows a byte vector.
struct Sink {
  std::vector<std::uint8_t>* bytes;
  std::size_t position;
};

Sink* SinkOf(SDL_RWops* rw) { return static_cast<Sink*>(rw->hidden.unknown.data1); }

Sint64 SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(SinkOf(rw)->bytes->size()); }

// A target past the end is accepted; the next write grows the vector and the gap is filled with
// zeros.
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Sink* sink = SinkOf(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(sink->position);
  if (whence == RW_SEEK_END) base = static_cast<Sint64>(sink->bytes->size());
  const Sint64 target = base + offset;
  if (target < 0) return -1;
  sink->position = static_cast<std::size_t>(target);
  return target;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  Sink* sink = SinkOf(rw);
  const std::size_t length = size * count;
  // After a seek back, bytes are overwritten in place and only the shortfall is added: 10 bytes,
  // position 8 and length 4 give 12.
  if (sink->bytes->size() < sink->position + length) {
    sink->bytes->resize(sink->position + length);
  }
  std::memcpy(sink->bytes->data() + sink->position, data, length);
  sink->position += length;
  return count;
}

int SinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(SDL_Surface* surface) {
  std::vector<std::uint8_t> bytes;
  if (surface == nullptr) return bytes;
  Sink sink{&bytes, 0};
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return bytes;
  rw->size = SinkSize;
  rw->seek = SinkSeek;
  rw->read = SinkRead;
  rw->write = SinkWrite;
  rw->close = SinkClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  // The 1 has the stream closed, and so freed, on failure too. Half-written bytes are dropped.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) bytes.clear();
  return bytes;
}

}  // namespace vantrel
