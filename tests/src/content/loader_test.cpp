/*
 * Drives the loader through its Lua and C++ entry points against a small packed game and checks
 * which callbacks come, in what order, and what stays open afterwards. The fixture packs the
 * files, then defines the Lua helpers `answers` and `load`, which record every answer in the
 * globals `heard` (order of tags) and `got` (results by tag). Tests advance frames by hand between
 * requests and releases, because the frame in which an answer arrives is part of what they check.
 * Leaks show up as a difference between the live object count and the baseline taken at the end of
 * `Install`, so that call has to come first.
 */
#include "src/content/loader.h"

#include <filesystem>
#include <random>

#include "engine/base/files.h"
#include "engine/scene/time.h"
#include "src/content/app_config.h"
#include "src/content/asset_bundle_manager.h"
#include "src/content/asset_bundle_path_define.h"
#include "src/core/yield_helper.h"
#include "tests/support/engine_test.h"
#include "tests/support/packed_game.h"

namespace quarn {
namespace {

class LoaderTest : public EngineTest {
 protected:
  void Install(SourceFiles files = {}) {
    // `insert` keeps an entry that is already there, so a test that passes its own file under one
    // of these paths wins over the default. `icon` names `wall` as its texture, which gives the
    // tests a bundle with a dependency.
    files.insert({{"assets/note.txt", "hello"},
                  {"assets/row.json", R"({"name": "row"})"},
                  {"assets/wall.svg", SolidSvg(4, 4, "#808080")},
                  {"assets/icon.json", R"({"type": "Sprite", "texture": {"asset": "wall"}})"},
                  {"atlases/ui/red.svg", SolidSvg(4, 4, "#ff0000")},
                  {"atlases/ui/blue.svg", SolidSvg(4, 4, "#0000ff")}});
    InstallGame(files);
    Lua(R"(
      heard, got = {}, {}
      function answers(tag)
        return function(result) got[tag] = result table.insert(heard, tag) end,
               function() table.insert(heard, tag .. " failed") end
      end
      function load(name, tag, class)
        local comp, error = answers(tag or name)
        Loader.LoadAsset(name, comp, error, class)
      end
    )");
    // The singletons are created before the count so that their own objects belong to the
    // baseline. If the first load created them instead, they would look like leaks in
    // `ExpectAllClosed`.
    Loader::Instance();
    AssetBundleManager::Instance();
    YieldHelper::Instance();
    idleObjects = LiveObjectCount();
  }

  /// Every load that has a slot ends within this.
  void Settle() { Frames(4); }

  // Waits first, since releases take effect over frames. The comparison is exact, so an object too
  // few fails as well as one too many.
  void ExpectAllClosed() {
    Settle();
    EXPECT_EQ(LiveObjectCount(), idleObjects);
  }

  // Bundle files are named by the hexadecimal bytes of the asset name: `wall` becomes
  // `77616c6c.ab`, the form in which the expected errors show it.
  static std::string Packaged(const std::string& name) {
    return JoinPath(AssetBundlePathDefine::ProjectExportPath(), AssetBundlePathDefine::BundleFileName(name));
  }

