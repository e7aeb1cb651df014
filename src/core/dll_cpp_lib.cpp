#include "src/core/dll_cpp_lib.h"

#define ZLIB_CONST
#include <zlib.h>

namespace quarn {
namespace {

constexpr int kFailure = -1;

/// The largest window, with the flag that asks for the gzip wrapper.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;

template <class Begin>
int Transform(const char* in, int inSize, char* out, int outSize, Begin begin, int (*step)(z_streamp, int),
              int (*end)(z_streamp)) {
  z_stream stream{};
  if (inSize < 0 || outSize < 0 || begin(stream) != Z_OK) return kFailure;
  stream.next_in = reinterpret_cast<const Bytef*>(in);
  stream.avail_in = inSize;
  stream.next_out = reinterpret_cast<Bytef*>(out);
  stream.avail_out = outSize;
  const int written = step(&stream, Z_FINISH) == Z_STREAM_END ? static_cast<int>(stream.total_out) : kFailure;
  end(&stream);
  return written;
}

}  // namespace

int DLLCPPLib::compress_gzip(const char* data, int ndata, char* zdata, int nzdata, int level) {
  const auto begin = [level](z_stream& stream) {
    return deflateInit2(&stream, level, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
  };
  return Transform(data, ndata, zdata, nzdata, begin, &deflate, &deflateEnd);
}

int DLLCPPLib::decompress_gzip(const char* data, int ndata, char* zdata, int nzdata) {
  const auto begin = [](z_stream& stream) { return inflateInit2(&stream, kGzipWindowBits); };
  return Transform(data, ndata, zdata, nzdata, begin, &inflate, &inflateEnd);
}

}  // namespace quarn
