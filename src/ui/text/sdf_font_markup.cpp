#include <algorithm>

#include "engine/base/strings.h"
#include "engine/ui/text/text_markup.h"
#include "src/core/object_pool.h"
#include "src/ui/text/sdf_font.h"

// The colour markup of the SDF path.

namespace quarn {
namespace {

constexpr size_t kNone = std::u16string_view::npos;
constexpr std::u16string_view kColorTag = u"color";

/// An opening tag by the places of its brackets, and the same for its closing tag once that is found.
struct TagPair {
  size_t openStart = 0;
  size_t openEnd = 0;
  size_t closeStart = kNone;
  size_t closeEnd = kNone;
};

/// A tag to be removed, which starts or ends a run.
struct Removal {
  size_t start = 0;
  size_t end = 0;
  size_t run = 0;
  bool isClosing = false;
};

/// The ">" of the tag at `start`. Inside a pair every "<" counts towards the nesting, so a tag there ends
/// before the next "<" or not at all.
size_t FindTagEnd(std::u16string_view s, size_t start, bool isInsidePair) {
  const size_t end = s.find_first_of(isInsidePair ? u"<>" : u">", start + 1);
  return end != kNone && s[end] == '>' ? end : kNone;
}

/// Pairs the tags by their nesting alone, in the order of their opening tags.
void FindPairs(std::u16string_view s, std::vector<TagPair>& pairs) {
  const PooledList<size_t> open;
  for (size_t start = s.find('<'); start != kNone;) {
    const bool isClosing = !open->empty() && s.substr(start + 1).starts_with('/');
    const bool isInsidePair = open->size() > (isClosing ? 1 : 0);
    const size_t end = FindTagEnd(s, start, isInsidePair);
    if (end == kNone && !isInsidePair) break;
    if (isClosing) {
      pairs[open->back()].closeStart = start;
      pairs[open->back()].closeEnd = end;
      open->pop_back();
    } else {
      open->push_back(pairs.size());
      pairs.push_back({start, end});
    }
    start = s.find('<', (end == kNone ? start : end) + 1);
  }
  if (!open->empty()) pairs.resize(open->front());
}

Color ColorOfValue(std::string_view value) {
  if (const std::optional<Color> named = NamedColor(value)) return *named;

  if (!value.empty()) value.remove_prefix(1);  // Normally a "#".
  const uint32_t bits = ParseNumber<uint32_t>(Trimmed(value), 16).value_or(0);
  return ToColor(
      {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)});
}

}  // namespace

Color SDFFont::DecodeColor(std::u16string_view s, size_t s1, size_t s2, size_t s3, size_t s4) {
  const std::u16string_view content = s.substr(s1 + 1, s2 - s1 - 1);
  const std::u16string_view closer = s.substr(s3 + 2, s4 - s3 - 2);
  const size_t valueStart = kColorTag.size() + 1;
  if (content.size() <= valueStart || !content.starts_with(kColorTag) || closer != kColorTag) return kClear;

  std::string value;
  for (const char16_t unit : content.substr(valueStart)) {
    if (unit != '"' && unit != '\'') value += unit <= '~' ? static_cast<char>(unit) : '?';
  }
  return ColorOfValue(value);
}

void SDFFont::ParseRich(std::u16string& s, std::vector<RichTextInfo>& rst, std::vector<size_t>* origins) {
  const PooledList<TagPair> pairs;
  FindPairs(s, *pairs);

  const PooledList<Removal> removals;
  for (const TagPair& pair : *pairs) {
    if (pair.openEnd == kNone || pair.closeEnd == kNone) continue;
    const Color color = DecodeColor(s, pair.openStart, pair.openEnd, pair.closeStart, pair.closeEnd);
    if (color == kClear) continue;
    removals->push_back({pair.openStart, pair.openEnd + 1, rst.size(), false});
    removals->push_back({pair.closeStart, pair.closeEnd + 1, rst.size(), true});
    rst.push_back({.color = color});
  }
  std::ranges::sort(*removals, {}, &Removal::start);

  size_t read = 0;
  size_t written = 0;
  const auto keepUpTo = [&](size_t end) {
    while (read < end) {
      if (origins) origins->push_back(read);
      s[written++] = s[read++];
    }
  };
  for (const Removal& removal : *removals) {
    keepUpTo(removal.start);
    read = removal.end;
    RichTextInfo& run = rst[removal.run];
    if (removal.isClosing) {
      run.length = static_cast<int>(written) - run.start;
    } else {
      run.start = static_cast<int>(written);
    }
  }
  keepUpTo(s.size());
  s.resize(written);
}

}  // namespace quarn
