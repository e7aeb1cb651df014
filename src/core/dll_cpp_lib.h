#pragma once

namespace quarn {

/// Gzip between two buffers of the caller's. Each gives the number of bytes that it wrote to `zdata`, or a
/// negative number when the input is corrupt or cut short, or the result does not fit into `nzdata` bytes.
struct DLLCPPLib {
  static int compress_gzip(const char* data, int ndata, char* zdata, int nzdata, int level);
  static int decompress_gzip(const char* data, int ndata, char* zdata, int nzdata);
};

}  // namespace quarn
