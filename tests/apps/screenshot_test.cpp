#include "engine/base/files.h"
#include "tests/support/pixel_test.h"
#include "tests/support/programs.h"

namespace quarn {
namespace {

TEST(ScreenshotTest, ItShowsTheLastFrameHoweverTheRunEnds) {
  const ScratchFolder scratch;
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

  for (const auto& [frames, red] : {std::pair{60, 0.6f}, {500, 0.8f}}) {
    const ProgramResult result = run(frames, "last.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Bitmap shot = Bitmap::Decode(ReadFile(scratch / "last.png"));
    EXPECT_THAT(ToColor(shot.At(29, 39)), IsColor({red, 1, 0, 1}, 0.004f));
  }
}

TEST(ScreenshotTest, ItsFolderIsMadeOrItFailsBeforeTheFirstFrame) {
  const ScratchFolder scratch;
  scratch.Write("game/scripts/launcher.lua", "print('started')");
  ASSERT_EQ(RunCommand(fmt::format("quarn-pack {} {}", scratch / "game", scratch / "app")).exitCode, 0);
  const auto run = [&](const std::string& file) {
    return RunCommand(fmt::format("cd {} && quarn app --data data --headless --frames 1 --screenshot {}",
                                  scratch / "", file));
  };

  const ProgramResult made = run("new/shots/last.png");
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.out, "started\n");
  EXPECT_EQ(Bitmap::Decode(ReadFile(scratch / "new/shots/last.png")).width, 900);

  // A file where the folder would be, and a folder where the file would be.
  scratch.Write("taken", "");
  for (const char* file : {"taken/last.png", "new/shots"}) {
    const ProgramResult refused = run(file);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_THAT(refused.err, testing::HasSubstr(fmt::format("cannot save the screenshot {}: ", file)));
  }
}

}  // namespace
}  // namespace quarn
