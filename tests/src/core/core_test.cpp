/*
 * Exercises the helpers in `src/core` one at a time, partly from C++ and partly through their Lua
 * names. The tests are independent of each other; files go into the scratch folder, whose `data`
 * subfolder the game sees as `App.dataFolder`. Wherever possible the expected values come from
 * outside the code, such as published test vectors, the system's gzip or plain geometry.
 */
#include <filesystem>

#include "engine/base/files.h"
#include "engine/render/camera.h"
#include "engine/scene/screen.h"
#include "src/core/dll_cpp_lib.h"
#include "src/core/exception_handler.h"
#include "src/core/object_pool.h"
#include "src/core/quarn_math.h"
#include "src/core/quick_acess_utils.h"
#include "src/core/super_object_pool.h"
#include "src/core/yield_helper.h"
#include "tests/support/engine_test.h"
#include "tests/support/programs.h"

namespace quarn {
namespace {

class CoreTest : public EngineTest {};

// Raises the flag after a tenth of a second. The flag must outlive the routine, which holds just a
// pointer to it.
Routine SetLater(bool* flag) {
  co_await Seconds(0.1f);
  *flag = true;
}

TEST_F(CoreTest, SingletonsLiveUnderOneRootUntilTheyAreDestroyedTogether) {
  const Ref<YieldHelper> first = &YieldHelper::Instance();
  EXPECT_EQ(SceneObject::Find("SingtonMng/YieldHelper"), &first->Owner());
  EXPECT_THAT(ErrorOf([&] { SingtonMng::PushMono(*first); }), HasSubstr("already registered"));

  bool finished = false;
  YieldHelper::StartYield(SetLater(&finished));
  // Destruction is not immediate: until the frame ends, `Instance` still returns the old object
  // instead of making another. Waiting 0.2 seconds is longer than the 0.1 the routine needs, so an
  // unset flag proves that the routine ended with its owner.
  SingtonMng::Destroy();
  EXPECT_EQ(&YieldHelper::Instance(), first);
  RunFor(0.2f);
  EXPECT_FALSE(first || finished || SingtonMng::Contains<YieldHelper>() ||
               SingtonMng::Contains<SingtonMng>());
  // Asking again after the destruction builds a new singleton and a new root.
  EXPECT_TRUE(YieldHelper::Instance().Owner().Parent()->IsKeptAcrossScenes());
}

// A nil message is printed as nothing, and `{}` comes out as it is, so message text is not taken
// for a format. `TLogger.Err` writes at warning level.
TEST_F(CoreTest, LogLinesHaveTheirTagsAndLevels) {
  Lua(R"(TLogger.Log("Net", "connected") TLogger.Dbg("a", nil) TLogger.Err("b", "{}")
         TLogger.AddUpLogInfo("one") TLogger.AddUpLogInfo("two"))");
  ExceptionHandler::HandleWarn("remark");
  EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("[Log][Net] connected", "[DEBUG][a] ", "remark"));
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("[FBI WARNING][b] {}"));
  EXPECT_EQ(ReadFile(scratch / "data/upload_log.txt"), "one\ntwo\n");
}

