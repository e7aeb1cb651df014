/*
 * Times the encoding of emoji and the decoding of picture tags at two text lengths, and the
 * switching of a label between two texts with pictures. The last case also counts how many image
 * objects were not there after the first text.
 */
#include "benchmarks/support/speed_target.h"
#include "engine/base/unicode.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "src/richtext/emoji_decoder.h"
#include "tests/support/packed_game.h"

namespace quarn {
namespace {

constexpr int kShort = 10'000;
constexpr int kLong = 100'000;

std::string Repeated(std::u16string_view phrase, size_t length) {
  // The length is in UTF-16 units, not in bytes or characters. Whole phrases are added until there
  // are enough, and the surplus is cut off, so the text may end inside a phrase.
  std::u16string units;
  while (units.size() < length) units += phrase;
  return ToUtf8(units.substr(0, length));
}

RichText& AddRichText() {
  SceneObject& object = SceneObject::New("text");
  object.AddComponent<RectTransform>().SetSizeDelta({600, 100});
  return object.AddComponent<RichText>();
}

void EncodeEmoji(benchmark::State& state) {
  const std::string text = Repeated(u"To arms! 😀 北境告急 ❤🇨🇳🤖 ", state.range());
  for (auto _ : state) benchmark::DoNotOptimize(EmojiDecoder::Instance()->EncodeEmoji(text));
}

void DecodePic(benchmark::State& state) {
  const BenchEngine engine;
  RichText& label = AddRichText();
  const std::string text = Repeated(u"To arms! ≙d83dde00≙ 北境告急 ≙coin,-4≙ ", state.range());
  for (auto _ : state) benchmark::DoNotOptimize(label.DecodePic(text));
}

void ShowAnotherRichText(benchmark::State& state) {
  BenchEngine engine;
  InstallGame({{"atlases/ui/coin.svg", SolidSvg(8, 8, "#ffd060")},
               {"atlases/ui/gem.svg", SolidSvg(8, 8, "#60d0ff")}});
  RichText& label = AddRichText();
  // Two pictures each, in opposite order: the label has to change what its images show, but needs
  // no more of them.
  const std::string texts[] = {"120 ≙coin≙ and 5 ≙gem≙", "≙gem≙ for ≙coin≙"};
  size_t shown = 0;
  const auto showNext = [&] {
    label.SetRichText(texts[shown++ % std::size(texts)]);
    engine.Frame();
  };
  showNext();
  // A copy of the references, taken once the first text has been shown, since `images` may change
  // with later texts.
  const std::vector<Ref<TImage>> first = label.images;
  for (auto _ : state) showNext();
  // Counts by identity: 0 if both images were reused, 2 if both were replaced.
  state.counters["objects"] = static_cast<double>(std::ranges::count_if(
      label.images, [&](const auto& image) { return std::ranges::count(first, image) == 0; }));
}

BENCHMARK(EncodeEmoji)->Arg(kShort)->Arg(kLong);
BENCHMARK(DecodePic)->Arg(kShort)->Arg(kLong);
BENCHMARK(ShowAnotherRichText);

// For ten times the text, linear work takes about 10 times as long; quadratic work would take
// about 100 times and miss the limit clearly.
const SpeedTarget kEncode("Encoding the emoji of 100,000 units against 10,000", "EncodeEmoji/100000",
                          "EncodeEmoji/10000", 12);
const SpeedTarget kDecode("Decoding the picture tags of 100,000 units against 10,000", "DecodePic/100000",
                          "DecodePic/10000", 12);
const SpeedTarget kReuse("Objects made for a second text with as many pictures", "ShowAnotherRichText",
                         "objects");

}  // namespace
}  // namespace quarn
