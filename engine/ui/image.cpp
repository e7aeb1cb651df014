/*
 * Turns an image's settings into vertices and reports its size to layout. `OverrideSprite` picks
 * the sprite that texture, mesh and sizes work from, so they agree on it. `OnPopulateMesh` chooses
 * between one quad, a bordered grid, a cropped quad and a fan. The helpers place points by
 * fractions of a rectangle, and the same fractions applied to the area and to the texture
 * coordinates keep the picture in step with its shape.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <array>

#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"

namespace quarn {
namespace {

constexpr float kReferencePixelsPerUnit = 100;
constexpr Rect kWholeTexture{0, 0, 1, 1};

// A sprite at 200 pixels per unit gives 0.5, so 64 texels take 32 canvas units. A density of zero
// or less counts as 1 instead of being divided by.
float UnitsPerTexel(const Sprite& sprite) {
  return sprite.pixelsPerUnit > 0 ? kReferencePixelsPerUnit / sprite.pixelsPerUnit : 1;
}

Vector2 NativeSize(const Sprite& sprite) { return sprite.rect.Size() * UnitsPerTexel(sprite); }

/// The part between two fractions of a rectangle.
Rect PartOf(const Rect& whole, Vector2 from, Vector2 to) {
  return Rect::Between(whole.PointAt(from), whole.PointAt(to));
}

/// Where a ray from the middle of the unit square leaves it. 0 turns is down, and they count anticlockwise.
Vector2 OnUnitSquare(float turns) {
  // 0 turns gives (0.5, 0) and 0.125 gives the corner (1, 0). The larger part of a direction is at
  // least about 0.7, so the division cannot meet zero.
  const Vector2 direction{std::sin(turns * 2 * kPi), -std::cos(turns * 2 * kPi)};
  return Vector2{0.5f, 0.5f} + direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y)));
}

}  // namespace

QUARN_DESCRIBE(Image::ImageType) {
  type.Enumerator("Simple", Image::ImageType::Simple);
  type.Enumerator("Sliced", Image::ImageType::Sliced);
  type.Enumerator("Filled", Image::ImageType::Filled);
}

QUARN_DESCRIBE(Image::FillMethod) {
  type.Enumerator("Horizontal", Image::FillMethod::Horizontal);
  type.Enumerator("Vertical", Image::FillMethod::Vertical);
  type.Enumerator("Radial360", Image::FillMethod::Radial360);
}

// The properties go through the setters, so a fill amount from a template or a script is clamped
// as one from code is.
QUARN_DESCRIBE(Image, Graphic) {
  type.Property("sprite", &Image::GetSprite, &Image::SetSprite, Authored | Scripts);
  type.Property("overrideSprite", &Image::OverrideSprite, &Image::SetOverrideSprite, Scripts);
  // In a template, "type" names the class.
  type.Property("imageType", &Image::GetImageType, &Image::SetImageType, Authored | Scripts);
  type.Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect, Authored | Scripts);
  type.Property("fillCenter", &Image::FillCenter, &Image::SetFillCenter, Authored | Scripts);
  type.Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod, Authored | Scripts);
  type.Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount, Authored | Scripts);
  type.Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin, Authored | Scripts);
  type.Property("fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise, Authored | Scripts);
}

Sprite* Image::GetSprite() const { return sprite; }

void Image::SetSprite(Sprite* value) { ChangeSprite(sprite, value); }

Sprite* Image::OverrideSprite() const { return overrideSprite ? overrideSprite : sprite; }

void Image::SetOverrideSprite(Sprite* value) { ChangeSprite(overrideSprite, value); }

Texture* Image::MainTexture() const {
  const Sprite* shown = OverrideSprite();
  return shown && shown->texture ? shown->texture.Get() : Graphic::MainTexture();
}

// Takes the sprite's full size, even for a sliced image. Without a sprite the size stays as it is.
void Image::SetNativeSize() {
  if (const Sprite* shown = OverrideSprite()) TakeSize(NativeSize(*shown));
}

void Image::OnPopulateMesh(VertexStream& stream) {
  const Sprite* shown = OverrideSprite();
  const Rect uv = shown ? shown->OuterUv() : kWholeTexture;
  // The order of the cases matters. A sliced image without a sprite or a border falls through to
  // the plain quad, and so does a filled one at exactly 1, which needs no cropping. At 0 a filled
  // image adds nothing.
  if (imageType == ImageType::Sliced && shown && shown->HasBorder()) {
    FillSliced(stream, *shown);
  } else if (imageType != ImageType::Filled || fillAmount == 1) {
    stream.AddQuad(DrawnArea(), ToColor32(GetColor()), uv);
  } else if (fillAmount > 0 && fillMethod == FillMethod::Radial360) {
    FillRadial(stream, DrawnArea(), uv);
  } else if (fillAmount > 0) {
    FillStraight(stream, DrawnArea(), uv);
  }
}

void Image::ChangeSprite(Ref<Sprite>& slot, Sprite* value) {
  // Setting the sprite that is already there dirties nothing.
  if (slot.Id() == Ref(value).Id()) return;
  slot = value;
  SetAllDirty();
}

Vector2 Image::PreferredSize() const {
  const Sprite* shown = OverrideSprite();
  if (!shown) return {};
  // A sliced image can shrink until its borders meet, so it asks for them alone: 10 left and 12
  // right at 200 pixels per unit make 11 wide.
  if (imageType != ImageType::Sliced) return NativeSize(*shown);
  const Vector4 border = shown->border * UnitsPerTexel(*shown);
  return {border.x + border.z, border.y + border.w};
}

Rect Image::DrawnArea() const {
  const RectTransform& transform = GetRectTransform();
  const Rect& area = transform.GetRect();
  const Sprite* shown = OverrideSprite();
  if (!preserveAspect || !shown) return area;
  const Vector2 native = shown->rect.Size();
  // The smaller ratio makes both sides fit: 200 by 100 in a square of 100 becomes 100 by 50. Local
  // coordinates start at the pivot, so the corner lies at minus the size times the pivot, here
  // (-50, -25) for a centred one.
  const Vector2 size = native * std::min(area.width / native.x, area.height / native.y);
  const Vector2 corner = -Scale(size, transform.Pivot());
  return Rect::Between(corner, corner + size);
}

void Image::FillSliced(VertexStream& stream, const Sprite& shown) const {
  const Rect& area = GetRectTransform().GetRect();
  const Vector4 border = shown.border * UnitsPerTexel(shown);
  Vector2 low{border.x, border.y};
  Vector2 high{border.z, border.w};
  // Borders that do not fit shrink together.
  for (const int axis : {0, 1}) {
    // With borders of 20 and 40 in a width of 30 the share is 0.5. They become 10 and 20, and the
    // middle column has no width left.
    const float share = Clamp01(area.Size()[axis] / (low[axis] + high[axis]));
    low[axis] *= share;
    high[axis] *= share;
  }

  const Rect outerUv = shown.OuterUv();
  const Rect innerUv = shown.InnerUv();
  // Four cuts bound three cells on each axis. `uvCuts` must keep the same order, since a cell
  // takes its place and its texels by the same indices.
  const std::array cuts{area.Min(), area.Min() + low, area.Max() - high, area.Max()};
  const std::array uvCuts{outerUv.Min(), innerUv.Min(), innerUv.Max(), outerUv.Max()};
  const auto cell = [](const std::array<Vector2, 4>& at, int column, int row) {
    return Rect::Between({at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y});
  };
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      const Rect piece = cell(cuts, column, row);
      if (piece.width <= 0 || piece.height <= 0 || (column == 1 && row == 1 && !fillCenter)) continue;
      stream.AddQuad(piece, ToColor32(GetColor()), cell(uvCuts, column, row));
    }
  }
}

void Image::FillStraight(VertexStream& stream, Rect area, Rect uv) const {
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  Vector2 from{0, 0};
  Vector2 to{1, 1};
  // A quarter from origin 1 spans 0.75 to 1, and from another origin 0 to 0.25.
  if (fillOrigin == 1) {
    from[axis] = 1 - fillAmount;
  } else {
    to[axis] = fillAmount;
  }
  stream.AddQuad(PartOf(area, from, to), ToColor32(GetColor()), PartOf(uv, from, to));
}

void Image::FillRadial(VertexStream& stream, const Rect& area, const Rect& uv) const {
  const auto add = [&](Vector2 fraction) {
    return stream.AddVertex(ToVector3(area.PointAt(fraction)), ToColor32(GetColor()), uv.PointAt(fraction));
  };
  // Quarter turns from the bottom: origin 1 starts at 0.25, on the right, and origin 5 does the
  // same.
  const float start = static_cast<float>(fillOrigin % 4) / 4;
  const float sense = fillClockwise ? -1 : 1;

  // A fan whose rim passes every corner on the way: the first after an eighth of a turn, then each quarter.
  const int middle = add({0.5f, 0.5f});
  add(OnUnitSquare(start));
  // Starts lie in the middle of a side, so corners come at 0.125, 0.375 and so on. An amount of
  // 0.3 takes two triangles, ending at 0.125 and at 0.3. Without the stop at the corner, a
  // straight edge would cut it off. `rim - 1` relies on the vertices being added one after
  // another.
  for (float swept = 0, corner = 0.125f; swept < fillAmount; corner += 0.25f) {
    swept = std::min(corner, fillAmount);
    const int rim = add(OnUnitSquare(start + sense * swept));
    stream.AddTriangle(middle, rim - 1, rim);
  }
}

}  // namespace quarn
