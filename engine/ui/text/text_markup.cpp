/*
 * Cuts rich text into runs, each of them one tag or a stretch of text in a single look. FindPairs
 * first lists the well-formed tags and marks those that have a partner; Parse then walks the
 * marked ones in order and works out the look after each from the tags still open. Both passes use
 * `open`, a stack of places in `tags` for each kind, and each leaves it empty for the next.
 */
#include "engine/ui/text/text_markup.h"

#include <algorithm>

#include "engine/base/strings.h"

namespace quarn {
namespace {

/// No valid tag is longer, which keeps a text full of "<" from being read over and over.
constexpr size_t kMaxTagLength = 24;

// In the order of `Kind`, because ReadTag casts a name's place here to that enum.
constexpr std::array<std::string_view, 4> kTagNames{"b", "i", "size", "color"};

// Names must be in lower case: TagBody lowers the letters of a tag, and NamedColor compares
// exactly.
constexpr std::pair<std::string_view, Color> kNamedColors[]{
    {"black", kBlack},       {"blue", {0, 0, 1, 1}},
    {"cyan", {0, 1, 1, 1}},  {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"green", {0, 1, 0, 1}}, {"magenta", {1, 0, 1, 1}},
    {"red", {1, 0, 0, 1}},   {"white", kWhite},
    {"yellow", kYellow},
};

/// A name, or "#" and one or two hexadecimal digits for each of three or four channels.
std::optional<Color32> ParseColor(std::string_view value) {
  if (!value.starts_with('#')) {
    const std::optional<Color> named = NamedColor(value);
    return named ? std::optional(ToColor32(*named)) : std::nullopt;
  }

  value.remove_prefix(1);
  // "f80" has one digit for each channel and "ff8000" has two. Five digits count as two each, and
  // then fail the length check.
  const size_t digits = value.size() > 4 ? 2 : 1;
  if (value.size() != 3 * digits && value.size() != 4 * digits) return std::nullopt;
  std::array<uint8_t, 4> channels{0, 0, 0, 255};
  for (size_t i = 0; i * digits < value.size(); ++i) {
    const std::optional<uint8_t> channel = ParseNumber<uint8_t>(value.substr(i * digits, digits), 16);
    if (!channel) return std::nullopt;
    // Multiplying by 0x11 repeats a single digit, so "8" becomes 0x88 and "f" the full 0xff.
    channels[i] = digits == 1 ? *channel * 0x11 : *channel;
  }
  return Color32{channels[0], channels[1], channels[2], channels[3]};
}

/// What stands between the "<" at `start` and its ">", in lower case and without quotes.
struct TagBody {
  std::array<char, kMaxTagLength> letters{};
  size_t length = 0;
  size_t end = 0;  ///< Just past the ">".

