/*
 * Checks how `AppConfig` and `AtlasRelative` read, compare and verify the lists that describe a
 * packed game. Some tests let the packer produce these lists, others write a bundle by hand to get
 * contents the packer would not make. `Init` reads the files into the static `instance`, so a test
 * writes its files first, calls `Init` and then looks at that instance. The reasons for a refusal
 * come back through a callback or the error log.
 */
#include "engine/assets/archive.h"
#include "engine/base/files.h"
#include "src/content/app_config.h"
#include "src/content/asset_bundle_path_define.h"
#include "tests/support/engine_test.h"
#include "tests/support/packed_game.h"

namespace quarn {
namespace {

class ManifestTest : public EngineTest {
 protected:
  // Packs a single JSON asset under the file name the game looks for, which lets a test give a
  // manifest arbitrary lists.
  void WriteBundle(const std::string& folder, const std::string& name, const std::string& json) {
    scratch.Write(JoinPath(folder, AssetBundlePathDefine::BundleFileName(name)),
                  WriteArchive({{name + ".json", std::make_shared<const std::string>(json)}}));
  }

  /// Why `VerifyAssets` refuses the folder "new"; empty when it passes.
  std::string Fault() {
    // The reason arrives through the callback while the result says pass or fail. The expectation
    // ties them together: a pass without silence, or a refusal without a reason, fails the test.
    std::string fault;
    AppConfig::onVerifyAssetError = [&](const std::string& reason) { fault = reason; };
    const bool passes = AppConfig::VerifyAssets(scratch / "new");
    EXPECT_EQ(passes, fault.empty());
    return fault;
  }

  // Where `Init` finds the manifest and the atlas index, relative to the scratch folder.
  const std::string packaged = "app/616e64726f6964";
};

// The update leaves `a` alone, changes `b` and `m`, adds `n` and drops `c`. A dropped file does
// not appear among the changes.
TEST_F(ManifestTest, CompareListsWhatIsNewOrChangedAndAlwaysTheManifest) {
  InstallGame(
      {{"assets/a.txt", "same"}, {"assets/b.txt", "old"}, {"assets/c.txt", "gone"}, {"scripts/m.lua", ""}});
  PackGame({{"assets/a.txt", "same"},
            {"assets/b.txt", "new"},
            {"scripts/m.lua", "return 1"},
            {"scripts/n.lua", "--"}},
           AssetBundlePathDefine::DeCompressPath(), "--update");
  // `old` has to be fetched before `Init` puts the downloaded manifest in its place. The manifest
  // is listed even when nothing differs, with a fixed size of 10000. The total is the new bundle
  // `b` plus 8 bytes for `return 1`, 2 for `--` and those 10000, hence `bundleSize + 10010`.
  Lua(R"(
    local old = AppConfig.instance
    local same = old:Compare(old)
    equal({same.files, same.sizes, same.total}, {{"617070636f6e666967.ab"}, {10000}, 10000})

    AppConfig.Init()
    local changes = old:Compare(AppConfig.instance)
    local bundleSize = #Loader.BlockLoadBytes(AssetBundlePathDefine.deCompressPath .. "/62.ab")
    equal(changes.files, {"62.ab", "6d.bytes", "6e.bytes", "617070636f6e666967.ab"})
    equal(changes.sizes, {bundleSize, 8, 2, 10000})
    equal(changes.total, bundleSize + 10010)

    old.depends.md5 = {}
    fails("unequal length", function() old:Compare(AppConfig.instance) end)
  )");
}

TEST_F(ManifestTest, VerifyAssetsChecksTheListedFilesThatArePresent) {
  EXPECT_EQ(Fault(), "config not exist");
  // Folders do not matter: the manifest lies in `a` and `61.ab` two levels down, and both are
  // found. `62.ab` is listed but absent and `63.ab` is present but unlisted, and neither is a
  // fault. The md5 values belong to the contents `abc` and `a`.
  WriteBundle("new/a", "appconfig", R"({"type": "AppConfig", "depends": {
      "abs": ["61.ab", "62.ab"], "md5": ["900150983cd24fb0d6963f7d28e17f72", "missing"], "sizes": [3, 3],
      "info": [[[0]], [[1]]], "luas": ["61.bytes"], "luaMd5s": ["0cc175b9c0f1b6a831c399e269772661"], "luaSizes": [1]}})");
  scratch.Write("new/deep/er/61.ab", "abc");
  scratch.Write("new/61.bytes", "a");
  scratch.Write("new/63.ab", "unlisted");
  // Verifying loads a manifest of its own, which must be gone again afterwards.
  const size_t objects = LiveObjectCount();
  EXPECT_EQ(Fault(), "");
  EXPECT_EQ(LiveObjectCount(), objects);

