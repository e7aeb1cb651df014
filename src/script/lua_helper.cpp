/*
 * Offers scripts helpers for frame callbacks, input, restarts, files, gzip and bits. The listeners
 * belong to the one `LuaHelper` that `SingtonMng` hands out; its `Update` calls them and then
 * carries out a restart that was marked. Closing the input silences the key listeners and disables
 * the event system, through static state that is reset at shutdown. `CompressGZipString` and
 * `DecompressGZipString` go through UTF-16 bytes, while the buffer functions take bytes as they
 * are, so the two kinds must not be mixed for the same data.
 */
#include "src/script/lua_helper.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <limits>
#include <memory>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/unicode.h"
#include "engine/device/clipboard.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/input.h"
#include "engine/scene/layers.h"
#include "engine/scene/random.h"
#include "engine/ui/events/event_system.h"
#include "src/content/app_config.h"
#include "src/core/dll_cpp_lib.h"
#include "src/core/quick_acess_utils.h"

namespace quarn {
namespace {

/// Above every other camera, so that the old scene is covered until the new one stands.
constexpr float kRestartCameraDepth = 1000;

// The least output room, in bytes, for the two string functions; larger data raises it.
constexpr int kStringGzipRoom = 100000;
constexpr int kStringGzipLevel = 1;

/// Functions that are added meanwhile wait for the next call.
void CallEach(const std::vector<Callback<void()>>& functions) {
  for (size_t i = 0, count = functions.size(); i < count; ++i) functions[i]();
}

const AppConfig& Manifest() {
  if (!AppConfig::instance) throw Error("no manifest is loaded");
  return *AppConfig::instance;
}

/// Runs one of the gzip functions with a room of `wanted` bytes, or `leastRoom` if that is more.
template <class Function, class... Level>
std::string Gzip(Function function, std::string_view input, size_t leastRoom, int wanted, Level... level) {
  // The gzip functions take sizes as `int`, so anything larger must be refused before the casts
  // below cut it off.
  if (std::max(input.size(), leastRoom) > std::numeric_limits<int>::max())
    throw Error("too much data for gzip");
  // Raises a `wanted` that is too small, or even negative: with a `leastRoom` of 600 and 100
  // wanted, the room is 600.
  const int room = std::max(static_cast<int>(leastRoom), wanted);
  // Left untouched, so that a generous room costs nothing.
  const auto output = std::make_unique_for_overwrite<char[]>(room);
  const int count = function(input.data(), static_cast<int>(input.size()), output.get(), room, level...);
  if (count < 0) throw Error("gzip failed: bad input, or a result of more than {} bytes", room);
  // Built with an explicit length, since the output can contain zero bytes.
  return {output.get(), static_cast<size_t>(count)};
}

/// The size of a gzip stream's content as its last four bytes state it, but no more than the stream could
/// hold.
size_t StatedSize(std::string_view stream) {
  // Deflate cannot expand data by more than about this factor, so a damaged trailer cannot demand
  // gigabytes: for a stream of 1000 bytes the answer is at most 1,032,000.
  constexpr size_t kHighestDeflateRatio = 1032;
  size_t size = 0;
  // The size is stored lowest byte first, so reading backwards from the end starts with its
  // highest byte. A stream ending in 10 27 00 00 gives 0x2710, which is 10000. One shorter than
  // four bytes uses what it has.
  for (size_t i = 1; i <= 4 && i <= stream.size(); ++i)
    size = size << 8 | static_cast<uint8_t>(stream[stream.size() - i]);
  return std::min(size, stream.size() * kHighestDeflateRatio);
}

std::string ToUtf16Le(std::string_view text) {
  std::string bytes;
  // Low byte first, so "A" becomes the bytes 41 00.
  for (const char16_t unit : ToUtf16(text)) bytes += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
  return bytes;
}

std::string FromUtf16Le(std::string_view bytes) {
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The inner casts keep a byte above 0x7F from spreading its sign over the other half of the
    // unit.
    units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  }
  // An odd last byte is half a unit; it shows up as a replacement character instead of vanishing
  // silently.
  if (bytes.size() % 2 != 0) units += kReplacementCharacter;
  return ToUtf8(units);
}

}  // namespace

