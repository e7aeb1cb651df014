#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/byte_array.h"
#include "engine/scene/frame_loop.h"
#include "src/core/sington_mng.h"

namespace quarn {

/// The scripts' toolbox. The singleton calls the functions that they register, until the restart; the static
/// state outlives that.
class LuaHelper : public Component, public ISington {
 public:
  /// Kept for the scripts' own use.
  static inline bool isSimualteWeakNet = false;

  /// In every frame, for the back key, and for the Enter key. Keys are silent while the input is closed.
  static void ListenUpdate(Callback<void()> fun);
  static void ListenEsc(Callback<void()> fun);
  static void ListenEnter(Callback<void()> fun);

  /// Has the singleton's next update restart the client; so it waits until there is a singleton.
  static void MarkReStart() { isMarkRestart = true; }

  /// At the end of this frame, destroys all singletons, which closes the Lua state, and loads the first scene
  /// again. Without a "Main Camera" it is an error, and nothing happens.
  static void ReStart();

  /// Switches the UI's pointer input and the keys off, and on again. The calls are not counted.
  static void CloseInput();
  static void OpenInput();

  /// Since 1970 by the local clock, not by UTC.
  static double GetMillisecond();

  static float RandomFloat(float a, float b);

  /// The character of one UTF-16 unit.
  static std::string ConvertUnicodeToString(int16_t num);

  static std::string GetClipBoardString();

  /// Sets the crash reporter's user id.
  static void SetBuglyStatus(const std::string& openId);

  /// From the manifest; an error when none is loaded.
  static std::vector<std::string> GetAllLuaConfigs();
  static std::vector<std::string> GetAllMediators();

  /// Also on everything below, active or not.
  static void SetLayer(Transform& t, std::string_view name);

  /// With forward slashes only; a rooted `b` replaces `a`.
  static std::string PathCombine(std::string_view a, std::string_view b);

  /// A file that is missing from an existing folder counts as deleted. A failure is logged.
  static bool FileDelete(const std::string& p);

  /// Creates the folder; with `deleteFiles`, empties it of files.
  static bool CheckDirectory(const std::string& p, bool deleteFiles);

  /// Leaves out ".meta" files.
  static bool CopyDirectory(const std::string& from, const std::string& to);

  // Gzip. A result that does not fit its room is an error, as is corrupt input.

  /// Between a text, taken as UTF-16LE, and the bytes of its gzip stream. The room is twice the input's
  /// length, and at least 100,000 bytes.
  static std::string CompressGZipString(std::string_view str);
  static std::string DecompressGZipString(std::string_view str);

  /// The room is `bufferSize`, and at least twice the input.
  static ByteArray CompressGZipBuffer(const ByteArray& sb, int compressLv, int bufferSize);
  static ByteArray CompressGZipStringToBuffer(std::string_view str, int compressLv, int bufferSize);

  /// The room is `bufferSize`, and at least the input.
  static ByteArray DecompressGZipBuffer(const ByteArray& sb, int bufferSize);
  static std::string DecompressGZipBufferToString(const ByteArray& sb, int bufferSize);

  // Bits of 32-bit integers. Of an index or a shift, only the low five bits count.

  /// Only a `val` of 1 sets the bit.
  static int SetBit(int num, int val, int index) {
    return val == 1 ? num | BitSHL(1, index) : num & ~BitSHL(1, index);
  }
  static int GetBit(int num, int index) { return BitSHR(num, index) & 1; }
  static int BitSHL(int num, int i) { return num << (i & 31); }
  static int BitSHR(int num, int i) { return num >> (i & 31); }
  static int BitOR(int a, int b) { return a | b; }
  static int BitXOR(int a, int b) { return a ^ b; }
  static int BitAND(int a, int b) { return a & b; }
  static int BitNOT(int num) { return ~num; }

 private:
  using Functions = std::vector<Callback<void()>>;

  void Update() override;

  Functions enterKeyDown;
  Functions escKeyDown;
  Functions eventUpdate;

  static inline Ref<Component> cacheES;  ///< The event system that `CloseInput` switched off.
  static inline bool isCloseInput = false;
  static inline bool isMarkRestart = false;

  /// A run of the engine starts with its input open and no restart asked for.
  static const FrameTask kForgetInput;
};

}  // namespace quarn
