/*
 * Loads a sprite by name and keeps the image disabled until it arrives. A new name releases the
 * old reference, records the wanted name in `curUsing` and starts a load, whose callback goes on
 * to `Show` only if that name is still wanted. `Show` sets the sprite, enables the image and then
 * carries out the size and pivot requests. Destruction releases whatever `curUsing` still holds.
 */
#include "src/ui/core/t_image.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "src/content/loader.h"

namespace quarn {

QUARN_DESCRIBE(TImage, TXImage) {
  type.Property("spriteName", &TImage::SpriteName, &TImage::SetSpriteName, Authored | Scripts);
  type.Property("_spriteName", &TImage::SpriteName, &TImage::SetSpriteName, Authored);
  type.Method("SetPivot", &TImage::SetPivot);
  type.Method("SetRatioSize", &TImage::SetRatioSize);
  type.StaticMethod("ClearCache", &TImage::ClearCache);
}

// An image that was named but never switched on hears nothing of its destruction.
TImage::~TImage() {
  Guarded([this] { UnLoad(); });
}

void TImage::SetSpriteName(const std::optional<std::string>& value) {
  // A template only keeps the name, for its copies to load when they are created.
  if (Owner().IsDormant()) {
    spriteName = value;
    return;
  }
  // Comes before the comparison, so that the present name can switch a hidden image on again.
  SetEnabled(value.has_value());
  if (value == spriteName) return;
  spriteName = value;
  LoadNamedSprite();
}

void TImage::SetNativeSize() {
  if (IsEnabled()) {
    TXImage::SetNativeSize();
  } else {
    checkNativeSize = true;
  }
}

void TImage::SetPivot() {
  if (!IsEnabled()) {
    checkPivot = true;
  } else if (const Sprite* own = GetSprite()) {
    GetRectTransform().SetPivot(own->pivot);
  }
}

void TImage::SetRatioSize(float width, float height) {
  if (!IsEnabled()) {
    ratioBox = Vector2{width, height};
  } else if (const Sprite* own = GetSprite()) {
    const Vector2 size = own->rect.Size();
    // The smaller ratio wins: a sprite of 200 by 100 in a box of 100 by 100 is scaled by 0.5, to
    // 100 by 50.
    GetRectTransform().SetSizeDelta(size * std::min(width / size.x, height / size.y));
  } else {
    GetRectTransform().SetSizeDelta({width, height});
  }
}

void TImage::OnCreate() {
  TXImage::OnCreate();
  // A name set before creation has already started its load, which `isDynamic` shows.
  if (spriteName && !isDynamic) LoadNamedSprite();
}

void TImage::OnDestroy() {
  TXImage::OnDestroy();
  UnLoad();
}

void TImage::OnPopulateMesh(VertexStream& stream) {
  // An image that was given a name draws nothing while it has no sprite; one that never was draws
  // as usual.
  if (!isDynamic || GetSprite()) TXImage::OnPopulateMesh(stream);
}

void TImage::LoadNamedSprite() {
  isDynamic = true;
  SetVerticesDirty();
  // Must precede `StartLoad`, which overwrites `curUsing` and with it the only record of the old
  // reference.
  UnLoad();
  if (spriteName) StartLoad();
}

void TImage::StartLoad() {
  const std::string wanted = *spriteName;
  curUsing = wanted;
  // Done before the request, so that a callback running at once is not undone by it.
  SetEnabled(false);

  const Ref<TImage> self = this;
  const auto onLoaded = [self, wanted](Object* loaded) {
    // If the name changes from A to B before A arrives, `curUsing` is B and the result for A is
    // dropped.
    if (self && self->curUsing == wanted) self->Show(dynamic_cast<Sprite*>(loaded));
  };
  const auto onFailed = [self, wanted] {
    LogInfo("!!!!");
    if (!self || self->curUsing != wanted) return;
    // Nothing is held after a failure, so a later `UnLoad` releases nothing. The image stays
    // disabled.
    self->curUsing.reset();
    LogError("Could not find the sprite {}", wanted);
  };
  Loader::LoadAsset(wanted, onLoaded, onFailed, &TypeOf<Sprite>());
}

void TImage::UnLoad() {
  // The name is cleared as it is taken, so calls from both `OnDestroy` and the destructor release
  // it once.
  if (const auto held = std::exchange(curUsing, std::nullopt)) Loader::UnLoadAssetWithName(*held);
}

void TImage::Show(Sprite* loaded) {
  Image::SetSprite(loaded);
  if (loaded) SetAlphaTex(loaded->alphaTexture);
  // Must come before the requests below, which would only be noted again while the image is
  // disabled.
  SetEnabled(true);
  if (checkNativeSize) SetNativeSize();
  if (checkPivot) SetPivot();
  if (ratioBox) SetRatioSize(ratioBox->x, ratioBox->y);
}

}  // namespace quarn
