/*
 * Turns link markup into clickable areas. Each mesh fill strips the markup with `Modify`, lays out
 * what remains, and has `ModifyRect` turn the letter areas into rectangles for each link.
 * `OnPointerClick` later tests the pointer against those rectangles. Both sides share `entries`,
 * which therefore describes the last fill and not a text set since.
 */
#include "src/ui/text/url_text.h"

#include <algorithm>
#include <limits>

#include "engine/base/scoped.h"
#include "engine/base/unicode.h"
#include "engine/ui/events/describe_handlers.h"
#include "engine/ui/rect_utility.h"
#include "src/core/object_pool.h"

namespace quarn {
namespace {

constexpr std::u16string_view kOpener = u"<url=";
constexpr std::u16string_view kCloser = u"</url>";

}  // namespace

QUARN_DESCRIBE(UrlText::ClickableTextEntry) {
  using Entry = UrlText::ClickableTextEntry;
  type.Internal();
  type.Field("ShowWord", &Entry::ShowWord, ScriptsRead);
  type.Field("StartIndex", &Entry::StartIndex, ScriptsRead);
  type.Field("EndIndex", &Entry::EndIndex, ScriptsRead);
  type.Field("Rects", &Entry::Rects, ScriptsRead);
}

QUARN_DESCRIBE(UrlText, TText) {
  type.Field("OnClick", &UrlText::OnClick, Scripts);
  type.Property("entries", [](const UrlText& self) {
    // Scripts get no value at all, instead of an empty list, when there are no links.
    return self.Entries().empty() ? std::nullopt : std::optional(self.Entries());
  });
  DescribePointerHandlers(type);
}

// Given "Go <url=k>home</url>!", the text becomes "Go home!" and the link has key "k", start 3 and
// end 7.
std::vector<UrlText::ClickableTextEntry> UrlText::Modify(std::string& text) {
  const std::u16string units = ToUtf16(text);
  std::vector<ClickableTextEntry> links;
  std::u16string shown;
  std::u16string_view rest = units;
  while (true) {
    const size_t opener = rest.find(kOpener);
    // Without an opener this search starts at `npos` and fails too, so one test covers both.
    // Starting at the opener leaves a stray closer before it as plain text.
    const size_t closer = rest.find(kCloser, opener);
    if (closer == rest.npos) break;

    const size_t keyStart = opener + kOpener.size();
    const size_t keyEnd = rest.find('>', keyStart);
    const size_t end = closer + kCloser.size();
    // In "<url=a</url>" the first ">" belongs to the closer, so there is no complete opener and
    // the piece is kept as written.
    if (keyEnd < closer) {
      shown += rest.substr(0, opener);
      const int labelStart = static_cast<int>(shown.size());
      shown += rest.substr(keyEnd + 1, closer - keyEnd - 1);
      links.push_back(
          {ToUtf8(rest.substr(keyStart, keyEnd - keyStart)), labelStart, static_cast<int>(shown.size()), {}});
    } else {
      shown += rest.substr(0, end);
    }
    // What has been handled is never searched again, which keeps the work in proportion to the
    // length.
    rest.remove_prefix(end);
  }
  if (!links.empty()) text = ToUtf8(shown.append(rest));
  return links;
}

void UrlText::ModifyRect(std::span<ClickableTextEntry> links, const UnitAreas& areas) {
  const PooledList<Rect> letters;
  for (ClickableTextEntry& link : links) {
    letters->clear();
    // `areas` has one slot for each UTF-16 unit, the same count as the link indices. It may be
    // shorter than the text, and a unit without an area is skipped.
    for (int i = link.StartIndex; i < link.EndIndex && i < std::ssize(areas); ++i) {
      if (areas[i]) letters->push_back(*areas[i]);
    }
    link.Rects.clear();
    for (const std::span<const Rect> row : SplitRectsByRow(*letters)) link.Rects.push_back(MergeRect(row));
    // A tag before a letter that overhangs its pen, as "j" does, makes a row of its own.
    std::erase_if(link.Rects, [](const Rect& rect) { return rect.Size() == Vector2(); });
  }
}

// Rectangles at x 0, 10, 20, 0, 10 give rows of three and two. The rows are views into `rects`, so
// they must not outlive it. Each pass takes at least one rectangle, so the loop ends.
std::vector<std::span<const Rect>> UrlText::SplitRectsByRow(std::span<const Rect> rects) {
  std::vector<std::span<const Rect>> rows;
  while (!rects.empty()) {
    const auto rowEnd = std::ranges::is_sorted_until(rects, {}, &Rect::x);
    rows.emplace_back(rects.begin(), rowEnd);
    rects = {rowEnd, rects.end()};
  }
  return rows;
}

Rect UrlText::MergeRect(std::span<const Rect> rects) {
  // The bounds start inside out, so the first rectangle replaces all four. An empty input would
  // leave them so, but `SplitRectsByRow` makes no empty rows.
  constexpr float kFar = std::numeric_limits<float>::max();
  Vector2 min{kFar, kFar};
  Vector2 max{-kFar, -kFar};
  for (const Rect& rect : rects) {
    min = {std::min(min.x, rect.x), std::min(min.y, rect.y)};
    max = {std::max(max.x, rect.Max().x), std::max(max.y, rect.Max().y)};
  }
  return Rect::Between(min, max);
}

void UrlText::OnPointerClick(const PointerEventData& event) {
  if (!OnClick || entries.empty()) return;
  const Vector2 point =
      ScreenPointToLocalPoint(GetRectTransform(), event.position, event.pressEventCamera).value_or(Vector2());
  // Where areas overlap, the link that comes first in the text wins.
  const auto hit = std::ranges::find_if(entries, [&](const ClickableTextEntry& link) {
    return std::ranges::any_of(link.Rects, [&](const Rect& rect) { return rect.Contains(point); });
  });
  if (hit == entries.end()) return;

  const std::string key = hit->ShowWord;  // The callback may have the mesh filled again.
  LogInfo("{}", key);
  OnClick(key);
}

void UrlText::OnPopulateMesh(VertexStream& stream) {
  PopulateWithoutMarkup(stream);
  // By now `text` has its markup back; the stream still holds the mesh of the stripped text.
  OnAdvPopulateMesh(stream);
}

void UrlText::PopulateWithoutMarkup(VertexStream& stream) {
  // `Modify` edits the member itself for the layout below. If the markup were not put back on
  // return, the next fill would find no links.
  const ScopedValue restoreMarkup(text, text);
  entries = Modify(text);
  TextOnPopulateMesh(stream);
  if (entries.empty()) return;

  const PooledList<UnitAreas::value_type> areas;
  // The stream was filled from the stripped text, so the areas line up with the indices in
  // `entries`.
  FindUnitAreas(stream, *areas);
  ModifyRect(entries, *areas);
}

}  // namespace quarn