  scratch.Write("new/61.bytes", "");
  const std::string mismatch =
      "File:61.bytes md5 verify failed, the md5 is d41d8cd98f00b204e9800998ecf8427e,"
      "and needed md5 is 0cc175b9c0f1b6a831c399e269772661";
  EXPECT_EQ(Fault(), mismatch);
  EXPECT_THAT(TakeErrors(), ElementsAre(mismatch));
  // Both files are wrong now, and the reason names the bundle.
  scratch.Write("new/deep/er/61.ab", "abd");
  EXPECT_THAT(Fault(), HasSubstr("File:61.ab "));
  TakeErrors();

  // A manifest that is no bundle is told apart from a missing one. As soon as two files carry its
  // name, however, it counts as missing.
  scratch.Write("new/a/617070636f6e666967.ab", "no bundle");
  EXPECT_EQ(Fault(), "config not loaded");
  scratch.Write("new/617070636f6e666967.ab", "a second one");
  EXPECT_EQ(Fault(), "config not exist");
}

TEST_F(ManifestTest, ListsThatDoNotFitMakeTheAssetUnreadable) {
  // The first two variants leave out lists that must be as long as `abs` or `luas`. In the third
  // the lengths fit, but the bundle depends on index 1 while the only entry has index 0.
  for (const char* lists : {R"("abs": ["61.ab"])", R"("luas": ["61.bytes"], "luaMd5s": [""])",
                            R"("abs": ["61.ab"], "md5": [""], "sizes": [1], "info": [{"depend": [1]}])"}) {
    WriteBundle(packaged, "appconfig", fmt::format(R"({{"type": "AppConfig", "depends": {{{}}}}})", lists));
    Lua("AppConfig.Init() equal(AppConfig.instance, nil)");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("appconfig.json"),
                                          "Can not read app config, app can not run any more!"));
  }
  WriteBundle(packaged, "atlas_relative", R"({"type": "AtlasRelative", "sprites": ["a"]})");
  Lua("AtlasRelative.Init() equal(AtlasRelative.instance, nil)");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("unequal length"),
                                        "Can not read atlas_relative, app can not run any more!"));
}

// `a` is listed with `x` and again with `z`: `x` stays and the repetition is logged. An unknown
// name and nil both give nil, so the compared table ends after two entries.
TEST_F(ManifestTest, ARepeatedSpriteKeepsItsFirstAtlas) {
  WriteBundle(packaged, "atlas_relative",
              R"({"type": "AtlasRelative", "sprites": ["a", "b", "a"], "atlasName": ["x", "y", "z"]})");
  Lua(R"(
    AtlasRelative.Init()
    local index = AtlasRelative.instance
    equal({index:GetAtlasName("a"), index:GetAtlasName("b"), index:GetAtlasName("c"), index:GetAtlasName(nil)}, {"x", "y"})
  )");
  EXPECT_THAT(TakeErrors(), ElementsAre("a contains"));
}

// A null channel gives nil and is not remembered, so the file is read again. A missing key gives
// `default`, and that is kept: the later `store` has no effect.
TEST_F(ManifestTest, TheChannelIsReadUntilOneIsFound) {
  Lua("fails('ver.txt', AppConfig.GetChannel)");
  scratch.Write("app/ver.txt", "[]");
  Lua("fails('no JSON object', AppConfig.GetChannel)");
  scratch.Write("app/ver.txt", R"({"channel": null})");
  Lua("equal(AppConfig.GetChannel(), nil)");
  scratch.Write("app/ver.txt", "{}");
  Lua("equal(AppConfig.GetChannel(), 'default')");
  scratch.Write("app/ver.txt", R"({"channel": "store"})");
  Lua("equal(AppConfig.GetChannel(), 'default')");
}

}  // namespace
}  // namespace quarn