QUARN_DESCRIBE(LuaHelper, Component) {
  type.StaticField("isSimualteWeakNet", &LuaHelper::isSimualteWeakNet, Scripts);
  type.Method("SingtonInit", [](LuaHelper& self) { self.SingtonInit(); });
  type.StaticMethod("ListenUpdate", &LuaHelper::ListenUpdate);
  type.StaticMethod("ListenEsc", &LuaHelper::ListenEsc);
  type.StaticMethod("ListenEnter", &LuaHelper::ListenEnter);
  type.StaticMethod("MarkReStart", &LuaHelper::MarkReStart);
  type.StaticMethod("ReStart", &LuaHelper::ReStart);
  type.StaticMethod("CloseInput", &LuaHelper::CloseInput);
  type.StaticMethod("OpenInput", &LuaHelper::OpenInput);
  type.StaticMethod("GetMillisecond", &LuaHelper::GetMillisecond);
  type.StaticMethod("RandomFloat", &LuaHelper::RandomFloat);
  type.StaticMethod("ConvertUnicodeToString", &LuaHelper::ConvertUnicodeToString);
  type.StaticMethod("GetClipBoardString", &LuaHelper::GetClipBoardString);
  type.StaticMethod("SetBuglyStatus", &LuaHelper::SetBuglyStatus);
  type.StaticMethod("GetAllLuaConfigs", &LuaHelper::GetAllLuaConfigs);
  type.StaticMethod("GetAllMediators", &LuaHelper::GetAllMediators);
  type.StaticMethod("SetLayer", &LuaHelper::SetLayer);
  type.StaticMethod("PathCombine", &LuaHelper::PathCombine);
  type.StaticMethod("GetPathFileName", &FileName);
  type.StaticMethod("FileExists", &FileExists);
  type.StaticMethod("DirectoryExists", &FolderExists);
  type.StaticMethod("FileDelete", &LuaHelper::FileDelete);
  type.StaticMethod("CheckDirectory", &LuaHelper::CheckDirectory);
  type.StaticMethod("CopyDirectory", &LuaHelper::CopyDirectory);
  type.StaticMethod("CompressGZipString", &LuaHelper::CompressGZipString);
  type.StaticMethod("DecompressGZipString", &LuaHelper::DecompressGZipString);
  type.StaticMethod("CompressGZipBuffer", &LuaHelper::CompressGZipBuffer);
  type.StaticMethod("CompressGZipStringToBuffer", &LuaHelper::CompressGZipStringToBuffer);
  type.StaticMethod("DecompressGZipBuffer", &LuaHelper::DecompressGZipBuffer);
  type.StaticMethod("DecompressGZipBufferToString", &LuaHelper::DecompressGZipBufferToString);
  type.StaticMethod("SetBit", &LuaHelper::SetBit);
  type.StaticMethod("GetBit", &LuaHelper::GetBit);
  type.StaticMethod("BitSHL", &LuaHelper::BitSHL);
  type.StaticMethod("BitSHR", &LuaHelper::BitSHR);
  type.StaticMethod("BitOR", &LuaHelper::BitOR);
  type.StaticMethod("BitXOR", &LuaHelper::BitXOR);
  type.StaticMethod("BitAND", &LuaHelper::BitAND);
  type.StaticMethod("BitNOT", &LuaHelper::BitNOT);
}

void LuaHelper::ListenUpdate(Callback<void()> fun) {
  // Appended without a look for duplicates, here and in the two functions below: a function that
  // is added twice runs twice.
  SingtonMng::GetMono<LuaHelper>().eventUpdate.push_back(std::move(fun));
}

void LuaHelper::ListenEsc(Callback<void()> fun) {
  SingtonMng::GetMono<LuaHelper>().escKeyDown.push_back(std::move(fun));
}

void LuaHelper::ListenEnter(Callback<void()> fun) {
  SingtonMng::GetMono<LuaHelper>().enterKeyDown.push_back(std::move(fun));
}

void LuaHelper::Update() {
  // Closed input holds back the key listeners only; the update listeners below still run.
  if (Input::KeyWentDown(Key::Escape) && !isCloseInput) CallEach(escKeyDown);
  if (Input::KeyWentDown(Key::Enter) && !isCloseInput) CallEach(enterKeyDown);
  CallEach(eventUpdate);
  // Comes last, so that the listeners are done before `ReStart` destroys the singletons. The mark
  // is taken off first, so a restart that throws is not tried again on the next update.
  if (std::exchange(isMarkRestart, false)) ReStart();
}

void LuaHelper::ReStart() {
  const SceneObject* mainCamera = SceneObject::Find("Main Camera");
  Camera* camera = mainCamera ? mainCamera->GetComponent<Camera>() : nullptr;
  // Checked before anything is torn down, so a failed restart leaves the singletons and the scene
  // as they were.
  if (!camera) throw Error("cannot restart: the scene has no \"Main Camera\" with a camera");
  camera->depth = kRestartCameraDepth;
  SingtonMng::Destroy();
  FrameLoop::ReloadScene();
}

// Static members outlive the components, so without this a later start in the same process could
// begin with its input closed or a restart pending.
const FrameTask LuaHelper::kForgetInput(FramePhase::Shutdown, [] {
  cacheES = nullptr;
  isCloseInput = false;
  isMarkRestart = false;
});

void LuaHelper::CloseInput() {
  isCloseInput = true;
  // Remembered so that `OpenInput` enables the very system that was disabled here. Calling this
  // again keeps the first one.
  if (!cacheES) cacheES = &EventSystem::Current();
  cacheES->SetEnabled(false);
}

