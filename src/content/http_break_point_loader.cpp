#include "src/content/http_break_point_loader.h"

#include <filesystem>

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/input.h"
#include "src/content/partial_download.h"

namespace quarn {
namespace {

constexpr float kRetryPause = 1;

/// The worker's whole job; says whether the target is in place.
bool Download(const std::string& url, const std::string& tmpPath, const std::string& to, int64_t totalSize,
              std::atomic<int64_t>& curSize, const std::stop_token& stop) {
  try {
    if (!FolderOf(to).empty()) CreateFolder(std::string(FolderOf(to)));
    if (!PartialDownload(url, tmpPath, totalSize, curSize).Run(stop)) return false;
    std::filesystem::rename(tmpPath, to);
    return true;
  } catch (const std::exception& error) {
    LogError("下载出错：{}", error.what());
    return false;
  }
}

}  // namespace

QUARN_DESCRIBE(HTTPBreakPointLoader, Component) {
  using Self = HTTPBreakPointLoader;
  type.Field("url", &Self::url, Authored | Scripts);
  type.Field("to", &Self::to, Authored | Scripts);
  type.Field("progress", &Self::progress, Scripts);
  type.Field("suc", &Self::suc, Scripts);
  type.Field("err", &Self::err, Scripts);
  type.Field("retryEvent", &Self::retryEvent, Scripts);
  type.Field("totalSize", &Self::totalSize, Authored | Scripts);
  type.Property("curSize", &Self::CurSize, &Self::SetCurSize, Authored | Scripts);
  type.Method("Init", &Self::Init);
  type.Method("CheckFinish", &Self::CheckFinish);
  type.Method("BeginLoad", &Self::BeginLoad);
  type.Method("Update", &Self::Update);
  type.Method("OnDisable", &Self::OnDisable);
}

void HTTPBreakPointLoader::Init() {
  EndAttempt();
  status = DownLoadStatus::None;
  retryCount = 0;
  tmpPath = to + ".tmp";
  Guarded([this] {
    totalSize = PartialDownload::FetchSize(url);
    curSize = FileExists(tmpPath) ? static_cast<int64_t>(std::filesystem::file_size(tmpPath)) : 0;
  });
}

bool HTTPBreakPointLoader::CheckFinish() {
  if (FileExists(to)) return true;
  if (curSize != totalSize || !FileExists(tmpPath)) return false;
  std::filesystem::rename(tmpPath, to);
  return true;
}

void HTTPBreakPointLoader::BeginLoad() {
  EndAttempt();
  status = DownLoadStatus::DownLoading;
  // The worker gets copies, because the scripts may write the fields at any time.
  dowloadThread = std::jthread(
      [this, url = url, tmpPath = tmpPath, to = to, total = totalSize](const std::stop_token& stop) {
        status =
            Download(url, tmpPath, to, total, curSize, stop) ? DownLoadStatus::Finish : DownLoadStatus::Error;
      });
}

void HTTPBreakPointLoader::EndAttempt() {
  isRetryDue = false;
  StopRoutine(retrying);
  dowloadThread = {};
}

void HTTPBreakPointLoader::Update() {
  if (Input::KeyWentDown(Key::F12)) dowloadThread.request_stop();
  // The status changes before each callback, which may well start the next download.
  switch (status) {
    case DownLoadStatus::Error:
      return RetryOrGiveUp();
    case DownLoadStatus::Finish:
      status = DownLoadStatus::None;
      return suc();
    case DownLoadStatus::DownLoading:
      return progress(totalSize > 0 ? static_cast<float>(curSize) / static_cast<float>(totalSize) : 0);
    default:
      return;
  }
}

void HTTPBreakPointLoader::RetryOrGiveUp() {
  if (retryCount >= kMaxRetries) {
    status = DownLoadStatus::None;
    return err();
  }
  status = DownLoadStatus::DownLoading;
  isRetryDue = true;
  retrying = StartRoutine(RetryAfterPause());
  retryEvent(++retryCount, kMaxRetries);
}

Routine HTTPBreakPointLoader::RetryAfterPause() {
  co_await Seconds(kRetryPause);
  BeginLoad();
}

void HTTPBreakPointLoader::OnEnable() {
  // Switching the object off has ended the pause without its retry.
  if (isRetryDue && !retrying.IsRunning()) retrying = StartRoutine(RetryAfterPause());
}

}  // namespace quarn