  size_t idleObjects = 0;
};

// Four requests hold `row`: the one whose callback raises an error, `first`, `second` and `late`.
// Three releases therefore leave one holder, and the asset must survive the wait. The release by
// name then drops the count to zero, but `again` asks in the same frame, before anything is
// closed, and must get the very same object.
TEST_F(LoaderTest, UsersOfANameShareOneLoadUntilTheLastReleasesIt) {
  Install();
  Lua(R"(
    Loader.LoadAsset("row", function() error("a faulty user") end, nil)
    load("row", "first") load("row", "second") equal(heard, {})
  )");
  Settle();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a faulty user")));
  // The asset is loaded by now, so `late` is answered inside the call, without a frame in between.
  Lua(R"(
    load("row", "late")
    equal(heard, {"first", "second", "late"})
    assert(got.first == got.late and not got.first.activeSelf)
    for i = 1, 3 do Loader.UnLoadAsset(got.first) end
  )");
  Settle();
  Lua("Loader.UnLoadAssetWithName('row') load('row', 'again')");
  Settle();
  Lua("assert(got.again == got.first and IsAlive(got.first)) Loader.UnLoadAssetWithName('row')");
  ExpectAllClosed();
}

// `view` is a sprite made from the same texture that `wall` hands out. After both are released,
// the texture must stay alive because `icon` still uses it, and releasing `icon` must close the
// two together.
TEST_F(LoaderTest, ADependencyStaysExactlyAsLongAsSomeoneNeedsIt) {
  Install();
  Lua("load('icon') load('wall') load('wall', 'view', Sprite)");
  Settle();
  Lua(R"(
    assert(got.icon.texture == got.wall and got.view.texture == got.wall)
    Loader.UnLoadAsset(got.wall) Loader.UnLoadAsset(got.view)
  )");
  Settle();
  Lua("assert(IsAlive(got.wall)) Loader.UnLoadAsset(got.icon)");
  ExpectAllClosed();
}

// `red` and `blue` come from the same atlas folder, so dropping `blue` must not cost `red` its
// answer. The two requests for `icon.ab` are matched by two releases before any frame has passed.
TEST_F(LoaderTest, EveryReleaseDuringALoadTakesEffectAndSilencesOnlyItsOwnRequest) {
  Install();
  Lua(R"(
    for i = 1, 2 do Loader.LoadAssetBundle("icon.ab", answers("bundle")) end
    for i = 1, 2 do Loader.UnLoadAssetBundle("icon.ab") end
    load("red") load("blue") load("note")
    Loader.UnLoadAssetWithName("blue")
  )");
  // After one frame the load of `note` is under way but not yet answered, so this release meets a
  // later stage than the one of `blue`.
  Frames();
  Lua("Loader.UnLoadAssetWithName('note')");
  Settle();
  Lua("equal(heard, {'red'}) Loader.UnLoadAsset(got.red)");
  ExpectAllClosed();
}

TEST_F(LoaderTest, FifteenFilesOpenAtATime) {
  // Sixteen bundles are one more than the limit: fifteen are answered after the first frame and
  // the last one after the second.
  SourceFiles files;
  for (int i = 1; i <= 16; ++i) files[fmt::format("assets/t{}.txt", i)] = "";
  Install(files);
  Lua("for i = 1, 16 do Loader.LoadAssetBundle('t' .. i .. '.ab', answers(i)) end");
  Frames();
  Lua("equal(#heard, 15)");
  Frames();
  // The folder in front of a bundle name is ignored, so `folder/t1.ab` finds the open `t1` and is
  // answered at once. That makes two users, hence the `refCount` of 2. A bundle also lists itself
  // among its `depends`.
  Lua(R"(
    Loader.LoadAssetBundle("folder/t1.ab", answers("open already"))
    equal({heard[16], heard[17]}, {16, "open already"})
    equal({got[1].abName, got[1].refCount, got[1].finish, got[1].depends}, {"7431.ab", 2, true, {"7431.ab"}})
  )");
}

TEST_F(LoaderTest, FailuresReachTheErrorCallbackAndCanBeTriedAgain) {
  Install();
  Lua("load('lost') equal(heard, {'lost failed'})");
  EXPECT_THAT(TakeErrors(), ElementsAre("6c6f7374.ab:lost does not exists in the filelist,please check!"));

  // Half a file cannot be opened as a bundle, so `icon` fails through its dependency. The second
  // request releases the bundle from inside its own error callback, which must not upset the
  // counts. Both requests share one load, so the error is logged once.
  const std::string wall = ReadFile(Packaged("wall"));
  WriteFile(Packaged("wall"), wall.substr(0, wall.size() / 2));
  Lua("load('icon')");
  Lua("Loader.LoadAssetBundle('icon.ab', nil, function() Loader.UnLoadAssetBundle('icon.ab') end)");
  ExpectAllClosed();
  EXPECT_THAT(TakeErrors(),
              ElementsAre("77616c6c.ab can't be loaded and the complete event will not be dispatched!"));

  // A broken download gives way to the packaged file.
  WriteFile(Packaged("wall"), wall);
  scratch.Write("data/616e64726f6964/77616c6c.ab", "broken");
  Lua("load('icon') load('note', 'wrong type', Sprite)");
  Settle();
  // A request refused for its type still counts as a user of `note`: with `kept` that makes 2, and
  // the three releases take the count to -1, which is logged.
  Lua(R"(
    equal(heard, {"lost failed", "icon failed", "wrong type failed", "icon"})
    Loader.LoadAssetBundle("note.ab", answers("kept"))
    equal(got.kept.refCount, 2)
    for i = 1, 3 do Loader.UnLoadAssetWithName("note") end
  )");
  Frames();
  EXPECT_THAT(TakeErrors(), testing::Contains("AssetBundle UnLoad AB refcout 6e6f7465.ab -1"));
}

TEST_F(LoaderTest, WithoutAManifestALoadFailsAndWithoutAnIndexItIsAnError) {
  Install();
  Lua(R"(
    AppConfig.instance = nil
    load("note") equal(heard, {"note failed"})
    AtlasRelative.instance = nil
    fails("no atlas index", function() load("note") end)
  )");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("does not exists in the filelist")));
}

// `lost.ab` fails at once, yet its group stays silent until `note.ab` is done too. The group whose
// two members are released after one frame must never answer.
TEST_F(LoaderTest, GroupsAnswerOnceAfterTheirLastMember) {
  Install();
  Lua(R"(
    Loader.LoadAssetBundleGroup({}, answers("empty"))
    Loader.LoadAssetBundleGroup({"lost.ab", "note.ab"}, answers("partly"))
    Loader.LoadAssetBundleGroup({"row.ab", "note.ab"}, answers("bundles"))
    Loader.LoadAssetGroup({"row", "note"}, answers("assets"))
    Loader.LoadAssetGroup({"icon", "wall"}, answers("released"))
    equal(heard, {"empty"})
  )");
  TakeErrors();
  Frames();
  Lua("Loader.UnLoadAssetBundle('icon.ab') Loader.UnLoadAssetBundle('wall.ab')");
  Settle();
  // `row` arrives active from a group, whereas a single `LoadAsset` hands it out inactive. The
  // failed group keeps its hold on the member that did open, so `note` has three holders
  // (`partly`, `bundles`, `assets`) and `row` has two, which the closing loop releases.
  Lua(R"(
    equal(heard, {"empty", "partly failed", "bundles", "assets"})
    equal({got.bundles[1].abName, got.assets[1].activeSelf, got.assets[2].text}, {"726f77.ab", true, "hello"})
    for _, name in ipairs({"note", "note", "note", "row", "row"}) do Loader.UnLoadAssetBundle(name .. ".ab") end
  )");
  ExpectAllClosed();
}

TEST_F(LoaderTest, ARestartDropsLoadsAtEveryStage) {
  Install();
  // The baseline is taken again without the singletons, because each round below ends with them
  // destroyed.
  SingtonMng::Destroy();
  Frames();
  idleObjects = LiveObjectCount();
  for (int frames = 0; frames < 3; ++frames) {
    Lua("load('icon') Loader.LoadAssetGroup({'row', 'note'}, answers('group'))");
    // Zero, one or two frames let the restart hit the loads at a different stage in each round.
    Frames(frames);
    DestroyImmediate(&SingtonMng::GetMono<SingtonMng>().Owner());
    // Answers given before the restart are legitimate. Clearing the list here leaves just those
    // that come after it, and there must be none.
    Lua("heard = {}");
    ExpectAllClosed();
    Lua("equal(heard, {})");
  }
}

TEST_F(LoaderTest, LoadsAlsoEndWhenFramesDoNotWaitForThem) {
  Install();
  // Without the fixed step a load can take any number of frames, so the test waits for the results
  // instead of calling `Settle`.
  Time::isFixedStep = false;
  Lua("load('icon') load('red')");
  RunUntil("got.icon and got.red");
}

TEST_F(LoaderTest, RandomLoadsReleasesAndFailuresAnswerOnceAndLeaveNothingOpen) {
  constexpr int kAtlases = 24;
  constexpr int kBroken = 3;
  // The constant seed makes every run repeat the same sequence, so a failure can be reproduced.
  std::mt19937 random(7);
  SourceFiles files;
  std::vector<std::string> names{"red", "blue", "icon"};
  for (int i = 0; i < kAtlases; ++i) {
    // An atlas asset can name any number of sprites, which makes a graph with shared and deep dependencies.
    const std::string sprite = fmt::format("s{}", i);
    // Two neighbouring sprites share a texture: `s0` and `s1` use `t0`, `s2` and `s3` use `t1`,
    // and so on up to `t11`.
    files["assets/" + sprite + ".json"] =
        fmt::format(R"({{"type": "Sprite", "texture": {{"asset": "t{}"}}}})", i / 2);
    files[fmt::format("assets/t{}.svg", i / 2)] = SolidSvg(2, 2, "#ffffff");
    files[fmt::format("assets/a{}.json", i)] = fmt::format(
        R"({{"type": "Atlas", "sprites": [{{"asset": "{}"}}, {{"asset": "s{}"}}, {{"asset": "red"}}]}})",
        sprite, random() % kAtlases);
    names.insert(names.end(), {sprite, fmt::format("a{}", i)});
  }
  Install(files);
  // Without `t0` to `t2`, the sprites `s0` to `s5` cannot load, nor can an atlas that names one of
  // them.
  for (int i = 0; i < kBroken; ++i) std::filesystem::remove(Packaged(fmt::format("t{}", i)));

  struct Use {
    std::string name;
    int answers = 0;
    // True while this use still owes the loader a release. It is cleared by `release` and by the
    // failure callback, since a failed load must not be released.
    bool isHeld = true;
    Ref<Object> asset;
  };
  // The callbacks keep references to the elements, and a deque leaves those valid when it grows at
  // the end. A vector would move them.
  std::deque<Use> uses;
  const auto release = [](Use& use) {
    if (std::exchange(use.isHeld, false)) Loader::UnLoadAssetWithName(use.name);
  };
  // Of ten choices, three load, six release and one lets a frame pass, so many releases meet loads
  // that are still under way.
  for (int step = 0; step < 4000; ++step) {
    const auto choice = random() % 10;
    if (choice < 3 || uses.empty()) {
      Use& use = uses.emplace_back(Use{names[random() % names.size()]});
      Loader::LoadAsset(
          use.name, [&use](Object* asset) { ++use.answers, use.asset = asset; },
          [&use] { ++use.answers, use.isHeld = false; });
    } else if (choice < 9) {
      // Picks one of the newest six uses. `min` keeps the index in range while there are fewer:
      // with 3 uses the remainder is 0 to 2. The use 20 places back is released too, so that older
      // loads, which may have finished, also get their turn.
      release(uses[uses.size() - 1 - random() % std::min<size_t>(uses.size(), 6)]);
      if (uses.size() > 20) release(uses[uses.size() - 20]);
    } else {
      Frames();
    }
  }
  Frames(20);
  for (Use& use : uses) {
    // Zero answers are fine for a use that was released early. One that is still held must have an
    // asset that is alive, as the `Ref` turns empty when its object is destroyed.
    EXPECT_LE(use.answers, 1) << use.name;
    EXPECT_TRUE(!use.isHeld || use.asset) << use.name;
    release(use);
  }
  ExpectAllClosed();
  EXPECT_THAT(TakeErrors(), testing::Each(HasSubstr("can't be loaded")));
}

}  // namespace
}  // namespace quarn
