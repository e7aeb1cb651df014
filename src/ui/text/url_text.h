#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/ui/events/pointer_handlers.h"
#include "src/ui/text/t_text.h"

namespace quarn {

/// A text with links, written <url=KEY>LABEL</url>. It shows the labels, and reports the key of one that is
/// clicked. Links do not nest, and malformed ones are shown as they are written.
class UrlText : public TText, public IPointerClickHandler {
 public:
  /// One link. Indices count the UTF-16 units of the text without its link markup.
  struct ClickableTextEntry {
    std::string ShowWord;  ///< The key.
    int StartIndex = 0;
    int EndIndex = 0;         ///< One past the label.
    std::vector<Rect> Rects;  ///< One for each line that shows a part of the label, in local units.
  };

  Callback<void(const std::string& key)> OnClick;

  /// The links of the last mesh fill.
  const std::vector<ClickableTextEntry>& Entries() const { return entries; }

  /// Removes the link markup and gives the links, without rectangles. Takes time in proportion to the length.
  static std::vector<ClickableTextEntry> Modify(std::string& text);

  /// Gives each link its rectangles.
  static void ModifyRect(std::span<ClickableTextEntry> links, const UnitAreas& areas);

  /// A row ends where the next rectangle lies further left.
  static std::vector<std::span<const Rect>> SplitRectsByRow(std::span<const Rect> rects);
  static Rect MergeRect(std::span<const Rect> rects);

  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void OnPopulateMesh(VertexStream& stream) override;

 private:
  void PopulateWithoutMarkup(VertexStream& stream);

  std::vector<ClickableTextEntry> entries;
};

}  // namespace quarn
