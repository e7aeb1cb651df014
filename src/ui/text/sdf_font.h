#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/text/text_settings.h"
#include "engine/ui/vertex_stream.h"

namespace quarn {

/// One glyph of an `SDFFont`. Lengths are font units: pixels at the font's `pointSize`.
struct SDFCharInfo {
  int id = 0;  ///< A UTF-16 unit.
  Rect uv;     ///< A negative x or y marks a glyph that is not in the atlas.
  Rect vert;   ///< From the pen at the top of the line, so mostly at negative y.
  float advance = 0;

  bool IsInAtlas() const { return uv.x >= 0 && uv.y >= 0; }
};

/// The units that a colour pair held, counted in the text without its colour tags.
struct RichTextInfo {
  int start = 0;
  int length = 0;
  Color color;

  bool operator==(const RichTextInfo&) const = default;
};

/// The bounds of each UTF-16 unit of a text, in local units; none for a unit without a quad.
using UnitAreas = std::vector<std::optional<Rect>>;

/// How a text wants to be drawn. The SDF path cuts nothing off and draws no bars, so it carries `vWrap`,
/// `isStrick`, `strickColor` and `isUnderLine` without reading them.
struct SDFGenerateInfo {
  Rect rect;
  int fontSize = 0;
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool hWrap = false;
  bool vWrap = false;
  float lineSpace = 1;
  Color top = kWhite;  ///< Each line has a gradient of its own.
  Color bottom = kWhite;
  Color outColor;
  bool isOutLine = false;
  float outLineSize = 0;
  Color shadowColor;
  bool isShadow = false;
  Vector2 shadowSize;
  bool isStrick = false;
  Color strickColor;
  bool isUnderLine = false;
  bool itatic = false;
};

/// A data asset of glyphs as signed distance fields, which stay sharp at any size and get their outline from
/// the shader. quarn-pack bakes one from a font file.
class SDFFont : public Asset {
 public:
  /// The atlas's alpha is 0.5 on a glyph's edge and falls to 0 this many ems outside it, which is also the
  /// widest outline. The shader "UI/PelkGraphic_Font" counts on it.
  static constexpr float kSpread = 0.125f;

  Ref<Texture2D> texture;
  float lineHeight = 0;
  int pointSize = 0;
  Vector3 sOffset;  ///< Added to every corner of a glyph.
  std::vector<SDFCharInfo> charInfos;

  // As baked; the layout reads none of these.
  int atlasSize = 0;
  float baseline = 0;
  float ascender = 0;
  float descender = 0;
  float centerLine = 0;
  float underLine = 0;
  float underLineSize = 0;

  /// `charInfos` by id, as they were at its first use. Two records of one id are an error.
  const std::unordered_map<int, SDFCharInfo>& CharMap() const;

  /// Whether the atlas holds every unit, markup included and white space aside. False for none.
  bool CheckCouldSDF(std::optional<std::string_view> s) const;

  /// Removes the colour pairs and appends their runs, outer ones first. Other pairs stay as they are written,
  /// as does everything from a tag that is never closed. Takes time in proportion to the length.
  /// `origins` is given the former index of each unit that is left.
  static void ParseRich(std::u16string& s, std::vector<RichTextInfo>& rst,
                        std::vector<size_t>* origins = nullptr);

  /// The colour of the pair whose tags run from `s1` to `s2` and from `s3` to `s4`, brackets included; clear
  /// when it is no colour pair, and black when its number is unreadable.
  static Color DecodeColor(std::u16string_view s, size_t s1, size_t s2, size_t s3, size_t s4);

  /// The width is that of the last line, unwrapped, and a margin.
  Vector2 GetPreferredSize(std::string_view s, const SDFGenerateInfo& info) const;

  /// Replaces the mesh. Each unit of the text without its colour tags has a quad (bottom left, bottom right,
  /// top right, top right, top left, bottom left), empty for white space. Copies of all of them come first:
  /// the outline's shadow, the glyphs' shadow, the outline; the shadow is all in the shadow colour, its
  /// outline part too. A character that the font lacks is drawn as "?".
  void Generate(VertexStream& vh, std::string_view s, const SDFGenerateInfo& info) const;

  /// Where `Generate` puts each unit of `s`, whose colour tags are nowhere. White space is a point at its
  /// pen, one font size below the top of its line.
  void FindUnitAreas(std::string_view s, const SDFGenerateInfo& info, UnitAreas& areas) const;

 private:
  mutable std::optional<std::unordered_map<int, SDFCharInfo>> charMap;
};

}  // namespace quarn
