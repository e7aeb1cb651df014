#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "engine/base/files.h"
#include "engine/web/http_transfer.h"

namespace quarn {

/// One attempt to complete a partial file from a URL, on whichever thread runs it.
class PartialDownload {
 public:
  /// `totalSize` is negative when it is unknown. `curSize` follows the length of the file.
  PartialDownload(std::string url, std::string path, int64_t totalSize, std::atomic<int64_t>& curSize)
      : url(std::move(url)), path(std::move(path)), totalSize(totalSize), curSize(curSize) {}

  /// Asks for the headers alone; -1 when they give no length. A failure is an error.
  static int64_t FetchSize(const std::string& url);

  /// Says whether the file is whole now. A failure, other than being stopped, is an error.
  bool Run(const std::stop_token& stop);

 private:
  /// False when the answer was of no use, and the file has been emptied for another request.
  bool Request(const std::stop_token& stop);

  /// Lines the file up with an answer that begins; false when it cannot continue the file nor replace it.
  bool Align(const HttpResponse& response);

  void Append(std::string_view piece);
  void StartOver();

  const std::string url;
  const std::string path;
  const int64_t totalSize;
  std::atomic<int64_t>& curSize;
  int64_t length = 0;
  std::optional<File> file;
};

}  // namespace quarn
