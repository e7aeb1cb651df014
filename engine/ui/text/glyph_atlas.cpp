/*
 * Packs glyph images into one square texture, which `Add` doubles until the image fits or the
 * limit is reached. Growing and clearing both go through `Reset`, which gives the atlas a new
 * version and raises a news flag shared by all atlases; `TakeNews` reads and lowers it.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace quarn {
namespace {

/// Clear texels to the left of each glyph and below it, so that filtering never reaches a neighbour.
constexpr int kGap = 1;

// Shared by all atlases, so no two have the same version; the first is 1, which leaves 0 free.
uint64_t lastVersion = 0;
bool hasNews = false;

}  // namespace

bool GlyphAtlas::TakeNews() { return std::exchange(hasNews, false); }

GlyphAtlas::GlyphAtlas() : texture(&Create<Texture2D>(1, 1, TextureFormat::Alpha8)) { Clear(); }

Texture& GlyphAtlas::GetTexture() const { return *texture; }

void GlyphAtlas::DestroyTexture() {
  DestroyImmediate(texture);
  hasNews = true;
}

bool GlyphAtlas::RefusesGlyphs() const {
  hasNews |= isFull;
  return isFull;
}

std::optional<Rect> GlyphAtlas::Add(const GlyphImage& image) {
  std::optional<ShelfPacker::Place> place;
  while (!(place = packer.Add(image.width + kGap, image.height + kGap, texture->Width() - kGap))) {
    if (texture->Width() >= kMaxSide) {
      isFull = hasNews = true;
      return std::nullopt;
    }
    Grow();
  }

  // A 10 by 12 image asks for 11 by 13; given the place (11, 0), it is copied to (12, 1).
  const int x = place->x + kGap;
  const int y = place->y + kGap;
  for (int row = 0; row < image.height; ++row) {
    // Image rows run from the top down and texture rows from the bottom up, so row 0 lands at y +
    // height - 1.
    std::ranges::copy(image.Row(row), texture->EditRows(y + image.height - 1 - row, 1).begin() + x);
  }
  return Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(image.width),
              static_cast<float>(image.height)};
}

void GlyphAtlas::Clear() {
  Reset(kFirstSide);
  isFull = false;
  packer = {};
  // The emptied packer gives its first place at (0, 0), which keeps glyphs off the solid texel and
  // its clear neighbours.
  packer.Add(1 + kGap, 1 + kGap, kFirstSide);
  texture->EditRows(0, 1)[0] = UINT8_MAX;
}

void GlyphAtlas::Reset(int side) {
  texture->Reset(side, side);
  texelSize = 1.0f / side;
  version = ++lastVersion;
  hasNews = true;
}

void GlyphAtlas::Grow() {
  const int side = texture->Width();
  // Copied out first, as `Reset` replaces the texture's contents.
  const std::vector<uint8_t> kept(texture->Bytes().begin(), texture->Bytes().end());
  Reset(2 * side);
  for (int row = 0; row < side; ++row)
    std::copy_n(&kept[row * side], side, texture->EditRows(row, 1).begin());
}

}  // namespace quarn
