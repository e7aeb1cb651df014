/*
 * Measures text rebuilding against a plain copy of as many vertices, and the first showing of new
 * glyphs against FreeType alone. The dynamic and the SDF case share one paragraph and one rebuild
 * loop, and differ in the font. The two glyph cases read the same font file and go through the
 * same 3,000 characters at the same size.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <set>

#include "benchmarks/support/speed_target.h"
#include "engine/base/unicode.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/text/dynamic_font.h"
#include "src/ui/text/t_text.h"

namespace quarn {
namespace {

constexpr int kLength = 200;
constexpr int kFontSize = 28;
constexpr char16_t kFirstChinese = 0x4E00;
constexpr int kNewGlyphs = 3000;

std::u16string Paragraph() {
  std::u16string units;
  while (units.size() < kLength)
    units += u"The northern keep asks for 120 archers. 北境要塞请求一百二十名弓箭手，速来。";
  // Every character here takes one UTF-16 unit, so the cut leaves exactly 200 characters.
  return units.substr(0, kLength);
}

TText& AddText(std::u16string_view units) {
  auto& text = SceneObject::New("text").AddComponent<TText>();
  text.GetRectTransform().SetSizeDelta({600, 400});
  text.SetVerticalOverflow(VerticalWrapMode::Overflow);
  text.SetFontSize(kFontSize);
  text.SetText(ToUtf8(units));
  return text;
}

void Rebuild(benchmark::State& state, TText& text) {
  // The first build is done before the counter starts, so that only repeated builds are counted.
  text.RebuildIfDirty();
  const AllocationCounter allocations(state);
  for (auto _ : state) {
    // Without the mark, `RebuildIfDirty` would find nothing to do from the second iteration on.
    text.SetVerticesDirty();
    text.RebuildIfDirty();
  }
}

void CopyTextVertices(benchmark::State& state) {
  // One quad for each of the 200 characters.
  const std::vector<UIVertex> from(kLength * Text::kVerticesPerQuad);
  std::vector<UIVertex> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(UIVertex));
    benchmark::DoNotOptimize(to.data());
  }
}

void RebuildDynamicText(benchmark::State& state) {
  const BenchEngine engine;
  Rebuild(state, AddText(Paragraph()));
}

void RebuildSDFText(benchmark::State& state) {
  const BenchEngine engine;
  auto& font = Create<SDFFont>();
  font.pointSize = 48;
  font.lineHeight = 56;
  const std::u16string units = Paragraph();
  // The set drops repeated characters, so the font gets one entry for each distinct one. All share
  // the same made-up metrics, as no real font is needed.
  for (const char16_t unit : std::set(units.begin(), units.end())) {
    font.charInfos.push_back({unit, {0, 0, 0.1f, 0.1f}, {0, -50, 40, 48}, 40});
  }
  TText& text = AddText(units);
  text.sdfFont = &font;
  Rebuild(state, text);
}

void RenderWithFreeType(benchmark::State& state) {
  const auto file = FontFace::ReadDefaultFile();
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Init_FreeType(&library);
  // FreeType does not copy the memory it is given, so `file` has to outlive the face.
  FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(file->data()), std::ssize(*file), 0, &face);
  // A width of 0 means the same as the height.
  FT_Set_Pixel_Sizes(face, 0, kFontSize);
  for (auto _ : state) {
    for (int i = 0; i < kNewGlyphs; ++i) {
      // Each call renders into the face's one glyph slot and replaces the glyph before it, so
      // every iteration does the full work again.
      FT_Load_Char(face, kFirstChinese + i, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER);
    }
  }
  // Also frees the faces that belong to the library.
  FT_Done_FreeType(library);
}

void ShowNewGlyphs(benchmark::State& state) {
  BenchEngine engine;
  const auto file = FontFace::ReadDefaultFile();
  std::u16string units;
  // From 0x4E00 to 0x59B7, all within one UTF-16 unit.
  for (int i = 0; i < kNewGlyphs; ++i) units += static_cast<char16_t>(kFirstChinese + i);
  TText& text = AddText(units);
  for (auto _ : state) {
    // A new font object for each iteration, or the glyphs of the previous one could be reused and
    // would no longer be new.
    DestroyImmediate(text.GetFont());
    text.SetFont(&Create<DynamicFont>(file));
    engine.Frame();
  }
}

BENCHMARK(CopyTextVertices);
BENCHMARK(RebuildDynamicText);
BENCHMARK(RebuildSDFText);
BENCHMARK(RenderWithFreeType);
BENCHMARK(ShowNewGlyphs);

const SpeedTarget kDynamic("Rebuilding a text of 200 characters against a copy of its vertices",
                           "RebuildDynamicText", "CopyTextVertices", 10);
const SpeedTarget kSDF("The same on the SDF path", "RebuildSDFText", "CopyTextVertices", 10);
const SpeedTarget kDynamicSteady("Allocations in rebuilding a text", "RebuildDynamicText", "allocations");
const SpeedTarget kSDFSteady("Allocations in rebuilding an SDF text", "RebuildSDFText", "allocations");
const SpeedTarget kFirstShowing("Showing 3,000 new Chinese glyphs against FreeType's rendering of them",
                                "ShowNewGlyphs", "RenderWithFreeType", 2);

}  // namespace
}  // namespace quarn
