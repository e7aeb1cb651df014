#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "src/ui/animation/t_tween_animation.h"

// The animations that change how the UI's graphics look.

namespace quarn {

class Atlas;
class CanvasGroup;
class Graphic;
class Image;
class Sprite;

/// Fades the first canvas group on the object or its active descendants; without one it changes nothing.
class AlphaAnimation : public TTweenAnimation {
 public:
  float from = 1;
  float to = 0;

 protected:
  void TweenPlayIntervarl(float value) override;

 private:
  Ref<CanvasGroup> canvasGroup;
};

/// Colours graphics, never beyond `from` and `to`.
class ColorAnimation : public TTweenAnimation {
 public:
  using Graphics = std::vector<Ref<Graphic>>;

  Color from = kWhite;
  Color to = kWhite;

  /// Unless they were set, those found on the object and its active descendants at the first use.
  const Graphics& GetSprite();
  void SetSprite(std::optional<Graphics> graphics) { sprite = std::move(graphics); }
  void ClearCache() { sprite.reset(); }

 protected:
  void TweenPlayIntervarl(float value) override;

 private:
  friend struct Description<ColorAnimation>;

  std::optional<Graphics> sprite;
};

/// A flipbook. The image takes each sprite's size and pivot, so frames of unlike sizes stay aligned.
class ImageAnimation : public FrameAnimation {
 public:
  Ref<Image> image;
  Ref<Atlas> atlas;      ///< Only kept, for the scripts.
  std::string prevName;  ///< Likewise.
  std::vector<Ref<Sprite>> sprites;

 protected:
  void LoadFrame() override { SetLength(static_cast<float>(sprites.size())); }
  void PlayIntervarl() override;
};

}  // namespace quarn
