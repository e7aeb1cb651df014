/*
 * Runs the packer and the player as separate processes on one-script games and checks the picture
 * that a run leaves behind. A test packs its game first, since the player starts from the packed
 * app folder, and then judges the run by its exit code, its output and the files on disk. Game,
 * app, data and pictures of a test lie in its own scratch folder, so the tests share nothing.
 */
#include <algorithm>
#include <filesystem>

#include "engine/base/files.h"
#include "tests/support/pixel_test.h"
#include "tests/support/programs.h"

namespace quarn {
namespace {

/// Every file and folder in and below `folder`.
std::vector<std::string> Tree(const std::string& folder) {
  std::vector<std::string> paths;
  // The paths are made relative so that a listing reads the same wherever the scratch folder lies.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    paths.push_back(entry.path().lexically_relative(folder));
  // Directory iteration has no fixed order; without the sort two listings of the same tree could
  // compare unequal.
  std::ranges::sort(paths);
  return paths;
}

TEST(ScreenshotTest, ItShowsTheLastFrameHoweverTheRunEnds) {
  const ScratchFolder scratch;
  // The background's red tells which frame was drawn last: it is the frame count over 100. The
  // script quits at frame 80, so a longer frame limit is never reached.
  scratch.Write("game/scripts/launcher.lua", R"(
    LuaHelper.ListenUpdate(function()
      Camera.main.backgroundColor = Color(Time.frameCount / 100, 1, 0, 0)
      if Time.frameCount == 80 then App.Quit() end
    end))");
  ASSERT_EQ(RunCommand(fmt::format("quarn-pack {} {}", scratch / "game", scratch / "app")).exitCode, 0);
  const auto run = [&](int frames, const std::string& file) {
    return RunCommand(
        fmt::format("quarn {} --data {} --headless --step 0.02 --screen 30x40 --frames {} --screenshot {}",
                    scratch / "app", scratch / "data", frames, scratch / file));
  };

  // With a limit of 60 the limit ends the run, so red is 60 / 100 = 0.6; with 500 the script's
  // quit comes first, so red is 80 / 100 = 0.8. Both runs save to one path, so the second must
  // also replace the first picture.
  for (const auto& [frames, red] : {std::pair{60, 0.6f}, {500, 0.8f}}) {
    const ProgramResult result = run(frames, "last.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Bitmap shot = Bitmap::Decode(ReadFile(scratch / "last.png"));
    // This is the far corner of a 30x40 picture. The tolerance is just over one step of an 8-bit
    // channel, 1 / 255 = 0.0039.
    EXPECT_THAT(ToColor(shot.At(29, 39)), IsColor({red, 1, 0, 1}, 0.004f));
  }
}

TEST(ScreenshotTest, ItsFolderIsMadeOrItFailsBeforeTheFirstFrame) {
  const ScratchFolder scratch;
  scratch.Write("game/scripts/launcher.lua", "print('started')");
  ASSERT_EQ(RunCommand(fmt::format("quarn-pack {} {}", scratch / "game", scratch / "app")).exitCode, 0);
  const auto run = [&](const std::string& options) {
    // Started inside the scratch folder, so the relative paths below resolve there and the
    // messages quote them as they were given.
    return RunCommand(fmt::format("cd {} && quarn app --headless --frames 1 {}", scratch / "", options));
  };

  const ProgramResult made = run("--data data --screenshot new/shots/last.png");
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.out, "started\n");
  // No --screen is given here, so this is the default width.
  EXPECT_EQ(Bitmap::Decode(ReadFile(scratch / "new/shots/last.png")).width, 900);

  // A file where a folder would be, a folder where the file would be, a path that names a folder, and a start
  // refused for another reason. None makes a folder, neither the screenshot's nor the data folder.
  scratch.Write("taken", "");
  // Taken after the good run, so it already holds app, data and new/shots. The names fresh, trail
  // and left are not in it and must not appear.
  const std::vector<std::string> before = Tree(scratch / "");
  const std::pair<const char*, const char*> refusals[] = {
      {"--screenshot taken/last.png", "cannot save the screenshot taken/last.png: "},
      {"--screenshot taken/deep/last.png", "cannot save the screenshot taken/deep/last.png: "},
      {"--screenshot new/shots", "cannot save the screenshot new/shots: "},
      {"--screenshot trail/", "cannot save the screenshot trail/: "},
      {"--input no-such.txt --screenshot left/behind/last.png", "cannot open no-such.txt: "},
  };
  for (const auto& [options, message] : refusals) {
    const ProgramResult refused = run(fmt::format("--data fresh {}", options));
    EXPECT_EQ(refused.exitCode, 1) << options;
    // The script's first act is to print, so empty output shows that it never ran.
    EXPECT_EQ(refused.out, "") << options;
    EXPECT_THAT(refused.err, testing::HasSubstr(message));
    EXPECT_EQ(Tree(scratch / ""), before) << options;
  }
  // Nor does a window that cannot be opened.
  const ProgramResult windowless = RunCommand(fmt::format(
      "cd {} && SDL_VIDEODRIVER=no-such-driver quarn app --frames 1 --data fresh --screenshot left/last.png",
      scratch / ""));
  EXPECT_EQ(windowless.exitCode, 1);
  EXPECT_THAT(windowless.err, testing::HasSubstr("no-such-driver"));
  EXPECT_EQ(Tree(scratch / ""), before);
}

TEST(ScreenshotTest, OneThatCannotBeSavedAtTheEndNamesItsPath) {
  const ScratchFolder scratch;
  // The script itself removes the folder that the player made for the picture, and its assert
  // fails if that folder is not there yet. It asks for exit code 5, but the failed save must turn
  // that into 1.
  scratch.Write("game/scripts/launcher.lua", "assert(os.remove('gone')) App.Quit(5)");
  ASSERT_EQ(RunCommand(fmt::format("quarn-pack {} {}", scratch / "game", scratch / "app")).exitCode, 0);
  const ProgramResult result = RunCommand(fmt::format(
      "cd {} && quarn app --data data --headless --frames 2 --screenshot gone/last.png", scratch / ""));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, testing::HasSubstr("E cannot open gone/last.png: No such file or directory\n"));
}

}  // namespace
}  // namespace quarn
