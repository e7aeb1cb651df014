#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ui/text/text_settings.h"

namespace quarn {

inline constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};

/// How a stretch of text is drawn.
struct TextLook {
  Color32 color;
  int size = 0;
  FontStyle style = FontStyle::Normal;
};

/// The units from `start` up to `end`: either one tag, or text of one look.
struct TextRun {
  int start = 0;
  int end = 0;
  bool isTag = false;
  TextLook look;
};

/// Reads the tag pairs <b>, <i>, <size=24> and <color=red> or <color=#ff8000>, with or without quotes around
/// the value. Pairs may nest and overlap. A tag that is unknown, malformed or without its partner is text.
/// A colour's alpha is multiplied by the text's own, so that a text fades as a whole.
class TextMarkup {
 public:
  /// Takes time in proportion to the length, whatever the text.
  void Parse(std::u16string_view text, TextLook base);

  /// Takes all of the text as one run.
  void Skip(std::u16string_view text, TextLook base);

  /// In order, and together the whole text.
  std::span<const TextRun> Runs() const { return runs; }

 private:
  enum Kind { kBold, kItalic, kSize, kColor, kKindCount };

  struct Tag {
    int start = 0;
    int end = 0;
    Kind kind = kBold;
    bool isClosing = false;
    bool isPaired = false;
    int size = 0;
    Color32 color;
  };

  static std::optional<Tag> ReadTag(std::u16string_view text, size_t start);
  void FindPairs(std::u16string_view text);
  TextLook LookInsideOpenTags(TextLook base) const;

  std::vector<Tag> tags;
  std::array<std::vector<size_t>, kKindCount> open;  ///< Places in `tags`, the innermost last.
  std::vector<TextRun> runs;
};

/// The colour of a name such as "red"; none for any other text.
std::optional<Color> NamedColor(std::string_view name);

}  // namespace quarn