void LuaHelper::OpenInput() {
  isCloseInput = false;
  // Without an earlier `CloseInput` there is no system to enable.
  if (cacheES) cacheES->SetEnabled(true);
}

// Gives milliseconds since 1970 shifted to local time, daylight saving included: at one hour ahead
// of UTC the value is 3,600,000 higher than the UTC one. It follows the system clock, so it can
// jump when the clock or the time zone changes.
double LuaHelper::GetMillisecond() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch = now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff);
  return std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

float LuaHelper::RandomFloat(float a, float b) { return Random::Range(a, b); }

std::string LuaHelper::ConvertUnicodeToString(int16_t num) {
  // `num` is a single UTF-16 unit. Units above 0x7FFF arrive as negative numbers, and the cast
  // restores them: -1 is 0xFFFF. Characters that need a surrogate pair cannot be made this way.
  return ToUtf8(std::u16string(1, static_cast<char16_t>(num)));
}

std::string LuaHelper::GetClipBoardString() { return Clipboard::Text(); }

void LuaHelper::SetBuglyStatus(const std::string& openId) {
  Device::Current().GetCrashReporter().SetUserId(openId);
}

std::vector<std::string> LuaHelper::GetAllLuaConfigs() { return Manifest().allLuaConfig; }

std::vector<std::string> LuaHelper::GetAllMediators() { return Manifest().allMediators; }

void LuaHelper::SetLayer(Transform& t, std::string_view name) {
  t.Owner().SetLayerOfTree(Layers::Named(name));
}

std::string LuaHelper::PathCombine(std::string_view a, std::string_view b) {
  std::string path = JoinPath(a, b);
  // Turns backslashes from either part too, so the result has forward slashes throughout.
  std::ranges::replace(path, '\\', '/');
  return path;
}

bool LuaHelper::FileDelete(const std::string& p) {
  if (unlink(p.c_str()) == 0) return true;
  // Saved at once, because the calls below may change `errno`.
  const int failure = errno;
  const std::string folder(FolderOf(p));
  // A file that is already gone counts as deleted, provided that its folder exists; an empty
  // folder means a bare file name. A missing folder or an empty path is logged as a failure.
  if (failure == ENOENT && !p.empty() && (folder.empty() || FolderExists(folder))) return true;
  LogError("cannot delete {}: {}", p, std::generic_category().message(failure));
  return false;
}

bool LuaHelper::CheckDirectory(const std::string& p, bool deleteFiles) {
  return QuickAcessUtils::CheckDirectory(p, deleteFiles);
}

bool LuaHelper::CopyDirectory(const std::string& from, const std::string& to) {
  return QuickAcessUtils::CopyDirectory(from, to, true);
}

std::string LuaHelper::CompressGZipString(std::string_view str) {
  // The compressed content is UTF-16, not the UTF-8 that was passed in, so another reader must
  // expect two bytes for each unit.
  const std::string bytes = ToUtf16Le(str);
  return Gzip(&DLLCPPLib::compress_gzip, bytes, bytes.size(), kStringGzipRoom, kStringGzipLevel);
}

std::string LuaHelper::DecompressGZipString(std::string_view str) {
  // The room is the size that the stream states for itself, or `kStringGzipRoom` if that is more,
  // so long texts need no size from the caller.
  return FromUtf16Le(Gzip(&DLLCPPLib::decompress_gzip, str, StatedSize(str), kStringGzipRoom));
}

ByteArray LuaHelper::CompressGZipBuffer(const ByteArray& sb, int compressLv, int bufferSize) {
  return CompressGZipStringToBuffer(sb.bytes, compressLv, bufferSize);
}

ByteArray LuaHelper::CompressGZipStringToBuffer(std::string_view str, int compressLv, int bufferSize) {
  // Data that does not compress comes out slightly longer than it went in, hence room for twice
  // the input even if `bufferSize` is smaller. For a very short input the caller's `bufferSize`
  // still matters, since the gzip header and trailer alone take 18 bytes.
  return ByteArray(Gzip(&DLLCPPLib::compress_gzip, str, 2 * str.size(), bufferSize, compressLv));
}

ByteArray LuaHelper::DecompressGZipBuffer(const ByteArray& sb, int bufferSize) {
  return ByteArray(DecompressGZipBufferToString(sb, bufferSize));
}

std::string LuaHelper::DecompressGZipBufferToString(const ByteArray& sb, int bufferSize) {
  // Does not look at the size stated in the stream, so the caller has to know it: 500 bytes that
  // unpack to 4000 need a `bufferSize` of at least 4000.
  return Gzip(&DLLCPPLib::decompress_gzip, sb.bytes, sb.bytes.size(), bufferSize);
}

}  // namespace quarn
