/*
 * Checks what is read from authored files: JSON templates that become scene objects, the archive
 * that carries them, and a game's settings. A small component with fields of several kinds is
 * described to the reflection layer, and templates name it by its class. Good input is checked
 * field by field. Bad input must give an error that names the file and the place, and a refused
 * template must leave no object behind.
 */
#include "engine/assets/archive.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/settings.h"
#include "engine/base/color.h"
#include "engine/reflect/describe.h"
#include "engine/scene/input.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

// Has a field for several kinds of authored value: an enumeration, a list, a reference to an
// asset, one to a component of another object, and one to a whole object, through which a template
// can name itself.
class Signpost : public Component {
 public:
  Key key = Key::Escape;
  std::vector<Color> colours;
  Ref<TextAsset> words;
  Ref<Transform> target;
  Ref<SceneObject> next;
};

}  // namespace

QUARN_DESCRIBE(Signpost, Component) {
  type.Field("key", &Signpost::key, Authored);
  type.Field("colours", &Signpost::colours, Authored);
  type.Field("words", &Signpost::words, Authored);
  type.Field("target", &Signpost::target, Authored);
  type.Field("next", &Signpost::next, Authored);
  // Does nothing; it is there so that a template can use a method's name as a field and be
  // refused.
  type.Method(
      "Point", [](Signpost&) {}, Authored);
}

namespace {

class AuthoredTest : public EngineTest {};

TEST_F(AuthoredTest, ATemplateLoadsDormantWithItsFieldsAndEndsWithItsBundle) {
  AddAssets({{"hello.txt", "hi"}});
  // "hello" names the asset without its extension, and "arm/tip" is a path through the names of
  // the children. The colours come in both forms: a list of three gets alpha 1, and an object gets
  // 0 for the channels it leaves out.
  AssetBundle& bundle = AddAssets({{"post.json", R"({
    "components": [{"type": "Signpost", "key": "Enter", "colours": [[1, 0, 0], {"g": 1, "a": 0.5}],
                    "words": {"asset": "hello"}, "target": {"ref": "arm/tip"}}],
    "children": [{"name": "arm", "children": [{"name": "tip"}]}]})"}});
  const Ref<Signpost> post = bundle.Load<Signpost>("post");
  EXPECT_EQ(post->key, Key::Enter);
  EXPECT_THAT(post->colours, ElementsAre(Color{1, 0, 0, 1}, Color{0, 1, 0, 0.5f}));
  EXPECT_EQ(*post->words->bytes, "hi");
  EXPECT_EQ(post->target->Name(), "tip");
  EXPECT_FALSE(post->IsCreated());
  EXPECT_EQ(SceneObject::Find("post"), nullptr);
  // The asset exists, but not as the type asked for, which gives null.
  EXPECT_EQ(bundle.Load<TextAsset>("post"), nullptr);

  // The reference must turn false by itself, as the bundle takes the template with it.
  bundle.Unload(true);
  EXPECT_FALSE(post);
}

TEST_F(AuthoredTest, AMistakeNamesFileAndPlaceAndLeavesNothing) {
  // Puts the fields into the second child, so the places reported start at children[1]. Doubled
  // braces are literal ones to the formatter.
  const auto with = [](std::string_view fields) {
    return fmt::format(R"({{"children": [{{}}, {{"components": [{{"type": "Signpost", {}}}]}}]}})", fields);
  };
  const std::pair<std::string, std::string> cases[] = {
      {"{\n\"name\": }", "t.json: parse error at line 2"},
      {std::string(100000, '['), "t.json: nested more than"},
      {R"({"components": [{"type": "Nope"}]})", "t.json: components[0]: unknown class \"Nope\""},
      {R"({"child": []})", "t.json: unknown field \"child\""},
      {with(R"("color": 1)"), "t.json: children[1].components[0]: Signpost has no field \"color\""},
      {with(R"("Point": 1)"), "components[0]: Signpost has no field \"Point\""},
      {with(R"("key": "Any")"), "components[0].key: \"Any\" is not a Key"},
      {with(R"("colours": [[0], [1, "x"]])"), "components[0].colours[1].g: expected a number, got a string"},
      {with(R"("target": {"ref": "far"})"), "components[0].target: unknown reference \"far\""},
      {with(R"("words": {"asset": "lost"})"), "components[0].words: unknown asset \"lost\""},
      {with(R"("next": {"asset": "t"})"), "t.json refers to itself"},
  };
  for (const auto& [json, message] : cases) {
    AssetBundle& bundle = AddAssets({{"t.json", json}});
    // Counted before and after the load, so objects made before the mistake was found would show.
    const size_t before = LiveObjectCount();
    EXPECT_EQ(bundle.Load("t"), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(message)));
    EXPECT_EQ(LiveObjectCount(), before);
  }
}

TEST_F(AuthoredTest, ADamagedBundleDoesNotOpen) {
  const std::string payload(500, 'x');
  const std::string whole = WriteArchive({{"a.png", std::make_shared<const std::string>(payload)}});
  ASSERT_NE(AssetBundle::OpenBytes("whole", whole), nullptr);

  // Each proper prefix is tried, from the empty one to the archive less its last byte.
  for (size_t length = 0; length < whole.size(); ++length) {
    EXPECT_EQ(AssetBundle::OpenBytes("cut", whole.substr(0, length)), nullptr) << length;
  }
  std::string flipped = whole;
  // Relies on the payload lying in the archive unchanged, so that find reaches it. The lengths
  // stay right; one byte of content differs.
  flipped[whole.find(payload) + 100] = 'y';
  EXPECT_EQ(AssetBundle::OpenBytes("flipped", flipped), nullptr);
}

TEST_F(AuthoredTest, SettingsAreLaidOverTheDefaults) {
  scratch.Write("game/settings.json", R"({"version": "2.0.1", "pikeConstant": 4000000000})");
  const Settings settings = Settings::Read(scratch / "game");
  EXPECT_EQ(settings.contentVersion, "2.0.1");
  // Larger than INT32_MAX, 2147483647, but within an unsigned 32-bit number.
  EXPECT_EQ(settings.pikeConstant, 4000000000U);
  // Not in the file, so the default must remain.
  EXPECT_EQ(settings.scriptKey, "PEMTOK");

  scratch.Write("game/settings.json", R"({"reportHosts": ["a", 2]})");
  EXPECT_THAT(ErrorOf([&] { Settings::Read(scratch / "game"); }), HasSubstr("settings.json: reportHosts"));

  // Builds "L0" to "L31", exactly the 32 names allowed; "L32" below is the 33rd.
  std::string layers = R"("L0")";
  for (int layer = 1; layer < 32; ++layer) layers += fmt::format(R"(, "L{}")", layer);
  scratch.Write("game/settings.json", fmt::format(R"({{"layers": [{}]}})", layers));
  EXPECT_EQ(Settings::Read(scratch / "game").layers.size(), 32U);
  scratch.Write("game/settings.json", fmt::format(R"({{"layers": [{}, "L32"]}})", layers));
  EXPECT_THAT(ErrorOf([&] { Settings::Read(scratch / "game"); }),
              HasSubstr("settings.json: layers: there can be at most 32"));
}

}  // namespace
}  // namespace quarn
