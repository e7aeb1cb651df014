/*
 * Packs the pictures of one atlas folder into pages and writes a sprite file for each picture.
 * Pack reads the tiles and sorts them tallest first, then repeats three steps until no tile is
 * left: FillShelves sets positions for as many as a page takes, DrawPage paints them, and
 * SpriteFile records where each one lies. A tile's position and size include its bleed throughout,
 * and only the sprite's rect leaves it out.
 */
#include "apps/pack/atlas_packer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <span>

#include "apps/pack/game_source.h"
#include "engine/assets/authored_reader.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/scoped.h"
#include "engine/reflect/convert.h"
#include "engine/reflect/json.h"
#include "engine/render/sprite.h"

namespace quarn {
namespace {

/// What every device can sample. Only a picture that is larger by itself makes a page larger.
constexpr int kPageSide = 2048;

/// Each picture's edge is repeated this far outwards, so that filtering never reaches a neighbour.
constexpr int kBleed = 2;

struct Tile {
  std::string name;
  Bitmap picture;
  Value::Map fields;  ///< From the file beside the picture.
  int x = 0;          ///< Of the lower left corner of the bleed.
  int y = 0;

  int Width() const { return picture.width + 2 * kBleed; }
  int Height() const { return picture.height + 2 * kBleed; }
};

Bitmap ReadPicture(const std::string& sourceFolder, const std::string& path) {
  try {
    Bitmap picture = Bitmap::Decode(ReadFile(JoinPath(sourceFolder, path)));
    // Checked with the bleed, because a picture larger than a page's usual side gets a page at
    // least that large.
    Bitmap::CheckSize(picture.width + 2 * kBleed, picture.height + 2 * kBleed);
    return picture;
  } catch (const Error& error) {
    throw Error("{}: {}", path, error.what());
  }
}

/// Tried on a sprite here, so that a mistake is blamed on the file that holds it.
Value::Map ReadSpriteFields(const std::string& sourceFolder, const std::string& path, const Bitmap& picture) {
  const Value json = ParseJson(ReadFile(JoinPath(sourceFolder, path)), path);
  auto& trial = Create<Sprite>();
  // Destroys the trial on every way out, also when ReadFields throws.
  const ScopeExit destroy([&] { DestroyImmediate(&trial); });
  AuthoredReader(path).ReadFields(json, ToValue(trial));
  // SpriteFile writes these three itself and appends the others.
  for (const char* taken : {"type", "texture", "rect"}) {
    if (!json[taken].IsNone()) throw Error("{}: {}: the atlas sets this field", path, taken);
  }
  const Vector4 border = trial.border;
  // Opposite edges share a side: a picture 10 wide takes 4 and 6, but not 5 and 6.
  if (std::min({border.x, border.y, border.z, border.w}) < 0 || border.x + border.z > picture.width ||
      border.y + border.w > picture.height) {
    throw Error("{}: border: it does not fit a picture of {} x {}", path, picture.width, picture.height);
  }
  return json.AsMap();
}

std::vector<Tile> ReadTiles(const std::string& sourceFolder, const std::string& folder) {
  std::vector<Tile> tiles;
  std::vector<std::string> fieldFiles;
  for (const std::string& file : ListSourceFiles(JoinPath(sourceFolder, folder))) {
    const std::string path = JoinPath(folder, file);
    if (FileExtension(path) == ".json") {
      fieldFiles.push_back(path);
    } else {
      tiles.push_back({std::string(FileStem(path)), ReadPicture(sourceFolder, path)});
    }
  }
  // Only now is each picture known, as a JSON file may be listed before its own.
  for (const std::string& path : fieldFiles) {
    const auto tile = std::ranges::find(tiles, FileStem(path), &Tile::name);
    if (tile == tiles.end()) throw Error("{}: the atlas has no picture of this name", path);
    tile->fields = ReadSpriteFields(sourceFolder, path, tile->picture);
  }
  return tiles;
}

/// Wide enough for every tile, and for a page that is about square.
int PageWidthFor(std::span<const Tile> tiles) {
  double area = 0;
  int widest = 0;
  for (const Tile& tile : tiles) {
    area += static_cast<double>(tile.Width()) * tile.Height();
    widest = std::max(widest, tile.Width());
  }
  // An area of 90000 has the root 300, which rounds up to 512. A root of 3000 would give 4096 and
  // is cut to 2048, unless a tile is wider.
  const auto side = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::sqrt(area))));
  return std::max(widest, std::min(side, kPageSide));
}

