/*
 * Converts between encoded pictures and bitmaps through SDL and SDL_image. Decoding chooses a
 * loader by looking at the bytes, converts the surface to RGBA and copies it row by row; encoding
 * copies the rows the other way and writes PNG into a string. Both hold the codec lock throughout
 * and flip the rows, because bitmaps count them from the bottom. Failures are thrown as errors.
 */
#include "engine/render/bitmap.h"

#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "engine/base/error.h"
#include "engine/base/scoped.h"

namespace quarn {
namespace {

using Surface = std::unique_ptr<SDL_Surface, FreeWith<SDL_FreeSurface>>;
using Stream = std::unique_ptr<SDL_RWops, FreeWith<SDL_RWclose>>;

/// One thread at a time uses the codecs, because all of SDL's surfaces share a list of pixel formats.
std::unique_lock<std::mutex> LockCodecs() {
  static std::mutex mutex;
  std::unique_lock lock(mutex);
  // Runs on the first call only, already under the lock. The returned lock keeps the codecs
  // reserved until the caller drops it.
  [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  return lock;
}

/// From the header, because the decoder would first take whatever memory a few hostile bytes ask for.
void CheckPngSize(SDL_RWops& stream) {
  // A PNG opens with 8 bytes of signature, 4 of chunk length and 4 of chunk type; the big-endian
  // width and height follow.
  constexpr int kSizeOffset = 16;
  SDL_RWseek(&stream, kSizeOffset, RW_SEEK_SET);
  const auto width = static_cast<int>(SDL_ReadBE32(&stream));
  const auto height = static_cast<int>(SDL_ReadBE32(&stream));
  // The decoder reads from the current position, so it needs the stream back at the start.
  SDL_RWseek(&stream, 0, RW_SEEK_SET);
  if (width > Bitmap::kMaxSide || height > Bitmap::kMaxSide) Bitmap::CheckSize(width, height);
}

/// Only the three formats that content uses get to see the bytes, which may come from the web.
Surface LoadSurface(std::string_view bytes) {
  // The stream reads the caller's bytes in place without a copy. If it could not be made, each
  // test below is skipped and the error at the end is thrown.
  const Stream stream(SDL_RWFromConstMem(bytes.data(), ToInt(static_cast<double>(bytes.size()))));
  if (stream && IMG_isPNG(stream.get())) {
    CheckPngSize(*stream);
    return Surface(IMG_LoadPNG_RW(stream.get()));
  }
  if (stream && IMG_isJPG(stream.get())) return Surface(IMG_LoadJPG_RW(stream.get()));
  if (stream && IMG_isSVG(stream.get())) return Surface(IMG_LoadSVG_RW(stream.get()));
  throw Error("the picture is neither PNG, JPEG nor SVG");
}

// Takes the surface and hands it back, so that it can wrap a call whose null result means failure.
Surface Checked(Surface surface) {
  if (!surface) throw Error("the picture is unreadable: {}", SDL_GetError());
  return surface;
}

/// A surface's rows count from the top.
void* RowOf(SDL_Surface& surface, int y) {
  // In a surface 100 rows high, y = 0 is the surface's row 99. Steps are in `pitch`, since rows
  // may be padded beyond their pixels.
  return static_cast<char*>(surface.pixels) + static_cast<ptrdiff_t>(surface.h - 1 - y) * surface.pitch;
}

// The stream keeps a plain pointer to `bytes`, which must outlive it.
Stream StreamInto(std::string& bytes) {
  Stream stream(SDL_AllocRW());
  if (!stream) throw std::bad_alloc();
  stream->hidden.unknown.data1 = &bytes;
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not of bytes.
    return count;
  };
  stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  // Frees the stream's own structure only; the string belongs to the caller.
  stream->close = [](SDL_RWops* self) {
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color32 fill) : width(width), height(height) {
  // Checked before the allocation, which thus stays within 8192 x 8192, or 67,108,864 pixels.
  CheckSize(width, height);
  pixels.assign(static_cast<size_t>(width) * height, fill);
}

void Bitmap::CheckSize(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    throw Error("a picture cannot be {} x {}", width, height);
  }
}

Bitmap Bitmap::Decode(std::string_view bytes) {
  // Declared first so that it is released last, after the surfaces below are freed.
  const std::unique_lock codecs = LockCodecs();
  const Surface loaded = Checked(LoadSurface(bytes));
  // This constructor also applies the size limit to JPEG and SVG, which `LoadSurface` does not
  // measure.
  Bitmap bitmap(loaded->w, loaded->h);
  const Surface rgba = Checked(Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)));
  for (int y = 0; y < bitmap.height; ++y) {
    std::memcpy(&bitmap.At(0, y), RowOf(*rgba, y), bitmap.width * sizeof(Color32));
  }
  return bitmap;
}

std::string Bitmap::EncodePng() const {
  // Refuses a default-made bitmap, which is 0 x 0.
  CheckSize(width, height);
  const std::unique_lock codecs = LockCodecs();
  const Surface surface =
      Checked(Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)));
  for (int y = 0; y < height; ++y) {
    std::memcpy(RowOf(*surface, y), &pixels[IndexOf(0, y)], width * sizeof(Color32));
  }
  std::string bytes;
  // The 0 tells SDL_image not to close the stream; the temporary does that itself, and a second
  // close would free it twice.
  if (IMG_SavePNG_RW(surface.get(), StreamInto(bytes).get(), 0) != 0) {
    throw Error("the picture cannot be encoded: {}", SDL_GetError());
  }
  return bytes;
}

size_t Bitmap::IndexOf(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) {
    throw Error("({}, {}) is outside a picture of {} x {}", x, y, width, height);
  }
  // With a width of 4, (1, 2) gives 2 * 4 + 1 = 9.
  return static_cast<size_t>(y) * width + x;
}

}  // namespace quarn