// From RFC 1321, NIST SP 800-38A (F.2.1) and RFC 4648.
TEST_F(CoreTest, HashesAndCiphersMatchPublishedVectors) {
  // `Md5Sum` hashes the ASCII form of its text, in which the two bytes of the accented letter
  // become one question mark. Encrypting 16 bytes gives 32, as a full block gets a whole block of
  // padding; the first of the two is the published one, and decrypting it alone fails for want of
  // padding. `Base64ToString` encodes and `Base64ToBinary` decodes. The rejected inputs lack
  // padding, have too much of it, go on after it or use characters outside the alphabet.
  Lua(R"(
    local C = CryptographHelper
    local function bytes(hex) return (hex:gsub("..", function(pair) return string.char(tonumber(pair, 16)) end)) end
    equal({GUtility.HashString("abc"), GUtility.HashString("")}, {0x1A47E90B, 0x011C9DC5})
    equal(C.Md5String("message digest"), "f96b697d7cb7938d525a2f31aaf161d0")
    equal(C.Md5BytesTo32(ByteArray("")), "d41d8cd98f00b204e9800998ecf8427e")
    equal(GUtility.Md5Sum("caf\195\169"), C.Md5Bytes("caf?"))

    local key, iv = bytes("2b7e151628aed2a6abf7158809cf4f3c"), bytes("000102030405060708090a0b0c0d0e0f")
    local plain = bytes("6bc1bee22e409f96e93d7e117393172a")
    local cipher = tostring(C.Encrypt(plain, key, iv))
    equal({#cipher, cipher:sub(1, 16)}, {32, bytes("7649abac8119b246cee98e9b12e9197d")})
    equal(tostring(C.Decrypt(cipher, key, iv)), plain)
    fails("padding", function() C.Decrypt(cipher:sub(1, 16), key, iv) end)
    fails("AES key", function() C.Encrypt(plain, "short", iv) end)

    for text, base64 in pairs({[""] = "", f = "Zg==", fo = "Zm8=", foobar = "Zm9vYmFy"}) do
      equal({C.Base64ToString(text), tostring(C.Base64ToBinary(base64))}, {base64, text})
    end
    for _, bad in ipairs({"Zg", "Z===", "Zg==Zg==", "Zm9*", "Zm9v----"}) do
      fails("not Base64", function() C.Base64ToBinary(bad) end)
    end)");
}

TEST_F(CoreTest, FilesAreComparedByTheirBytes) {
  for (const char* name : {"a", "b"}) scratch.Write(fmt::format("data/{}", name), "same");
  // The same length as the other two files, so that a comparison of sizes would not notice the
  // difference.
  scratch.Write("data/c", "sane");
  // A missing file is not even equal to itself, and nil equals nothing.
  Lua(R"(
    local compare, at = CryptographHelper.CompareFile, App.dataFolder .. "/"
    equal({compare(at .. "a", at .. "b"), compare(ByteArray("same"), at .. "a")}, {true, true})
    equal({compare(at .. "a", at .. "c"), compare(at .. "x", at .. "x"), compare(nil, at .. "a")}, {false, false, false}))");
}

TEST_F(CoreTest, GzipAgreesWithTheSystemsTool) {
  const std::string text(5000, 'q');
  std::string buffer(8000, '\0');
  const int count = DLLCPPLib::compress_gzip(text.data(), 5000, buffer.data(), 8000, 6);
  ASSERT_GT(count, 0);
  EXPECT_EQ(RunCommand("gzip -dc " + scratch.Write("ours.gz", buffer.substr(0, count))).out, text);
  // Ten bytes cannot hold any gzip stream, whose header and trailer alone take 18. A result that
  // does not fit gives a negative number, not a shortened one.
  EXPECT_LT(DLLCPPLib::compress_gzip(text.data(), 5000, buffer.data(), 10, 6), 0);

  const std::string theirs = RunCommand("gzip -c " + scratch.Write("plain", text)).out;
  const int size = static_cast<int>(theirs.size());
  // Room for exactly 5000 bytes is enough and 4999 is not. Dropping the last input byte damages
  // just the trailer, yet that must fail as well, even with room to spare.
  EXPECT_EQ(DLLCPPLib::decompress_gzip(theirs.data(), size, buffer.data(), 5000), 5000);
  EXPECT_EQ(buffer.substr(0, 5000), text);
  EXPECT_LT(DLLCPPLib::decompress_gzip(theirs.data(), size, buffer.data(), 4999), 0);
  EXPECT_LT(DLLCPPLib::decompress_gzip(theirs.data(), size - 1, buffer.data(), 8000), 0);
}

TEST_F(CoreTest, PoolsReuseInTheirOwnOrder) {
  std::vector<int>& list = ListPool<int>::Get();
  list.push_back(1);
  ListPool<int>::Release(list);
  // The released list is lent out again, and emptied on the way.
  EXPECT_EQ(&ListPool<int>::Get(), &list);
  EXPECT_THAT(list, IsEmpty());

  ObjectPool<int> stack(nullptr, nullptr);
  int& lent = stack.Get();
  stack.Get();
  stack.Release(lent);
  // Two objects were made, one is still out and one is back, hence 2, 1 and 1. Handing the same
  // one back again is logged as an error.
  EXPECT_EQ(std::tuple(stack.CountAll(), stack.CountActive(), stack.CountInactive()), std::tuple(2, 1, 1));
  stack.Release(lent);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("already released")));

  std::vector<int> cleared;
  SuperObjectPool::Create<int>([next = 0]() mutable { return ++next; },
                               [&](int item) { cleared.push_back(item); });
  // The pool starts empty, so the three calls create 1, 2 and 3.
  for (int i = 0; i < 3; ++i) SuperObjectPool::Get<int>();
  SuperObjectPool::Push(3);
  SuperObjectPool::Push(1);
  // 3 was pushed before 1 and comes back first, so this pool is a queue. Removing it clears all
  // the items it ever made, including 2 and 3, which are still lent out, and from then on `Get`
  // throws.
  EXPECT_EQ(SuperObjectPool::Get<int>(), 3);
  SuperObjectPool::Remove<int>();
  EXPECT_THAT(cleared, ElementsAre(1, 2, 3));
  EXPECT_THROW(SuperObjectPool::Get<int>(), Error);
}

