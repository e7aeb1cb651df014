#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/vector.h"
#include "engine/render/bitmap.h"
#include "engine/render/gl/handle.h"

namespace quarn {

class Sprite;

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

enum class TextureFormat {
  RGBA32,
  Alpha8,  ///< One byte a texel, which shaders read as white with that alpha.
};

/// A picture that shaders can sample. The texture coordinate (0, 0) is its lower left corner.
class Texture : public Asset {
 public:
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  int Width() const { return width; }
  int Height() const { return height; }
  Vector2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

 protected:
  /// A side outside 1 to `Bitmap::kMaxSide` is an error.
  void SetSize(int newWidth, int newHeight);

 private:
  friend class gl::Device;

  int width = 1;
  int height = 1;
  mutable gl::Handle gpuTexture;
};

/// A texture whose texels come from memory: a ".png", ".jpg" or ".svg" asset, or one filled by code. Changes
/// reach the GPU when it is next drawn, and only the rows that changed.
///
/// A picture asset repeats outside 0..1 when its name ends in "_tiled".
class Texture2D final : public Texture {
 public:
  /// Transparent all over.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  explicit Texture2D(const Bitmap& picture);

  /// One opaque white texel, shared by all.
  static Texture2D& White();

  /// Takes the picture's size and texels.
  void SetPixels(const Bitmap& picture);
  Bitmap GetPixels() const;

  /// A place outside the texture counts as the nearest one inside.
  Color GetPixel(int x, int y) const;

  /// Takes another size, and is transparent all over again.
  void Reset(int width, int height);

  /// The bytes of all rows, bottom row first, with no padding.
  std::span<const uint8_t> Bytes() const { return bytes; }

  /// The bytes of `count` rows from row `first` up, to be changed at once. Rows outside are an error.
  std::span<uint8_t> EditRows(int first, int count);

  /// A sprite of the whole picture, which ends with the texture.
  Sprite& AsSprite();
  Object* ViewAs(const Type& wanted) override;

 private:
  friend class gl::Device;

  void Dispose() override;
  size_t RowBytes() const;
  Color32 TexelAt(size_t index) const;

  TextureFormat format = TextureFormat::RGBA32;
  std::vector<uint8_t> bytes;
  Ref<Object> wholeSprite;
  mutable int firstStaleRow = 0;
  mutable int endOfStaleRows = 0;
};

/// A texture that cameras and full-screen passes draw into. It starts out transparent.
class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height, bool hasDepth = false);

  bool HasDepth() const { return hasDepth; }

 private:
  friend class gl::Device;

  bool hasDepth;
  mutable gl::Handle framebuffer;
  mutable gl::Handle depthBuffer;
};

/// Borrows a render texture without depth until the scope is left; its contents are whatever was left in it.
/// Sides below 1 count as 1. Textures that nobody has borrowed for a few frames are destroyed.
class TemporaryTexture {
 public:
  TemporaryTexture(int width, int height);
  TemporaryTexture(const TemporaryTexture&) = delete;
  TemporaryTexture& operator=(const TemporaryTexture&) = delete;
  ~TemporaryTexture();

  RenderTexture& operator*() const { return *texture; }
  RenderTexture* operator->() const { return &*texture; }

 private:
  Ref<RenderTexture> texture;
};

}  // namespace quarn
