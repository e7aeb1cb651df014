/*
 * Applies animation values to UI components. The two tweens receive an eased value and blend an
 * alpha or a colour, finding their targets on first use and keeping them; the flipbook instead
 * takes its frame from the cursor of `FrameAnimation` and puts that sprite on an image.
 */
#include "src/ui/animation/graphic_animations.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "src/content/atlas.h"

namespace quarn {

QUARN_DESCRIBE(AlphaAnimation, TTweenAnimation) {
  type.Field("from", &AlphaAnimation::from, Authored | Scripts);
  type.Field("to", &AlphaAnimation::to, Authored | Scripts);
}

void AlphaAnimation::TweenPlayIntervarl(float value) {
  // While no group is found, the search is repeated at every step, so one added later is picked
  // up.
  if (!canvasGroup) canvasGroup = Owner().GetComponentInChildren<CanvasGroup>();
  if (canvasGroup) canvasGroup->SetAlpha(Blend(from, to, value));
}

QUARN_DESCRIBE(ColorAnimation, TTweenAnimation) {
  type.Field("from", &ColorAnimation::from, Authored | Scripts);
  type.Field("to", &ColorAnimation::to, Authored | Scripts);
  // Being copied is not a template's first use: each copy finds its own graphics, unless they were authored.
  const auto graphics = [](ColorAnimation& self) {
    return self.Owner().IsDormant() ? self.sprite : self.GetSprite();
  };
  type.Property("sprite", graphics, &ColorAnimation::SetSprite, Authored | Scripts);
  type.Method("ClearCache", &ColorAnimation::ClearCache);
}

const ColorAnimation::Graphics& ColorAnimation::GetSprite() {
  if (!sprite) {
    // Even an empty result is kept, so an object without graphics is not searched again until
    // `ClearCache` or `SetSprite` empties the cache.
    const std::vector<Graphic*> found = Owner().GetComponentsInChildren<Graphic>();
    sprite.emplace(found.begin(), found.end());
  }
  return *sprite;
}

void ColorAnimation::TweenPlayIntervarl(float value) {
  // The clamp stops an overshooting curve: a value of 1.2 gives `to` itself.
  const Color color = Blend(from, to, Clamp01(value));
  for (const Ref<Graphic> graphic : GetSprite()) {
    if (graphic) graphic->SetColor(color);
  }
}

QUARN_DESCRIBE(ImageAnimation, FrameAnimation) {
  type.Field("image", &ImageAnimation::image, Authored | Scripts);
  type.Field("atlas", &ImageAnimation::atlas, Authored | Scripts);
  type.Field("prevName", &ImageAnimation::prevName, Authored | Scripts);
  type.Field("sprites", &ImageAnimation::sprites, Authored | Scripts);
}

void ImageAnimation::PlayIntervarl() {
  const int frame = CurrentFrame();
  // The length was taken when the frames were loaded, so a list changed since then may be shorter
  // than the cursor expects. The image then keeps what it shows.
  if (!image || frame < 0 || frame >= std::ssize(sprites)) return;
  // Resizing runs hooks, so neither the list nor the field is read again after it.
  Sprite* sprite = sprites[frame];
  Image& target = *image;
  target.SetSprite(sprite);
  // An empty entry clears the image's sprite but leaves its size and pivot as they were.
  if (!sprite) return;
  target.SetNativeSize();
  target.GetRectTransform().SetPivot(sprite->pivot);
}

}  // namespace quarn
