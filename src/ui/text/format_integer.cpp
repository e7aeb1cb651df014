/*
 * Expands a format string around a single integer. `FormatInteger` copies plain text and passes
 * what stands between braces to `FormatItem`, which splits it into index, width and style, has
 * `InStyle` write the number and pads the result. `InStyle` chooses between a letter with a
 * precision and a drawn picture; both mostly reduce their style to a `DigitStyle` and leave the
 * writing to `Digits`.
 */
#include "src/ui/text/format_integer.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/strings.h"

namespace quarn {
namespace {

constexpr int kMaxWidth = 1000;
constexpr int kDefaultDecimals = 2;
constexpr size_t kGroupSize = 3;
// Being 64 bits wide, it makes the product with an int 64 bits wide too, so percentages of large
// numbers don't overflow.
constexpr int64_t kPercent = 100;

struct DigitStyle {
  size_t minDigits = 1;
  size_t decimals = 0;
  bool isGrouped = false;
  std::string_view prefix;
  std::string_view suffix;
};

std::string Digits(int64_t value, const DigitStyle& style) {
  // Zero starts out with no digits and gets its "0" from `minDigits`. The picture "#" asks for
  // none, so zero leaves nothing there.
  std::string digits = value == 0 ? "" : std::to_string(std::abs(value));
  if (digits.size() < style.minDigits) digits.insert(0, style.minDigits - digits.size(), '0');
  // Commas go in from the right, so the positions still to come don't shift: 1234567 gets one at
  // 4, then one at 1, giving 1,234,567.
  for (size_t end = digits.size(); style.isGrouped && end > kGroupSize;)
    digits.insert(end -= kGroupSize, ",");
  if (style.decimals > 0) digits.append(".").append(style.decimals, '0');
  // The sign goes before the prefix: -5 in the picture "$0" reads "-$5".
  return fmt::format("{}{}{}{}", value < 0 ? "-" : "", style.prefix, digits, style.suffix);
}

/// A letter and a precision.
std::string InNamedStyle(char letter, std::optional<size_t> precision, int value) {
  // One precision has two readings: decimals, 2 if not given, or digits, at least 1 so that "D0"
  // still writes a zero.
  const size_t decimals = precision.value_or(kDefaultDecimals);
  const size_t digits = std::max<size_t>(precision.value_or(1), 1);
  switch (std::toupper(letter)) {
    case 'D':
      return Digits(value, {.minDigits = digits});
    case 'G':
      return Digits(value, {});
    case 'F':
      return Digits(value, {.decimals = decimals});
    case 'N':
      return Digits(value, {.decimals = decimals, .isGrouped = true});
    case 'P':
      return Digits(value * kPercent, {.decimals = decimals, .isGrouped = true, .suffix = " %"});
    case 'X':
      // The cast shows a negative number in two's complement, so -1 is FFFFFFFF. The letter's case
      // sets the case of the digits.
      return fmt::format(fmt::runtime(letter == 'X' ? "{:0{}X}" : "{:0{}x}"), static_cast<uint32_t>(value),
                         digits);
    default:
      throw Error("\"{}\" is no style of number", letter);
  }
}

/// A picture of the number, of "0" for a digit and "#" for one that may be left out, with any text around it.
std::string InPicturedStyle(std::string_view picture, int value) {
  const size_t start = picture.find_first_of("0#");
  // Without a place for a digit the style is plain text and the number doesn't appear.
  if (start == picture.npos) return std::string(picture);
  // The number runs from the first to the last "0" or "#", and the rest is text. "Lv 00.0!" splits
  // into "Lv ", "00.0" and "!", so 7 gives "Lv 07.0!".
  const size_t end = picture.find_last_of("0#") + 1;
  const std::string_view number = picture.substr(start, end - start);
  const std::string_view whole = number.substr(0, number.find('.'));
  const auto zerosIn = [](std::string_view part) {
    return static_cast<size_t>(std::ranges::count(part, '0'));
  };
  return Digits(picture.find('%') == picture.npos ? value : value * kPercent,
                {.minDigits = zerosIn(whole),
                 .decimals = zerosIn(number.substr(whole.size())),
                 .isGrouped = whole.find(',') != whole.npos,
                 .prefix = picture.substr(0, start),
                 .suffix = picture.substr(end)});
}

std::string InStyle(std::string_view style, int value) {
  if (style.empty()) return std::to_string(value);
  const std::optional<uint8_t> precision = ParseNumber<uint8_t>(style.substr(1));
  // A letter counts as a named style only when it stands alone or the whole rest is a number: "D6"
  // is named, while "Lv 0" is a picture.
  const bool isNamed = std::isalpha(static_cast<unsigned char>(style[0])) && (style.size() == 1 || precision);
  return isNamed ? InNamedStyle(style[0], precision, value) : InPicturedStyle(style, value);
}

std::optional<int> ParsePadded(std::string_view number) { return ParseNumber<int>(Trimmed(number)); }

/// `item` is what stands between the braces.
std::string FormatItem(std::string_view item, int value) {
  // The style is cut off before the commas are split, so the comma in "0:#,##0" isn't taken for a
  // width.
  const size_t colon = item.find(':');
  const std::vector<std::string_view> head = Split(item.substr(0, colon), ',');
  const std::optional<int> width = head.size() > 1 ? ParsePadded(head[1]) : 0;
  // There is just one number, so the index has to be 0. An index that can't be read is an empty
  // optional, which also differs from 0 and is refused.
  if (head.size() > 2 || ParsePadded(head[0]) != 0 || !width || *width < -kMaxWidth || *width > kMaxWidth) {
    throw Error("{{{}}} is no place for the number", item);
  }
  const std::string number = InStyle(colon == item.npos ? "" : item.substr(colon + 1), value);
  return fmt::format(fmt::runtime(*width < 0 ? "{:<{}}" : "{:>{}}"), number, std::abs(*width));
}

}  // namespace

std::string FormatInteger(std::string_view format, int value) {
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    const char letter = format[i];
    if (letter != '{' && letter != '}') {
      // Doubled braces are tested before items. "{{{0}}}" with 5 gives "{", then the item, then
      // "}", which makes "{5}".
      text += letter;
    } else if (format.substr(i + 1).starts_with(letter)) {
      text += format[++i];
    } else {
      // A lone "}" never starts an item, so it goes straight to the error.
      const size_t end = letter == '{' ? format.find('}', i) : format.npos;
      if (end == format.npos) throw Error("a brace of the format \"{}\" has no partner", format);
      text += FormatItem(format.substr(i + 1, end - i - 1), value);
      i = end;
    }
  }
  return text;
}

}  // namespace quarn
