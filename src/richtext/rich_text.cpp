/*
 * Turns tagged text into plain text with gaps, and lays child images over those gaps. A mesh fill
 * decodes the tags, lets the base class build the glyphs, finds each gap in the finished vertices
 * and keeps a copy of the pictures. `AfterUpdate` later works from that copy to create, place or
 * switch off images. `isNeedRebuild` links the two steps, so frames without a new fill leave the
 * images alone.
 */
#include "src/richtext/rich_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/base/unicode.h"
#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "src/core/object_pool.h"

namespace quarn {
namespace {

constexpr char16_t kPlaceholder = 0x3000;
constexpr std::string_view kFallbackSprite = "d83cdf07";

bool IsForbiddenInPaths(char c) {
  // Where `char` is signed, the bytes of non-ASCII letters are negative; without the cast they
  // would pass for control characters.
  return static_cast<unsigned char>(c) < ' ' || c == '"' || c == '<' || c == '>' || c == '|';
}

std::string SpriteNameOf(std::string_view written) {
  // One forbidden character discards the whole name, not just that character.
  if (std::ranges::any_of(written, IsForbiddenInPaths)) return std::string(kFallbackSprite);
  std::string name;
  for (const char c : written) {
    // Drops spaces and lowers ASCII capitals, so "Big Coin" gives "bigcoin". Bytes of other
    // letters stay as they are.
    if (c != ' ') name += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return name;
}

int OffsetOf(std::string_view written) {
  // For an empty or blank string the search gives `npos`, and adding 1 wraps to 0, which leaves
  // nothing. The `min` below covers the same case from the front.
  written = written.substr(0, written.find_last_not_of(' ') + 1);
  written.remove_prefix(std::min(written.find_first_not_of(' '), written.size()));
  // Takes off a single plus sign, but not before a minus, so that "+-4" does not turn into "-4".
  if (written.starts_with('+') && !written.starts_with("+-")) written.remove_prefix(1);
  return ParseNumber<int>(written).value_or(0);
}

RichTextPicItem ReadTag(std::string_view body, size_t index, int fontSize) {
  const size_t comma = body.find(',');
  // For "coin,-4" at font size 20 this gives the sprite "coin", a side of 20 and an offset of -4.
  // Without a comma the whole body is the name. `startPos` is left for `LocatePictures` to fill
  // in.
  return {.index = static_cast<int>(index),
          .spriteName = SpriteNameOf(body.substr(0, comma)),
          .picSize = static_cast<float>(fontSize),
          .startPos = {},
          .offsetY = comma == body.npos ? 0 : OffsetOf(body.substr(comma + 1))};
}

}  // namespace

QUARN_DESCRIBE(RichTextPicItem) {
  type.Internal();
  type.Field("index", &RichTextPicItem::index, Authored | ScriptsRead);
  type.Field("spriteName", &RichTextPicItem::spriteName, Authored | ScriptsRead);
  type.Field("picSize", &RichTextPicItem::picSize, Authored | ScriptsRead);
  type.Field("startPos", &RichTextPicItem::startPos, Authored | ScriptsRead);
  type.Field("offsetY", &RichTextPicItem::offsetY, Authored | ScriptsRead);
  type.Method("ToString", &RichTextPicItem::ToString);
}

QUARN_DESCRIBE(RichText, TText) {
  type.Field("picInfos", &RichText::picInfos, Authored | ScriptsRead);
  type.Field("images", &RichText::images, Authored | Scripts);
  type.Property(
      "richText", &RichText::GetRichText,
      [](RichText& self, const std::optional<std::string>& value) { self.SetRichText(value.value_or("")); },
      Authored | Scripts);
  // Null is decoded like an empty text, which empties `picInfos`, yet the script gets null back.
  type.Method("DecodePic", [](RichText& self, const std::optional<std::string>& s) {
    std::string shown = self.DecodePic(s.value_or(""));
    return s ? std::optional(std::move(shown)) : std::nullopt;
  });
}

std::string RichTextPicItem::ToString() const {
  return fmt::format("index:{},spriteName:{},picSize:{}", index, spriteName, picSize);
}

std::string RichText::DecodeTags(std::string_view s, int fontSize, std::vector<RichTextPicItem>& pictures) {
  pictures.clear();
  const std::u16string units = ToUtf16(s);
  std::u16string shown;
  // Enough for the whole result: a tag or a doubled `CHAR` shrinks to one unit, and other text
  // keeps its length.
  shown.reserve(units.size());
  // Each round copies the text before the next `CHAR` and deals with one tag. "a≙coin≙b" gives
  // "a", a placeholder at index 1, then "b".
  for (std::u16string_view rest = units;;) {
    const size_t opener = rest.find(CHAR);
    shown += rest.substr(0, opener);
    const size_t closer = opener == rest.npos ? opener : rest.find(CHAR, opener + 1);
    // Reached when no tag is left, and also when the last one has no closer; the text before its
    // opener has been added by then.
    if (closer == rest.npos) return ToUtf8(shown);

    const std::u16string_view body = rest.substr(opener + 1, closer - opener - 1);
    // The size is read before the placeholder is added, so it is the placeholder's own index.
    if (!body.empty()) pictures.push_back(ReadTag(ToUtf8(body), shown.size(), fontSize));
    shown += body.empty() ? CHAR : kPlaceholder;
    rest.remove_prefix(closer + 1);
  }
}

void RichText::OnPopulateMesh(VertexStream& stream) {
  // The tags must be decoded before the base class fills the stream, and `LocatePictures` needs
  // the filled stream.
  text = DecodePic(richText);
  TextOnPopulateMesh(stream);
  if (!picInfos.empty()) LocatePictures(stream);
  // Copied even when there are no pictures, so that `AfterUpdate` switches off the images of the
  // previous text.
  drawnPictures = picInfos;
  isNeedRebuild = true;
  OnAdvPopulateMesh(stream);
}

void RichText::LocatePictures(const VertexStream& stream) {
  const PooledList<UnitAreas::value_type> areas;
  FindUnitAreas(stream, *areas);
  for (RichTextPicItem& picture : picInfos) {
    if (const auto area = picture.index < std::ssize(*areas) ? (*areas)[picture.index] : std::nullopt) {
      picture.startPos = {area->x, area->Max().y, 0};
    } else {
      // The picture stays in the list with no size instead of being removed.
      picture.picSize = 0;
    }
  }
}

void RichText::AfterUpdate() {
  // Meshes are filled later in the frame, which would leave the old pictures on the new text for one frame.
  RebuildIfDirty();
  // Lowers the flag while reading it, so one fill is applied once.
  if (!std::exchange(isNeedRebuild, false)) return;

  // Null entries go first, so that the loop below makes up the number with new images.
  std::erase_if(images, [](const Ref<TImage>& image) { return !image; });
  while (images.size() < drawnPictures.size()) images.emplace_back(&NewImage());
  for (size_t i = 0; i < images.size(); ++i) {
    if (!images[i]) continue;
    if (i < drawnPictures.size()) {
      Place(*images[i], drawnPictures[i]);
    } else {
      images[i]->Owner().SetActive(false);
    }
  }
}

TImage& RichText::NewImage() const {
  SceneObject& object = SceneObject::New("rich image");
  object.SetLayer(Owner().Layer());
  object.AddComponent<RectTransform>().SetParent(&GetTransform(), false);
  return object.AddComponent<TImage>();
}

void RichText::Place(TImage& image, const RichTextPicItem& picture) const {
  // Naming the present sprite again would show the image while that is loading, or after it failed to.
  if (image.SpriteName() != picture.spriteName) image.SetSpriteName(picture.spriteName);
  image.SetRatioSize(picture.picSize, picture.picSize);

  const Rect area = GetRectTransform().GetRect();
  // With a side of 20 and an offset of -4, the centre lies 10 to the right of `startPos` and 6
  // above it.
  const Vector2 toCenter{picture.picSize / 2, picture.picSize / 2 + static_cast<float>(picture.offsetY)};
  // Subtracting the centre makes the position relative to the middle of the text's rectangle,
  // wherever its pivot is; the test for the right edge relies on that.
  const Vector2 position = ToVector2(picture.startPos) + toCenter - area.Center();
  image.GetRectTransform().SetAnchoredPosition(position);
  // Hides a picture whose centre is past the right edge: in a width of 200, 100 is still shown and
  // 101 is not. This also switches a spare image back on.
  image.Owner().SetActive(position.x <= area.width / 2);
}

}  // namespace quarn
