#pragma once

#include <optional>

#include "engine/ui/text/font_face.h"
#include "engine/ui/text/shelf_packer.h"

namespace quarn {

class Texture2D;

/// The texture that a font's glyphs are rendered into. It doubles its side as it fills, up to a limit; from
/// there on it refuses glyphs until it is cleared. The texel at (0, 0) is solid, for underlines.
class GlyphAtlas {
 public:
  static constexpr int kFirstSide = 512;
  static constexpr int kMaxSide = 4096;

  /// Whether any atlas has changed its version, refused a glyph or ended since the last call.
  static bool TakeNews();

  GlyphAtlas();

  Texture& GetTexture() const;
  void DestroyTexture();

  /// Changes when the atlas grows or is cleared, either of which spoils texture coordinates.
  uint64_t Version() const { return version; }

  /// A texel's side in texture coordinates.
  float TexelSize() const { return texelSize; }

  bool IsFull() const { return isFull; }

  /// For a caller that spares itself the rendering: as `IsFull`, and counts as a refusal.
  bool RefusesGlyphs() const;

  /// The texels that the image was copied to, which stay its own when the atlas grows.
  std::optional<Rect> Add(const GlyphImage& image);

  void Clear();

 private:
  void Reset(int side);
  void Grow();

  Ref<Texture2D> texture;
  ShelfPacker packer;
  uint64_t version = 0;
  float texelSize = 0;
  bool isFull = false;
};

}  // namespace quarn
