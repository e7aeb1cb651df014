#include "src/content/partial_download.h"

#include "engine/base/error.h"
#include "engine/base/strings.h"

namespace quarn {
namespace {

constexpr std::chrono::milliseconds kReadWriteTimeout{2000};
constexpr std::chrono::milliseconds kTimeout{5000};
constexpr int kPartialContent = 206;

HttpRequest RequestFor(const std::string& url) {
  return {.url = url, .stallTimeout = kReadWriteTimeout, .answerTimeout = kTimeout};
}

std::string_view HeaderOf(const HttpResponse& response, const std::string& name) {
  const auto header = response.headers.find(name);
  return header == response.headers.end() ? std::string_view() : header->second;
}

/// Where in the file the body begins, and how long the whole file is; none for what the answer does not say.
struct Placement {
  std::optional<int64_t> start;
  std::optional<int64_t> total;
};

Placement PlacementOf(const HttpResponse& response) {
  if (response.status != kPartialContent)
    return {0, ParseNumber<int64_t>(HeaderOf(response, "content-length"))};

  // As in "bytes 100-999/1000".
  std::string_view range = HeaderOf(response, "content-range");
  range.remove_prefix(range.find(' ') + 1);
  return {ParseNumber<int64_t>(range.substr(0, range.find('-'))),
          ParseNumber<int64_t>(range.substr(range.find('/') + 1))};
}

}  // namespace

int64_t PartialDownload::FetchSize(const std::string& url) {
  HttpRequest request = RequestFor(url);
  request.wantsBody = false;
  const HttpResponse response = PerformHttp(request, nullptr);
  if (!response.error.empty()) throw Error("{} | {}", response.error, url);
  return PlacementOf(response).total.value_or(-1);
}

bool PartialDownload::Run(const std::stop_token& stop) {
  file.emplace(path, File::Mode::Append);
  curSize = length = static_cast<int64_t>(file->Size());
  if (totalSize >= 0 && length > totalSize) StartOver();
  if (length == totalSize) return true;
  if (!Request(stop) && !Request(stop)) throw Error("the server does not send the file from its start");
  return length == totalSize;
}

bool PartialDownload::Request(const std::stop_token& stop) {
  HttpRequest request = RequestFor(url);
  if (length > 0) request.headers.push_back(fmt::format("Range: bytes={}-", length));

  std::optional<bool> isAligned;
  const auto take = [&](const HttpResponse& response, std::string_view piece) {
    if (!isAligned) isAligned = Align(response);
    if (!*isAligned || stop.stop_requested()) return false;
    Append(piece);
    return true;
  };
  const std::string error = PerformHttp(request, take, stop).error;
  if (isAligned == false) return false;
  if (!error.empty() && length != totalSize && !stop.stop_requested()) throw Error("{}", error);
  return true;
}

bool PartialDownload::Align(const HttpResponse& response) {
  const auto [start, total] = PlacementOf(response);
  if (total && totalSize >= 0 && total != totalSize) {
    throw Error("the file now has {} bytes instead of {}", *total, totalSize);
  }
  if (start != length) StartOver();
  return start == length;
}

void PartialDownload::Append(std::string_view piece) {
  if (totalSize >= 0 && std::ssize(piece) > totalSize - length) {
    StartOver();
    throw Error("the file has more than {} bytes", totalSize);
  }
  file->Write(piece);
  curSize = length += std::ssize(piece);
}

void PartialDownload::StartOver() {
  file.emplace(path, File::Mode::Overwrite);
  curSize = length = 0;
}

}  // namespace quarn
