/*
 * Packs small games and checks the result from inside the engine, on disk and through the packer's
 * messages. The first tests load what was packed and question it in Lua. The others compare
 * folders byte by byte, match error texts against faulty sources, and run the packer and the game
 * as commands. Sources are given as maps from path to content, so each test shows its whole input.
 */
#include "engine/base/files.h"
#include "engine/render/bitmap.h"
#include "tests/support/engine_test.h"
#include "tests/support/packed_game.h"
#include "tests/support/programs.h"

namespace quarn {
namespace {

using PackTest = EngineTest;

// Its width of 8 matters to the border case below, where 5 + 5 does not fit.
const std::string kSquare = SolidSvg(8, 8, "#ffffff");

TEST_F(PackTest, AtlasSpritesKeepTheirPixelsAndBordersAcrossPages) {
  // Blue with a single red pixel in the corner, so a flipped or shifted copy would be noticed.
  Bitmap corner(6, 4, {0, 0, 255, 255});
  corner.At(0, 0) = {255, 0, 0, 255};
  // A JSON file beside a picture of the same name carries its border.
  InstallGame({{"atlases/ui/corner.png", corner.EncodePng()},
               {"atlases/ui/corner.json", R"({"border": [1, 2, 3, 0]})"},
               {"atlases/ui/more/green.svg", SolidSvg(5, 9, "#00ff00")},
               {"atlases/ui/wide.png", Bitmap(2100, 2030, {255, 255, 0, 255}).EncodePng()},
               {"atlases/ui/tall.svg", SolidSvg(30, 40, "#ff00ff")}});
  Lua("Loader.LoadAsset('ui', function(asset) atlas = asset end, nil)");
  // The asset arrives in a callback, so frames have to run until the global is set.
  RunUntil("atlas");
  // Coordinates outside the 6 x 4 sprite are read on purpose: (-1, -1) must repeat the red corner
  // and (6, 4) the blue one, which shows that the edges are extended in the page. The others read
  // far corners, such as (4, 8) of the 5 x 9 picture. The texture comparisons prove that more than
  // one page was needed, since the small sprites share one and the large picture is elsewhere. A
  // missing or nil name gives nil.
  Lua(R"(
    local function pixel(name, x, y)
      local sprite = atlas:GetSpriteByName(name)
      return sprite.texture:GetPixel(sprite.rect.x + x, sprite.rect.y + y)
    end
    near(pixel("corner", 0, 0), Color(1, 0, 0, 1))
    near(pixel("corner", -1, -1), Color(1, 0, 0, 1))
    near(pixel("corner", 6, 4), Color(0, 0, 1, 1))
    near(pixel("green", 4, 8), Color(0, 1, 0, 1))
    near(pixel("wide", 2099, 2029), Color(1, 1, 0, 1))
    near(pixel("tall", 0, 39), Color(1, 0, 1, 1))

    local corner = atlas:GetSpriteByName("corner")
    equal({corner.rect.width, corner.rect.height, corner.border}, {6, 4, Vector4(1, 2, 3, 0)})
    assert(corner.texture == atlas:GetSpriteByName("green").texture)
    assert(corner.texture ~= atlas:GetSpriteByName("wide").texture)
    equal({atlas:GetSpriteByName("lost"), atlas:GetSpriteByName(nil)}, {})
  )");
}

// The sprite s uses the texture t, and the atlas b uses s as well as dot, which is packed in the
// bundle u. So the list for b must hold all of them.
TEST_F(PackTest, TheManifestListsDependenciesWindowsAndConfiguration) {
  InstallGame({{"settings.json", R"({"version": "1.2.3", "contentVersion": "1.2.9", "channel": "store"})"},
               {"scripts/config/items.lua", "return {}"},
               {"atlases/u/dot.svg", kSquare},
               {"assets/t.svg", kSquare},
               {"assets/s.json", R"({"type": "Sprite", "texture": {"asset": "t"}})"},
               {"assets/b.json", R"({"type": "Atlas", "sprites": [{"asset": "s"}, {"asset": "dot"}]})"},
               {"assets/w.json", R"({"components": [{"type": "Mediator"}]})"}});
  // Bundle names lose their last three characters, ".ab", before they are decoded. The indices in
  // depend count from 0 and Lua's from 1, hence the + 1. Each list ends with the bundle itself,
  // after the ones it needs: b gives "s t u b". The object with a Mediator is reported as a
  // window, and the script under config by its dotted name.
  Lua(R"(
    local lists = AppConfig.instance.depends
    local needs = {}
    local function nameAt(index) return QuarnALG.DecodeHexString(lists.abs[index]:sub(1, -4)) end
    for i, item in ipairs(lists.info) do
      local names = {}
      for _, index in ipairs(item.depend) do table.insert(names, nameAt(index + 1)) end
      needs[nameAt(i)] = table.concat(names, " ")
    end
    equal(needs, {atlas_relative = "atlas_relative", b = "s t u b", s = "t s", t = "t", u = "u", w = "w"})
    equal({LuaHelper.GetAllMediators(), LuaHelper.GetAllLuaConfigs()}, {{"w"}, {"config.items"}})
    equal({AppConfig.instance.version, AppConfig.GetChannel()}, {"1.2.9", "store"})
    assert(AppConfig.VerifyAssets(App.appFolder))
  )");
  // This file holds version, 1.2.3, while the manifest above reports contentVersion, 1.2.9.
  EXPECT_EQ(ReadFile(scratch / "app/ver.txt"), R"({"version":"1.2.3","channel":"store"})");
}

TEST_F(PackTest, EqualInputGivesEqualBytesWhateverWasThereBefore) {
  const SourceFiles game{
      {"atlases/u/a.svg", kSquare}, {"atlases/u/b.svg", kSquare}, {"assets/n.txt", "note"}};
  // Leaves other files in the folder first, so the next pack has to clear them away to match the
  // one made in an empty folder.
  PackGame({{"assets/stale.txt", ""}, {"scripts/stale.lua", ""}}, scratch / "one", "--update");
  PackGame(game, scratch / "one", "--update");
  PackGame(game, scratch / "two", "--update");
  PackGame(game, scratch / "app");
  // The stale names must be gone, and an exact list also catches a file too many.
  EXPECT_THAT(ListFiles(scratch / "one"),
              ElementsAre("617070636f6e666967.ab", "61746c61735f72656c6174697665.ab",
                          "6c61756e63686572.bytes", "6e.ab", "75.ab"));
  // The exit code is 0 only if both comparisons find no difference. The second holds the update
  // against the folder inside the full game, with the script files left out.
  EXPECT_EQ(
      RunCommand(fmt::format("cd {} && diff -r one two && diff -x '*.bytes' one app/616e*", scratch / ""))
          .exitCode,
      0);
}

TEST_F(PackTest, AMistakeNamesItsFileAndPlace) {
  // Each case pairs a faulty source with a part of the message that must name the place. The
  // border adds up to 10 on a picture 8 wide; two pictures called a clash even from different
  // folders; and a misspelt method is found by its path through the children and components.
  const std::pair<SourceFiles, const char*> cases[] = {
      {{{"assets/a.json", R"({"type": "Sprite", "texture": {"asset": "lost"}})"}},
       R"(a.json: texture: unknown asset "lost")"},
      {{{"settings.json", R"({"scriptKey": ""})"}}, "settings.json: scriptKey: the key is empty"},
      {{{"assets/appconfig.txt", ""}}, "assets/appconfig.txt: the name appconfig is kept"},
      {{{"atlases/a.svg", kSquare}}, "atlases/a.svg: a picture belongs in the folder"},
      {{{"atlases/u/a.png", "no picture"}}, "atlases/u/a.png: the picture is"},
      {{{"atlases/u/a.json", "{}"}}, "atlases/u/a.json: the atlas has no picture"},
      {{{"atlases/u/a.svg", kSquare}, {"atlases/u/a.json", R"({"border": [5, 0, 5, 0]})"}},
       "atlases/u/a.json: border: "},
      {{{"atlases/u/a.svg", kSquare}, {"atlases/v/a.svg", kSquare}},
       "atlases/v/a: another file is the asset a"},
      {{{"atlases/u/a.svg", kSquare}, {"assets/u.txt", ""}}, "atlases/u: the asset u has a bundle"},
      {{{"scenes/first.json", R"([{"name": "Main Camera", "components": [{"type": "Camera"}]}])"}},
       "scenes/first.json: no Begin is switched on, so the scripts would never start"},
      {{{"scenes/first.json", R"([{"name": "b", "active": false, "components": [{"type": "Begin"}]}])"}},
       "scenes/first.json: no Begin is switched on"},
      {{{"assets/gm.json", R"({"components": [{"type": "GMPlugin"}], "children": [{"components": [
            {"type": "Button", "onClickCalls": [{"target": {"ref": "", "type": "GMPlugin"}, "method": "Hidee"}]}]}]})"}},
       R"(gm.json: children[0].components[0].onClickCalls[0].method: GMPlugin has no method "Hidee")"},
  };
  for (const auto& mistake : cases) {
    // Both parts are required, so a crash with another exit code does not pass for a reported
    // mistake.
    EXPECT_THAT(ErrorOf([&] { PackGame(mistake.first, scratch / "out"); }),
                AllOf(HasSubstr("exited with 1"), HasSubstr(mistake.second)));
  }
  // Checked after the whole loop: none of the failed runs may leave an output folder behind.
  EXPECT_FALSE(FolderExists(scratch / "out"));
}