  static std::optional<TagBody> Read(std::u16string_view text, size_t start) {
    TagBody body{.end = start + 1};
    // The limit includes the ">" and any quotes, and also keeps the writes inside `letters`.
    for (const char16_t unit : text.substr(start + 1, kMaxTagLength)) {
      ++body.end;
      if (unit == '>') return body;
      // A second "<" ends the attempt, so in "<<b>" the first is left as text and FindPairs tries
      // the second by itself.
      if (unit == '<' || unit > '~') break;
      if (unit == '"' || unit == '\'') continue;
      body.letters[body.length++] = static_cast<char>(unit >= 'A' && unit <= 'Z' ? unit - 'A' + 'a' : unit);
    }
    return std::nullopt;
  }
};

}  // namespace

std::optional<Color> NamedColor(std::string_view name) {
  for (const auto& [known, color] : kNamedColors) {
    if (known == name) return color;
  }
  return std::nullopt;
}

void TextMarkup::Skip(std::u16string_view text, TextLook base) {
  runs.assign(1, {0, static_cast<int>(text.size()), false, base});
}

void TextMarkup::Parse(std::u16string_view text, TextLook base) {
  FindPairs(text);
  runs.clear();
  TextLook look = base;
  int next = 0;
  for (size_t i = 0; i < tags.size(); ++i) {
    const Tag& tag = tags[i];
    if (!tag.isPaired) continue;
    if (next < tag.start) runs.push_back({next, tag.start, false, look});
    // The tag's own run carries the look in force before it.
    runs.push_back({tag.start, tag.end, true, look});
    next = tag.end;
    if (tag.isClosing) {
      open[tag.kind].pop_back();
    } else {
      open[tag.kind].push_back(i);
    }
    // Worked out afresh from the stacks, because pairs may overlap: in "<b><i>x</b>y</i>" the y
    // stays italic after the bold has closed.
    look = LookInsideOpenTags(base);
  }
  // Added even when it is empty, so there is at least one run for any text.
  runs.push_back({next, static_cast<int>(text.size()), false, look});
}

void TextMarkup::FindPairs(std::u16string_view text) {
  tags.clear();
  for (size_t start = text.find('<'); start != text.npos; start = text.find('<', start + 1)) {
    std::optional<Tag> tag = ReadTag(text, start);
    if (!tag) continue;
    std::vector<size_t>& waiting = open[tag->kind];
    if (!tag->isClosing) {
      waiting.push_back(tags.size());
    } else if (!waiting.empty()) {
      // A closing tag takes the innermost opening of its own kind. In "<b><b>x</b>" the second tag
      // is paired and the first stays text.
      tag->isPaired = tags[waiting.back()].isPaired = true;
      waiting.pop_back();
    }
    tags.push_back(*tag);
  }
  // Openings that found no partner are still waiting here, and would otherwise count as open in
  // Parse.
  for (std::vector<size_t>& unpaired : open) unpaired.clear();
}

std::optional<TextMarkup::Tag> TextMarkup::ReadTag(std::u16string_view text, size_t start) {
  const std::optional<TagBody> body = TagBody::Read(text, start);
  if (!body) return std::nullopt;

  std::string_view rest(body->letters.data(), body->length);
  Tag tag{static_cast<int>(start), static_cast<int>(body->end)};
  tag.isClosing = rest.starts_with('/');
  if (tag.isClosing) rest.remove_prefix(1);

  const auto name = std::ranges::find(kTagNames, rest.substr(0, rest.find('=')));
  if (name == kTagNames.end()) return std::nullopt;
  tag.kind = static_cast<Kind>(name - kTagNames.begin());
  rest.remove_prefix(name->size());

  const bool takesValue = !tag.isClosing && (tag.kind == kSize || tag.kind == kColor);
  // By now `rest` is empty or starts with "=". This refuses "<b=1>" and "</size=3>", which may
  // have no value, and "<size>", which needs one.
  if (takesValue == rest.empty()) return std::nullopt;
  if (!takesValue) return tag;

  rest.remove_prefix(1);
  if (tag.kind == kSize) {
    // An unreadable number becomes 0 and is refused along with zero and negative sizes.
    tag.size = ParseNumber<int>(rest).value_or(0);
    if (tag.size <= 0) return std::nullopt;
  } else {
    const std::optional<Color32> color = ParseColor(rest);
    if (!color) return std::nullopt;
    tag.color = *color;
  }
  return tag;
}

TextLook TextMarkup::LookInsideOpenTags(TextLook base) const {
  TextLook look = base;
  // Tags only add to the base style: italic text inside <b> becomes both, and no tag takes away a
  // bold base.
  const bool isBold = IsBold(base.style) || !open[kBold].empty();
  if (IsItalic(base.style) || !open[kItalic].empty()) {
    look.style = isBold ? FontStyle::BoldAndItalic : FontStyle::Italic;
  } else if (isBold) {
    look.style = FontStyle::Bold;
  }
  if (!open[kSize].empty()) look.size = tags[open[kSize].back()].size;
  if (!open[kColor].empty()) {
    look.color = tags[open[kColor].back()].color;
    // Only the innermost colour counts, faded by the base: an alpha of 128 over a base of 128
    // gives 64.
    look.color.a = static_cast<uint8_t>(look.color.a * base.color.a / 255);
  }
  return look;
}

}  // namespace quarn
