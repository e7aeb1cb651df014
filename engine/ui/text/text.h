#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/text_generator.h"

namespace quarn {

/// A graphic that draws a string. Its mesh has one quad for every UTF-16 unit, markup and white space
/// included, and none for lines that are cut off below. As triangles, a quad reads top left, top right,
/// bottom right, bottom right, bottom left, top left.
class Text : public Graphic {
 public:
  static constexpr size_t kVerticesPerQuad = 6;

  virtual const std::string& GetText() const { return text; }
  virtual void SetText(std::string value);

  /// Without one, the text is drawn with `Font::Default()`.
  Font* GetFont() const { return font; }
  void SetFont(Font* value);

  int FontSize() const { return fontSize; }
  void SetFontSize(int value) { ChangeMeshInput(fontSize, value); }

  FontStyle GetFontStyle() const { return fontStyle; }
  void SetFontStyle(FontStyle value) { ChangeMeshInput(fontStyle, value); }

  float LineSpacing() const { return lineSpacing; }
  void SetLineSpacing(float value) { ChangeMeshInput(lineSpacing, value); }

  /// Whether markup is obeyed (see `TextMarkup`) or shown.
  bool SupportRichText() const { return supportRichText; }
  void SetSupportRichText(bool value) { ChangeMeshInput(supportRichText, value); }

  TextAnchor Alignment() const { return alignment; }
  void SetAlignment(TextAnchor value) { ChangeMeshInput(alignment, value); }

  HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode value) { ChangeMeshInput(horizontalOverflow, value); }

  VerticalWrapMode VerticalOverflow() const { return verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode value) { ChangeMeshInput(verticalOverflow, value); }

  /// Of the longest line, when nothing wraps.
  float PreferredWidth() override;

  /// At the rectangle's present width.
  float PreferredHeight() override;

  /// The size that any string would take under `settings`.
  static Vector2 Measure(std::string_view value, const TextSettings& settings);

  /// This text's settings for an area of that size; hand them to a `TextGenerator` to place a caret.
  TextSettings GenerationSettings(Vector2 extents) const;

  /// The layout of the last mesh fill.
  const TextGenerator& CachedGenerator() const { return generator; }

  Texture* MainTexture() const override;

  void OnParentChanged() override;

  /// For the frame loop: fills again every text whose glyphs have moved in their font's texture.
  static void FollowFontTextures();

 protected:
  void OnPopulateMesh(VertexStream& stream) override;

  /// Of a character's quad, at this text's size and style.
  Vector2 GlyphSize(char32_t character) const;

  /// Appends the six vertices of each quad.
  static void AppendQuads(std::span<const TextQuad> quads, std::vector<UIVertex>& triangles);

  /// What is drawn. Writing it directly asks for no redraw.
  std::string text;

 private:
  float PixelsPerUnit() const;

  Ref<Font> font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  bool supportRichText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  TextGenerator generator;
  float filledPixelsPerUnit = 1;
  std::optional<uint64_t> filledTextureVersion;  ///< None until it is first filled from its font.
};

}  // namespace quarn
