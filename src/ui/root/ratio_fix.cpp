/*
 * Lays an object out against its parent rectangle: one side matches the parent and the other
 * follows from a ratio, or both sides match. Creation looks up the parent and, where needed, takes
 * the ratio from the object's picture; `UpdateView` then does the layout from what was stored.
 * `calculateInAwake` decides whether that first happens at creation or at each enabling, and
 * `alwaysUpdate` repeats it every frame.
 */
#include "src/ui/root/ratio_fix.h"

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "src/ui/core/t_image.h"
#include "src/ui/core/t_raw_image.h"

namespace quarn {
namespace {

constexpr Vector2 kMiddle{0.5f, 0.5f};

}  // namespace

QUARN_DESCRIBE(RatioFix::MatchSolution) {
  type.Enumerator("Width", RatioFix::MatchSolution::Width);
  type.Enumerator("Height", RatioFix::MatchSolution::Height);
  type.Enumerator("Both", RatioFix::MatchSolution::Both);
}

QUARN_DESCRIBE(RatioFix, Component) {
  type.Requires<RectTransform>();
  type.Field("solution", &RatioFix::solution, Authored | Scripts);
  type.Field("aspectRatio", &RatioFix::aspectRatio, Authored | Scripts);
  type.Field("calculateInAwake", &RatioFix::calculateInAwake, Authored | Scripts);
  type.Field("alwaysUpdate", &RatioFix::alwaysUpdate, Authored | Scripts);
  type.Field("scaleFollowObj", &RatioFix::scaleFollowObj, Authored | Scripts);
  type.Property("aspectReady", &RatioFix::AspectReady);
  type.Method("UpdateView", &RatioFix::UpdateView);
}

// Works with the parent stored by `TakeParent`. Unless `alwaysUpdate` is on, that is the parent
// from creation, even if the object has moved since.
void RatioFix::UpdateView() {
  if (!rectParent) {
    LogWarning("{}'s parent don't has Component RectTransform,Failed to update view!", Name());
    return;
  }

  const Vector2 room = rectParent->GetRect().Size();
  RectTransform& rect = GetRectTransform();
  // Filling both sides leaves no free side, so the ratio has no say in the size here.
  if (solution == MatchSolution::Both) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSize(1, room.y);
    rect.SetSize(0, room.x);
  } else {
    const int axis = solution == MatchSolution::Width ? 0 : 1;
    MatchSide(axis, room[axis]);
  }

  if (scaleFollowObj && HasRatio()) {
    const Rect& fitted = rect.GetRect();
    // Here `aspectRatio` counts as a size, not just as a proportion: a fitted 800 x 400 gives a
    // scale of 2 for 400 x 200, but 400 for 2 : 1.
    scaleFollowObj->SetLocalScale({fitted.width / aspectRatio.x, fitted.height / aspectRatio.y, 1});
  }
}

void RatioFix::OnCreate() {
  TakeParent();
  const bool needsPicture = !HasRatio() && Owner().GetComponent<Graphic>();
  if (needsPicture) TakeRatioFromPicture();
  // A graphic that yields no ratio ends creation here, with `aspectReady` still false and no
  // layout done. An object without a graphic goes on, and `MatchSide` then sets one side only.
  if (needsPicture && !HasRatio()) return;
  aspectReady = true;
  if (calculateInAwake) UpdateView();
}

void RatioFix::OnEnable() {
  if (!calculateInAwake) UpdateView();
}

void RatioFix::Update() {
  if (!alwaysUpdate) return;
  // The parent is looked up anew each frame, as the object may have been moved under another one.
  TakeParent();
  UpdateView();
}

void RatioFix::TakeParent() {
  Transform* parent = GetTransform().Parent();
  rectParent = parent ? parent->AsRect() : nullptr;
}

// Leaves `aspectRatio` alone when there is neither a sprite nor a texture, which `OnCreate`
// detects by asking `HasRatio` again. A sprite counts with its own rectangle.
void RatioFix::TakeRatioFromPicture() {
  const Graphic* graphic = Owner().GetComponent<Graphic>();
  if (const auto* image = dynamic_cast<const TImage*>(graphic); image && image->GetSprite()) {
    aspectRatio = image->GetSprite()->rect.Size();
  } else if (const auto* raw = dynamic_cast<const TRawImage*>(graphic); raw && raw->GetTexture()) {
    aspectRatio = raw->GetTexture()->Size();
  }
}

void RatioFix::MatchSide(int axis, float length) {
  // The anchors span the parent along the matched axis and meet in its middle along the other, so
  // the object is anchored centrally there.
  Vector2 anchorMin = kMiddle;
  Vector2 anchorMax = kMiddle;
  anchorMin[axis] = 0;
  anchorMax[axis] = 1;

  RectTransform& rect = GetRectTransform();
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetSize(axis, length);
  // For Height with a length of 1080 and a ratio of 16 : 9, the width is 1080 * 16 / 9 = 1920.
  // `HasRatio` rules out a division by zero.
  if (aspectReady && HasRatio()) rect.SetSize(1 - axis, length * aspectRatio[1 - axis] / aspectRatio[axis]);
}

}  // namespace quarn
