/*
 * Runs the packed game as a separate process against a local server and checks which content it
 * ends up with. The launcher script prints one digit each from itself, a second script and an
 * asset, followed by the manifest's version, so content mixed from two versions shows up in the
 * output. The tests offer an update, launch, and compare that line, for a normal update, for
 * unusable content and for a process that dies during the install. The data folder carries the
 * installed state from one launch to the next.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

#include "engine/base/files.h"
#include "tests/support/child_process.h"
#include "tests/support/packed_game.h"
#include "tests/support/programs.h"

namespace quarn {
namespace {

using testing::AnyOf;

// Has to equal the code that the macro passes to _Exit, since the kill test tells a killed run by
// it.
constexpr int kKilled = 9;

/// Lets a run die before its KILL_AT-th change to the file system.
constexpr const char* kMacro = R"(
  HTTPLoader.timeout = 1e9
  local left = tonumber(os.getenv("KILL_AT"))
  local function mortal(operation)
    return function(...)
      left = left - 1
      if left == 0 then require("ffi").cdef("void _Exit(int);") require("ffi").C._Exit(9) end
      return operation(...)
    end
  end
  os.rename = mortal(os.rename)
  LuaHelper = setmetatable({CopyDirectory = mortal(LuaHelper.CopyDirectory)}, {__index = LuaHelper})
)";

/// Ends by printing the versions of itself, another script, an asset and the manifest.
constexpr const char* kLauncher = R"(
  local HotUpdate = require("game.hot_update")
  if HotUpdate.FinishInterruptedInstall() then return end
  local last = 0
  local function onProgress(fraction)
    assert(fraction >= last - 1e-6 and fraction <= 1)
    last = fraction
  end
  HotUpdate.Run({os.getenv("HOST")}, onProgress, function(failure)
    Loader.LoadAsset("note", function(note)
      io.write(VERSION, require("other"), note.text:sub(1, 1), " ", AppConfig.instance.version, failure and " " .. failure or "")
      App.Quit(0)
    end, nil)
  end)
)";

class HotUpdateTest : public testing::Test {
 protected:
  HotUpdateTest() {
    PackGame(Game(1), scratch / "app");
    CreateFolder(scratch / "update");
    // The folder is still empty, so a launch before Offer finds no update.
    server.emplace("--content " + scratch / "update");
  }

  // The version goes into both scripts, the note and the manifest: Game(2) should print "222
  // 1.0.2", while an old second script would give "212 1.0.2".
  static SourceFiles Game(int version, const std::string& line = "1.0") {
    return {
        {"settings.json", fmt::format(R"({{"version": "1.0.1", "contentVersion": "{}.{}"}})", line, version)},
        {"macro.lua", kMacro},
        {"scripts/launcher.lua", fmt::format("VERSION = {} {}", version, kLauncher)},
        {"scripts/other.lua", fmt::format("return {}", version)},
        {"scripts/game/hot_update.lua", ReadFile(RepositoryPath("sample/scripts/game/hot_update.lua"))},
        {"assets/note.txt", std::to_string(version)}};
  }

  void Offer(const SourceFiles& game) const { PackGame(game, scratch / "update", "--update"); }

  // With killAt at 0 the macro's counter goes straight to -1 and does not meet 0 again, so the run
  // is not killed. Offline, the host has port 1, where no server of the test listens.
  ProgramResult Launch(bool isOnline = true, int killAt = 0) const {
    return RunCommand(fmt::format(
        "HOST=http://127.0.0.1:{} KILL_AT={} timeout 60 quarn {} --data '{}' --headless --screen 9x16",
        isOnline ? server->httpPort : "1", killAt, scratch / "app", data));
  }

  // Declared first because data is built from it, and because the server is then stopped before
  // its folder goes.
  const ScratchFolder scratch;
  const std::string data = scratch / "the data";
  std::optional<DevServer> server;
};

TEST_F(HotUpdateTest, AnUpdateIsInstalledRunAndKept) {
  EXPECT_EQ(Launch().out, "111 1.0.1");
  SourceFiles game = Game(2);
  // Blank, so it is a valid script of two million bytes that does nothing.
  game["scripts/large.lua"] = std::string(2'000'000, ' ');
  Offer(game);
  const ProgramResult updated = Launch();
  EXPECT_EQ(updated.out, "222 1.0.2");
  EXPECT_THAT(updated.err, testing::Not(testing::HasSubstr("\nE ")));
  // Without the server, version 2 can only come from what the launch before has kept.
  EXPECT_EQ(Launch(false).out, "222 1.0.2");
  // The three changed scripts, the asset and the manifest.
  EXPECT_THAT(ListFiles(data + "/616e64726f6964"), testing::SizeIs(5));
}

TEST_F(HotUpdateTest, ContentThatIsDamagedIncompleteOrOfAnotherLineIsNotInstalled) {
  Offer(Game(2, "1.1"));
  // The offer is 1.1.2 against an installed 1.0.1; it is passed over without a failure message.
  EXPECT_EQ(Launch().out, "111 1.0.1");
  Offer(Game(2));
  scratch.Write("update/6e6f7465.ab", "damaged");
  EXPECT_EQ(Launch().out, "111 1.0.1 the download is damaged");
  std::filesystem::remove(scratch / "update/6e6f7465.ab");
  EXPECT_EQ(Launch().out, "111 1.0.1 cannot download 6e6f7465.ab");
}

TEST_F(HotUpdateTest, AKillAtAnyStepOfTheInstallLeavesWholeContent) {
  Offer(Game(2));
  ASSERT_EQ(Launch().out, "222 1.0.2");
  // Sets version 2 aside as the common starting point, so that each round tries the same step from
  // 2 to 3.
  std::filesystem::rename(data, scratch / "before");
  Offer(Game(3));

  std::vector<std::string> outcomes;
  for (int step = 1;; ++step) {
    std::filesystem::remove_all(data);
    std::filesystem::copy(scratch / "before", data, std::filesystem::copy_options::recursive);
    // A step beyond the last change kills nothing, which ends the loop once each change has had
    // its turn.
    if (Launch(true, step).exitCode != kKilled) break;
    // The next start is offline, so it has to settle the interrupted install from the files on
    // disk.
    outcomes.push_back(Launch(false).out);
  }
  EXPECT_THAT(outcomes, testing::Each(AnyOf("222 1.0.2", "333 1.0.3")));
  // Both results must occur, which proves that kills fell on either side of the point where the
  // update takes hold. It also fails for an empty list, which the check above would accept.
  EXPECT_THAT(outcomes, testing::IsSupersetOf({"222 1.0.2", "333 1.0.3"}));
}

}  // namespace
}  // namespace quarn