/// Places tiles, which come tallest first, on shelves until the page is full. Gives those that it placed.
std::span<Tile> FillShelves(std::span<Tile> tiles, int pageWidth) {
  // Needs at least one tile, and a page no narrower than the widest, so the first one is always
  // placed. With a width of 256, tiles of 100 x 50, 100 x 40 and 100 x 30 land at (0, 0), (100, 0)
  // and (0, 50).
  int x = 0;
  int shelfBottom = 0;
  int shelfTop = tiles.front().Height();
  size_t count = 0;
  for (Tile& tile : tiles) {
    if (x + tile.Width() > pageWidth) {
      // Stopping here, without trying smaller tiles, keeps the placed ones at the front of the
      // span, where Pack cuts them off.
      if (shelfTop + tile.Height() > kPageSide) break;
      x = 0;
      // The old top is the new bottom, and a shelf's first tile is its tallest, so its height sets
      // the new top.
      shelfBottom = std::exchange(shelfTop, shelfTop + tile.Height());
    }
    tile.x = std::exchange(x, x + tile.Width());
    tile.y = shelfBottom;
    ++count;
  }
  return tiles.first(count);
}

Bitmap DrawPage(std::span<const Tile> tiles) {
  int width = 0;
  int height = 0;
  for (const Tile& tile : tiles) {
    width = std::max(width, tile.x + tile.Width());
    height = std::max(height, tile.y + tile.Height());
  }
  Bitmap page(width, height);
  for (const Tile& tile : tiles) {
    const Bitmap& picture = tile.picture;
    for (int y = 0; y < tile.Height(); ++y) {
      for (int x = 0; x < tile.Width(); ++x) {
        // Columns 0 to 2 of a tile show column 0 of a picture 10 wide, and columns 11 to 13 its
        // column 9.
        page.At(tile.x + x, tile.y + y) = picture.At(std::clamp(x - kBleed, 0, picture.width - 1),
                                                     std::clamp(y - kBleed, 0, picture.height - 1));
      }
    }
  }
  return page;
}

// GameSource::DependenciesOf finds references by this form.
Value AssetReference(const std::string& name) { return Value::Map{{"asset", name}}; }

AssetFile SpriteFile(const Tile& tile, const std::string& pageName) {
  Value::Map json{
      {"type", "Sprite"},
      {"texture", AssetReference(pageName)},
      {"rect", Value::List{tile.x + kBleed, tile.y + kBleed, tile.picture.width, tile.picture.height}}};
  json.insert(json.end(), tile.fields.begin(), tile.fields.end());
  return MakeAssetFile(tile.name + ".json", WriteJson(json));
}

}  // namespace

PackedAtlas PackedAtlas::Pack(const std::string& sourceFolder, const std::string& name) {
  std::vector<Tile> tiles = ReadTiles(sourceFolder, "atlases/" + name);
  // FillShelves relies on this order; being stable, the sort keeps equal heights in the order of
  // reading.
  std::ranges::stable_sort(tiles, std::greater(), &Tile::Height);

  PackedAtlas atlas;
  for (std::span<Tile> rest = tiles; !rest.empty();) {
    const std::span<Tile> placed = FillShelves(rest, PageWidthFor(rest));
    const std::string pageName = fmt::format("{}#{}", name, atlas.pages.size());
    atlas.pages.push_back(MakeAssetFile(pageName + ".png", DrawPage(placed).EncodePng()));
    for (const Tile& tile : placed) atlas.sprites.push_back(SpriteFile(tile, pageName));
    rest = rest.subspan(placed.size());
  }
  // By name, so the listing does not follow the heights.
  std::ranges::sort(atlas.sprites, {}, &AssetFile::fileName);
  return atlas;
}

AssetFile PackedAtlas::Listing(const std::string& name) const {
  Value::List references;
  for (const AssetFile& sprite : sprites) references.push_back(AssetReference(sprite.AssetName()));
  return MakeAssetFile(name + ".json", WriteJson(Value::Map{{"type", "Atlas"}, {"sprites", references}}));
}

}  // namespace quarn
