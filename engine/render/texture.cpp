/*
 * Keeps texels in memory for `Texture2D` and recycles render textures for `TemporaryTexture`.
 * Picture files become textures through `DecodePicture`. A `Texture2D` holds packed bytes;
 * `EditRows` widens the range of stale rows, while `Reset` drops the GPU copy and empties that
 * range. Borrowed render textures go back to `spares` when their scope ends, and a frame task
 * destroys those that stay there too long.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/asset_importer.h"
#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame_loop.h"

namespace quarn {
namespace {

// Decoding happens here, while the maker is being built, so a bad picture's error is caught and
// gets the file name. The returned maker only creates the texture from the finished bitmap.
AssetMaker DecodePicture(const AssetFile& file) {
  try {
    return [picture = Bitmap::Decode(*file.bytes),
            isTiled = file.AssetName().ends_with("_tiled")](const AssetResolver&) {
      auto& texture = Create<Texture2D>(picture);
      if (isTiled) texture.wrapMode = TextureWrapMode::Repeat;
      return &texture;
    };
  } catch (const Error& error) {
    throw Error("{}: {}", file.fileName, error.what());
  }
}

const AssetImporter kPictureImporter({".png", ".jpg", ".jpeg", ".svg"}, &DecodePicture);

struct SpareTexture {
  Ref<RenderTexture> texture;
  int idleFrames = 0;
};

// Holds only textures that are not lent out: borrowing removes the entry, and returning adds a new
// one whose idle count starts at 0.
std::vector<SpareTexture> spares;

void DestroyIdleSpares() {
  constexpr int kMaxIdleFrames = 8;
  for (SpareTexture& spare : spares) {
    // The count rises before the test, so a spare outlasts eight runs of this task and is
    // destroyed in the ninth.
    if (++spare.idleFrames > kMaxIdleFrames) DestroyImmediate(spare.texture);
  }
  std::erase_if(spares, [](const SpareTexture& spare) { return !spare.texture; });
}

const FrameTask kDestroyIdleSpares(FramePhase::Loads, &DestroyIdleSpares);

}  // namespace

QUARN_DESCRIBE(FilterMode) {
  type.Enumerator("Point", FilterMode::Point);
  type.Enumerator("Bilinear", FilterMode::Bilinear);
}

QUARN_DESCRIBE(TextureWrapMode) {
  type.Enumerator("Repeat", TextureWrapMode::Repeat);
  type.Enumerator("Clamp", TextureWrapMode::Clamp);
}

QUARN_DESCRIBE(Texture, Asset) {
  type.Property("width", &Texture::Width);
  type.Property("height", &Texture::Height);
  type.Field("filterMode", &Texture::filterMode, Scripts);
  type.Field("wrapMode", &Texture::wrapMode, Scripts);
}

QUARN_DESCRIBE(Texture2D, Texture) {
  type.Constructor<int, int>();
  type.StaticProperty("whiteTexture", &Texture2D::White);
  type.Method("GetPixel", &Texture2D::GetPixel);
}

QUARN_DESCRIBE(RenderTexture, Texture) {
  type.Constructor<int, int>();
  type.Constructor([](int width, int height, int depthBits) -> RenderTexture& {
    // Scripts give a number of depth bits, but only its sign matters: 16 and 24 make the same
    // texture, and 0 makes one without depth.
    return Create<RenderTexture>(width, height, depthBits > 0);
  });
}

void Texture::SetSize(int newWidth, int newHeight) {
  // Checked before anything changes, so a refused size leaves the texture as it was. The GPU copy
  // is dropped below because it has the old size.
  Bitmap::CheckSize(newWidth, newHeight);
  width = newWidth;
  height = newHeight;
  gpuTexture = {};
}

Texture2D::Texture2D(int width, int height, TextureFormat format) : format(format) { Reset(width, height); }

Texture2D::Texture2D(const Bitmap& picture) { SetPixels(picture); }

Texture2D& Texture2D::White() {
  static Ref<Texture2D> white;
  // Tested on every call and not just the first, so a white texture that has been destroyed is
  // made again.
  if (!white) white = &Create<Texture2D>(Bitmap(1, 1, ToColor32(kWhite)));
  return *white;
}

void Texture2D::SetPixels(const Bitmap& picture) {
  // Must come first, as it sizes `bytes` for the copy. The format stays, so an `Alpha8` texture
  // keeps only the picture's alpha, and `GetPixels` then returns white with that alpha.
  Reset(picture.width, picture.height);
  if (format == TextureFormat::Alpha8) {
    std::ranges::transform(picture.pixels, bytes.begin(), &Color32::a);
  } else {
    std::memcpy(bytes.data(), picture.pixels.data(), bytes.size());
  }
}

Bitmap Texture2D::GetPixels() const {
  Bitmap picture(Width(), Height());
  for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = TexelAt(i);
  return picture;
}

Color Texture2D::GetPixel(int x, int y) const {
  return ToColor(TexelAt(Clamp(y, 0, Height() - 1) * Width() + Clamp(x, 0, Width() - 1)));
}

void Texture2D::Reset(int width, int height) {
  SetSize(width, height);
  bytes.assign(RowBytes() * height, 0);
  firstStaleRow = endOfStaleRows = 0;
}

std::span<uint8_t> Texture2D::EditRows(int first, int count) {
  // Comparing with `Height() - first` avoids the overflow that `first + count` could cause.
  if (first < 0 || count < 0 || count > Height() - first) {
    throw Error("{} rows from row {} do not fit a texture of {}", count, first, Height());
  }
  // One range covers all edits, including untouched rows between them: rows 2 and 3 stale, then an
  // edit of row 7, give 2 up to but not including 8. The rows are marked when the span is handed
  // out, not when it is written.
  firstStaleRow = firstStaleRow < endOfStaleRows ? std::min(firstStaleRow, first) : first;
  endOfStaleRows = std::max(endOfStaleRows, first + count);
  return std::span(bytes).subspan(first * RowBytes(), count * RowBytes());
}

Sprite& Texture2D::AsSprite() {
  if (!wholeSprite) wholeSprite = &Create<Sprite>(*this);
  // The cast holds because only this method fills `wholeSprite`, and only with a `Sprite`.
  return static_cast<Sprite&>(*wholeSprite);
}

Object* Texture2D::ViewAs(const Type& wanted) { return &wanted == &TypeOf<Sprite>() ? &AsSprite() : nullptr; }

void Texture2D::Dispose() { DestroyImmediate(wholeSprite); }

size_t Texture2D::RowBytes() const {
  return Width() * (format == TextureFormat::Alpha8 ? 1 : sizeof(Color32));
}

Color32 Texture2D::TexelAt(size_t index) const {
  if (format == TextureFormat::Alpha8) return {255, 255, 255, bytes[index]};
  const uint8_t* texel = &bytes[index * sizeof(Color32)];
  return {texel[0], texel[1], texel[2], texel[3]};
}

RenderTexture::RenderTexture(int width, int height, bool hasDepth) : hasDepth(hasDepth) {
  SetSize(width, height);
}

TemporaryTexture::TemporaryTexture(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const auto fitting = std::ranges::find_if(spares, [&](const SpareTexture& spare) {
    // A spare may have been destroyed elsewhere since the last sweep, so the reference is tested
    // before its size is read.
    return spare.texture && spare.texture->Width() == width && spare.texture->Height() == height;
  });
  if (fitting == spares.end()) {
    texture = &Create<RenderTexture>(width, height);
  } else {
    texture = fitting->texture;
    spares.erase(fitting);
  }
}

TemporaryTexture::~TemporaryTexture() { spares.push_back({texture}); }

}  // namespace quarn
