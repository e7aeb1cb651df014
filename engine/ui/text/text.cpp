/*
 * Draws a string as a mesh of glyph quads and keeps that mesh in step with the font's texture.
 * Setters mark the graphic dirty; `OnPopulateMesh` then has the generator lay the string out,
 * notes the scale and the texture version it was filled with, and writes the triangles.
 * `FollowFontTextures`, a task of the frame's mesh phase, compares those noted versions with the
 * fonts' present ones and refills the texts that differ. Measuring uses a generator of its own, so
 * the layout of the last fill stays as it was.
 */
#include "engine/ui/text/text.h"

#include "engine/reflect/describe.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text/glyph_atlas.h"

namespace quarn {
namespace {

const FrameTask kFollowFontTextures(FramePhase::Meshes, &Text::FollowFontTextures);

// Held as references, because the caller rebuilds between its passes and tests each one again
// before use.
std::vector<Ref<Text>> TextsInScene() {
  std::vector<Ref<Text>> texts;
  for (SceneObject* root : SceneObject::Roots()) {
    for (Text* text : root->GetComponentsInChildren<Text>(true)) texts.emplace_back(text);
  }
  return texts;
}

}  // namespace

QUARN_DESCRIBE(Text, Graphic) {
  constexpr Access kOpen = Authored | Scripts;
  type.Property(
      "text", &Text::GetText,
      [](Text& self, std::optional<std::string> value) { self.SetText(value.value_or("")); }, kOpen);
  type.Property("font", &Text::GetFont, &Text::SetFont, kOpen);
  type.Property("fontSize", &Text::FontSize, &Text::SetFontSize, kOpen);
  type.Property("fontStyle", &Text::GetFontStyle, &Text::SetFontStyle, kOpen);
  type.Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing, kOpen);
  type.Property("supportRichText", &Text::SupportRichText, &Text::SetSupportRichText, kOpen);
  type.Property("alignment", &Text::Alignment, &Text::SetAlignment, kOpen);
  type.Property("horizontalOverflow", &Text::HorizontalOverflow, &Text::SetHorizontalOverflow, kOpen);
  type.Property("verticalOverflow", &Text::VerticalOverflow, &Text::SetVerticalOverflow, kOpen);
}

void Text::SetText(std::string value) {
  if (text == value) return;
  text = std::move(value);
  SetVerticesDirty();
}

void Text::SetFont(Font* value) {
  if (font == value) return;
  font = value;
  // Another font brings another texture through `MainTexture`, so new vertices alone would not do.
  SetAllDirty();
}

// The empty extents do no harm: with `Overflow`, no line has a maximum width.
float Text::PreferredWidth() {
  TextSettings settings = GenerationSettings({});
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  return Measure(text, settings).x;
}

// The rectangle's height plays no part, since measuring never cuts lines off; the result may be
// taller than the rectangle.
float Text::PreferredHeight() {
  return Measure(text, GenerationSettings(GetRectTransform().GetRect().Size())).y;
}

Vector2 Text::Measure(std::string_view value, const TextSettings& settings) {
  // One generator serves every caller, so calls must not overlap.
  static TextGenerator measurer;
  return measurer.Measure(value, settings);
}

TextSettings Text::GenerationSettings(Vector2 extents) const {
  return {.font = font,
          .color = GetColor(),
          .fontSize = fontSize,
          .fontStyle = fontStyle,
          .lineSpacing = lineSpacing,
          .richText = supportRichText,
          .alignment = alignment,
          .horizontalOverflow = horizontalOverflow,
          .verticalOverflow = verticalOverflow,
          .extents = extents,
          .pivot = GetRectTransform().Pivot(),
          .pixelsPerUnit = PixelsPerUnit()};
}

// Requested at the pixel size that the text is drawn with, then turned back into units: 20 pixels
// at a scale of 2 are 10 units.
Vector2 Text::GlyphSize(char32_t character) const {
  const TextSettings settings = GenerationSettings({});
  const Glyph glyph = Font::OrDefault(font).RequestGlyph(character, settings.PixelSize(fontSize), fontStyle);
  return glyph.bounds.Size() / settings.pixelsPerUnit;
}

float Text::PixelsPerUnit() const {
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1;
}

Texture* Text::MainTexture() const {
  Texture* texture = Font::OrDefault(font).GetTexture();
  return texture ? texture : Graphic::MainTexture();
}

// A new parent can mean a canvas of another scale, for which glyphs must be requested at another
// pixel size.
void Text::OnParentChanged() {
  if (PixelsPerUnit() != filledPixelsPerUnit) SetVerticesDirty();
}

void Text::OnPopulateMesh(VertexStream& stream) {
  const TextSettings settings = GenerationSettings(GetRectTransform().GetRect().Size());
  generator.Populate(text, settings);
  filledPixelsPerUnit = settings.pixelsPerUnit;
  // Read after the fill, whose own requests may change the version; an earlier reading would make
  // this text look out of date at once.
  filledTextureVersion = Font::OrDefault(font).TextureVersion();
  stream.Clear();
  // The generator's closing quad, which only marks the end of the text, is left out.
  AppendQuads(generator.Quads().first(generator.VisibleCount()), stream.TriangleList());
}

// Vertices already in the vector stay in front. It is resized once, 3 quads adding 18 vertices,
// and then written through a pointer.
void Text::AppendQuads(std::span<const TextQuad> quads, std::vector<UIVertex>& triangles) {
  const size_t start = triangles.size();
  triangles.resize(start + kVerticesPerQuad * quads.size());
  UIVertex* next = triangles.data() + start;
  for (const TextQuad& quad : quads) {
    const Vector2 min = quad.area.Min();
    const Vector2 max = quad.area.Max();
    const auto addCorner = [&](bool isRight, bool isTop) {
      next->position = {isRight ? max.x : min.x, isTop ? max.y : min.y, 0};
      next->uv0 = {isRight ? quad.uv.Max().x : quad.uv.x, isTop ? quad.uv.Max().y : quad.uv.y};
      next->color = quad.color;
      ++next;
    };
    addCorner(false, true);
    addCorner(true, true);
    addCorner(true, false);
    addCorner(true, false);
    addCorner(false, false);
    addCorner(false, true);
  }
}

// The first rebuild may itself request glyphs, so the news is taken only after it. Refilling one
// text can grow a texture and so spoil the quads of another that was filled earlier in the same
// pass; hence the passes repeat until one brings no news.
void Text::FollowFontTextures() {
  RebuildAllDirty();
  if (!GlyphAtlas::TakeNews()) return;

  // Room is made once, so this ends even when the scene shows more glyphs than a texture can hold.
  std::vector<Ref<Text>> texts = TextsInScene();
  // A text that was never filled has no quads that could be out of date.
  std::erase_if(texts, [](const Ref<Text>& text) { return !text->filledTextureVersion; });
  for (const Ref<Text>& text : texts) Font::OrDefault(text->font).MakeRoom();
  do {
    for (const Ref<Text>& text : texts) {
      if (text && text->filledTextureVersion != Font::OrDefault(text->font).TextureVersion())
        text->SetAllDirty();
    }
    RebuildAllDirty();
  } while (GlyphAtlas::TakeNews());
}

}  // namespace quarn
