#pragma once

#include <string>
#include <string_view>

#include "src/richtext/rich_text.h"

namespace quarn {

/// A rich text that can measure a message before showing it, as chat bubbles do. `GetTextHeight` still takes
/// tags as they are written.
class EmojiRichText : public RichText {
 public:
  /// As `TText` measures, with each tag as one picture. Leaves the pictures of `s` in `picInfos`.
  Vector2 GetTextSize(std::string_view s, float maxWidth, float minHeight);
};

/// Shows the emoji of whatever it is given as pictures, so it can be the text of an input field.
class EmojiInputRichText : public EmojiRichText {
 public:
  /// Encodes the emoji, so `GetRichText` gives tags.
  void SetRichText(const std::string& value) override;

  /// As it was given to either setter, not as it is displayed.
  const std::string& GetText() const override { return rawText; }
  void SetText(std::string value) override;

 private:
  std::string rawText;
};

}  // namespace quarn