TEST_F(PackTest, SkipsHiddenScriptsAndNeverWritesOverItsSource) {
  const std::string source = scratch / "mine";
  CreateFolder(source + "/scripts");
  WriteFile(source + "/scripts/launcher.lua", "");
  WriteFile(source + "/scripts/._launcher.lua", "left by a file manager");
  WriteFile(source + "/settings.json", "{}");
  // The target is the same folder spelled with "/." at the end, so comparing the two texts would
  // not reveal it.
  EXPECT_THAT(RunCommand(fmt::format("quarn-pack {0} {0}/.", source)).err, HasSubstr("is the source folder"));
  // The refusal has to come before anything is written, so the settings are still as they were.
  EXPECT_EQ(ReadFile(source + "/settings.json"), "{}");
}

TEST_F(PackTest, AGameWithOnlyALauncherStartsWithoutErrors) {
  // There is no settings file, so the printed 1.0.0 is the default version.
  PackGame({{"scripts/launcher.lua", "print(AppConfig.instance.version)"}}, scratch / "game");
  // Five frames of 0.02 seconds end the run without a call to quit.
  const ProgramResult run = RunCommand(fmt::format("quarn {} --data {} --headless --step 0.02 --frames 5",
                                                   scratch / "game", scratch / "data"));
  EXPECT_EQ(run.out, "1.0.0\n");
  // The added newline lets the pattern match an error on the first line too.
  EXPECT_THAT("\n" + run.err, testing::Not(HasSubstr("\nE ")));
}

}  // namespace
}  // namespace quarn