TEST_F(CoreTest, EmptyingAFolderKeepsItsTreeAndFollowsNoLink) {
  scratch.Write("cache/deep/noextension", "x");
  scratch.Write("precious/keep.txt", "x");
  // Emptying the cache must not reach through this link and delete files in the folder behind it.
  std::filesystem::create_directory_symlink(scratch / "precious", scratch / "cache/link");
  EXPECT_TRUE(QuickAcessUtils::CheckDirectory(scratch / "cache", true));
  EXPECT_THAT(ListFiles(scratch / "cache"), IsEmpty());
  EXPECT_TRUE(FolderExists(scratch / "cache/deep") && FileExists(scratch / "precious/keep.txt"));

  // A path that names a file cannot serve as a folder: the answer is false, with one error logged.
  EXPECT_FALSE(QuickAcessUtils::CheckDirectory(scratch / "precious/keep.txt", false));
  EXPECT_EQ(TakeErrors().size(), 1U);
}

TEST_F(CoreTest, CopyingAFolderReplacesFilesWithoutWritingIntoThem) {
  scratch.Write("from/a.bytes", "new");
  scratch.Write("from/sub/b", "b");
  scratch.Write("from/sub/b.meta", "");
  // Held open across the copy. The reader still sees `old` afterwards, because the copy puts a new
  // file in place of the old one instead of overwriting its bytes. Files ending in `.meta` are
  // left out.
  File reader(scratch.Write("to/a.bytes", "old"), File::Mode::Read);

  EXPECT_TRUE(QuickAcessUtils::CopyDirectory(scratch / "from", scratch / "to", true));
  EXPECT_THAT(ListFiles(scratch / "to"), ElementsAre("a.bytes", "sub/b"));
  EXPECT_EQ(ReadFile(scratch / "to/a.bytes"), "new");
  EXPECT_EQ(reader.ReadPiece(), "old");

  // A missing source gives false without a log entry, whereas copying a folder into its own
  // subfolder is also logged. Without that refusal the copy could keep finding its own output.
  EXPECT_FALSE(QuickAcessUtils::CopyDirectory(scratch / "missing", scratch / "to", true));
  EXPECT_FALSE(QuickAcessUtils::CopyDirectory(scratch / "from", scratch / "from/sub/in", true));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("into itself")));
}

TEST_F(CoreTest, TheBattleLogTakesAnyCallAndGivesNothing) {
  // `select("#", ...)` counts results, so 0 means that not even a nil comes back. Each argument
  // list carries its length `n`, since the length operator is unreliable for a table that starts
  // with nil.
  Lua(R"(
    for _, name in ipairs({"Reload", "AddSingleData", "Clear"}) do
      local call = ConsoleBattle[name]
      for _, arguments in ipairs({{n = 0}, {n = 1, "text"}, {n = 1, 7}, {n = 5, nil, {}, print, Vector2(1, 2), true}}) do
        equal(select("#", call(unpack(arguments, 1, arguments.n))), 0)
      end
      equal(select("#", ConsoleBattle[name](ConsoleBattle)), 0)
    end)");
}

TEST_F(CoreTest, ACameraLookingStraightDownSeesASquareOfGround) {
  Screen::SetResolution(500, 500);
  const SceneObject& eye = Build(R"({"name": "eye", "components": [{"type": "Camera", "fieldOfView": 90},
      {"type": "Transform", "localPosition": [1, 12, 3], "localEulerAngles": [90, 0, 0]}]})");
  // The eye is at height 12 and the plane at 2, so the distance is 10. Half of the 90 degree view
  // is 45, whose tangent is 1, so the view reaches 10 to each side of (1, 3): from (-9, -7), 20 by
  // 20. The square screen makes both sides equal.
  const Rect ground = QuarnMath::GetCameraToPlaneRect(*eye.GetComponent<Camera>(), 2);
  EXPECT_LT(Distance(ground.Min(), Vector2{-9, -7}) + Distance(ground.Size(), Vector2{20, 20}), 1e-3f);
}

}  // namespace
}  // namespace quarn
