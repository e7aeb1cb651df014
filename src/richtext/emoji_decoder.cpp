/*
 * Finds emoji in text and replaces them by picture tags or by "*". Text comes in as UTF-8, is
 * scanned from left to right as UTF-16 units, and goes back as UTF-8. The narrower tables say
 * which emoji have a picture, the broader ones what counts as an emoji at all. `EncodeEmoji` looks
 * for a picture first and masks the emoji that are left, whereas `FinalFormatEmoji` masks straight
 * away. Both move on by the number of units used, so the rest of a matched emoji is not examined
 * again.
 */
#include "src/richtext/emoji_decoder.h"

#include <algorithm>
#include <span>

#include "engine/base/strings.h"
#include "engine/base/unicode.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

/// Both ends belong to it. The tables below are in ascending order.
struct CodeRange {
  char32_t first;
  char32_t last;
};

constexpr CodeRange kUnitsWithPicture[] = {
    {0x00A9, 0x00A9}, {0x00AE, 0x00AE}, {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2122, 0x2122},
    {0x2139, 0x2139}, {0x2194, 0x2199}, {0x21A9, 0x21AA}, {0x231A, 0x231B}, {0x23E9, 0x23EC},
    {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x24C2, 0x24C2}, {0x25AA, 0x25AB}, {0x25B6, 0x25B6},
    {0x25C0, 0x25C0}, {0x25FB, 0x25FE}, {0x2600, 0x2601}, {0x260E, 0x260E}, {0x2611, 0x2611},
    {0x2614, 0x2615}, {0x261D, 0x261D}, {0x263A, 0x263A}, {0x2648, 0x2653}, {0x2660, 0x2660},
    {0x2663, 0x2663}, {0x2665, 0x2666}, {0x2668, 0x2668}, {0x267B, 0x267B}, {0x267F, 0x267F},
    {0x2693, 0x2693}, {0x26A0, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5},
    {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
    {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2702, 0x2702}, {0x2705, 0x2705}, {0x2708, 0x270C},
    {0x270F, 0x270F}, {0x2712, 0x2712}, {0x2714, 0x2714}, {0x2716, 0x2716}, {0x2728, 0x2728},
    {0x2733, 0x2734}, {0x2744, 0x2744}, {0x2747, 0x2747}, {0x274C, 0x274C}, {0x274E, 0x274E},
    {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2764, 0x2764}, {0x2795, 0x2797}, {0x27A1, 0x27A1},
    {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2934, 0x2935}, {0x2B05, 0x2B07}, {0x2B1B, 0x2B1C},
    {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3297},
    {0x3299, 0x3299},
};

// Code points above 0xFFFF take a surrogate pair in UTF-16; `FindCode2` joins the two units before
// it looks here.
constexpr CodeRange kPairsWithPicture[] = {
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F170, 0x1F171}, {0x1F17E, 0x1F17F}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F201, 0x1F202}, {0x1F21A, 0x1F21A}, {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A},
    {0x1F250, 0x1F251}, {0x1F300, 0x1F320}, {0x1F330, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F380, 0x1F393},
    {0x1F3A0, 0x1F3C4}, {0x1F3C6, 0x1F3CA}, {0x1F3E0, 0x1F3F0}, {0x1F400, 0x1F43E}, {0x1F440, 0x1F440},
    {0x1F442, 0x1F4F7}, {0x1F4F9, 0x1F4FC}, {0x1F500, 0x1F53D}, {0x1F550, 0x1F567}, {0x1F5FB, 0x1F640},
    {0x1F645, 0x1F64F}, {0x1F680, 0x1F6C5},
};

// Characters that have a picture when the enclosing keycap follows them. The asterisk is not among
// them, so its keycap is masked.
constexpr std::u16string_view kKeycapsWithPicture = u"#0123456789";

// A flag is two regional indicators of two units each. A pair of indicators that is not listed
// here ends up as two masks.
constexpr std::u16string_view kFlagsWithPicture[] = {u"🇨🇳", u"🇩🇪", u"🇪🇸", u"🇫🇷", u"🇬🇧",
                                                     u"🇮🇹", u"🇯🇵", u"🇰🇷", u"🇷🇺", u"🇺🇸"};

/// What counts as an emoji, with a picture or without.
constexpr CodeRange kEmojiUnits[] = {
    {0x00A9, 0x00A9}, {0x00AE, 0x00AE}, {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2122, 0x2122},
    {0x2139, 0x2139}, {0x2194, 0x2199}, {0x21A9, 0x21AA}, {0x231A, 0x231B}, {0x2328, 0x2328},
    {0x23CF, 0x23CF}, {0x23E9, 0x23F3}, {0x23F8, 0x23FA}, {0x25AA, 0x25AB}, {0x25B6, 0x25B6},
    {0x25C0, 0x25C0}, {0x25FB, 0x25FE}, {0x2600, 0x2604}, {0x260E, 0x260E}, {0x2611, 0x2611},
    {0x2614, 0x2615}, {0x2618, 0x2618}, {0x261D, 0x261D}, {0x2620, 0x2620}, {0x2622, 0x2623},
    {0x2626, 0x2626}, {0x262A, 0x262A}, {0x262E, 0x262F}, {0x2638, 0x263A}, {0x2648, 0x2653},
    {0x2660, 0x2660}, {0x2663, 0x2663}, {0x2665, 0x2666}, {0x2668, 0x2668}, {0x267B, 0x267B},
    {0x267F, 0x267F}, {0x2692, 0x2694}, {0x2696, 0x2697}, {0x2699, 0x2699}, {0x269B, 0x269C},
    {0x26A0, 0x26A1}, {0x26AA, 0x26AB}, {0x26B0, 0x26B1}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5},
    {0x26C8, 0x26C8}, {0x26CE, 0x26CF}, {0x26D1, 0x26D1}, {0x26D3, 0x26D4}, {0x26E9, 0x26EA},
    {0x26F0, 0x26F5}, {0x26F7, 0x26FA}, {0x26FD, 0x26FD}, {0x2702, 0x2702}, {0x2705, 0x2705},
    {0x2708, 0x270D}, {0x270F, 0x270F}, {0x2712, 0x2712}, {0x2714, 0x2714}, {0x2716, 0x2716},
    {0x271D, 0x271D}, {0x2721, 0x2721}, {0x2728, 0x2728}, {0x2733, 0x2734}, {0x2744, 0x2744},
    {0x2747, 0x2747}, {0x274C, 0x274C}, {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757},
    {0x2763, 0x2764}, {0x2795, 0x2797}, {0x27A1, 0x27A1}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2934, 0x2935}, {0x2B05, 0x2B07}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
    {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3297}, {0x3299, 0x3299},
};
// One wide range, so pairs that are not pictures in the usual sense count as well, such as the
// mathematical letters from 0x1D400.
constexpr CodeRange kEmojiPairs[] = {{0x1D000, 0x1F9FF}};

constexpr char16_t kEnclosingKeycap = 0x20E3;
constexpr char16_t kMask = '*';

// Finds the first range whose end is not below `code`, then checks that this range has begun. In
// `kUnitsWithPicture`, 0x2195 leads to 0x2194-0x2199, a hit; 0x2100 leads to 0x2122, which starts
// later, a miss. The search goes by halves, so a range that is out of order or overlaps another
// can make it miss.
bool IsIn(std::span<const CodeRange> table, char32_t code) {
  const auto range = std::ranges::lower_bound(table, code, {}, &CodeRange::last);
  return range != table.end() && range->first <= code;
}

/// 0 beyond the end.
char16_t UnitAt(std::u16string_view s, size_t index) { return index < s.size() ? s[index] : u'\0'; }

/// Appends the unit at `index`, or the mask for an emoji that starts there. Gives the number of units used.
size_t AppendMasked(std::u16string& result, std::u16string_view s, size_t index) {
  const size_t length = EmojiDecoder::IS_EMOJI(s, index);
  result += length > 0 ? kMask : s[index];
  // A unit that is no emoji has length 0 but still uses up one unit; without this the callers'
  // loops would never end.
  return std::max<size_t>(length, 1);
}

/// Of the emoji with a picture that starts at `index`; 0 when none does.
size_t PictureLength(std::u16string_view s, size_t index) {
  if (EmojiDecoder::FindCode1(s, index)) return 1;
  // No regional indicator is in `kPairsWithPicture`, so this check cannot take the first half of a
  // flag away from `FindCode4`.
  if (EmojiDecoder::FindCode2(s, index)) return 2;
  return EmojiDecoder::FindCode4(s, index) ? 4 : 0;
}

}  // namespace

QUARN_DESCRIBE(EmojiDecoder) {
  type.StaticProperty("instance", &EmojiDecoder::Instance);
  type.Method("EncodeEmoji", &EmojiDecoder::EncodeEmoji);
  type.StaticMethod("ContainsEmoji", &EmojiDecoder::ContainsEmoji);
  type.StaticMethod("FinalFormatEmoji", &EmojiDecoder::FinalFormatEmoji);
}

std::shared_ptr<EmojiDecoder> EmojiDecoder::Instance() {
  // Built on the first call, and just once even if several threads make that call together.
  static const auto instance = std::make_shared<EmojiDecoder>();
  return instance;
}

std::string EmojiDecoder::EncodeEmoji(std::string_view org) const {
  // Kept between calls: for a long text, getting fresh memory costs more than the encoding does.
  thread_local std::u16string units;
  thread_local std::u16string result;
  ToUtf16(org, units);
  // Still holds the previous result of this thread; clearing drops the text but keeps the memory.
  result.clear();
  for (size_t i = 0; i < units.size();) {
    // A picture goes before the mask. U+1F600, the units 0xD83D 0xDE00, becomes "≙d83dde00≙",
    // which `RichText::DecodeTags` reads back as a sprite name.
    if (const size_t length = PictureLength(units, i)) {
      const std::string name = EncodeName(units, i, length);
      result += CHAR;
      // Hexadecimal digits are ASCII, so each one widens to the UTF-16 unit of the same value.
      for (const char digit : name) result += static_cast<char16_t>(digit);
      result += CHAR;
      i += length;
    } else {
      // Units that are no emoji are copied, `CHAR` among them, so tags already in the input stay
      // tags.
      i += AppendMasked(result, units, i);
    }
  }
  return ToUtf8(result);
}

bool EmojiDecoder::ContainsEmoji(std::string_view s) {
  const std::u16string units = ToUtf16(s);
  // Steps of one unit are enough for a yes or no: the second half of a pair matches no table on
  // its own.
  for (size_t i = 0; i < units.size(); ++i) {
    if (IS_EMOJI(units, i) > 0) return true;
  }
  return false;
}

std::string EmojiDecoder::FinalFormatEmoji(std::string_view s) {
  const std::u16string units = ToUtf16(s);
  std::u16string result;
  // A flag leaves two masks, a digit with its enclosing keycap one.
  for (size_t i = 0; i < units.size();) i += AppendMasked(result, units, i);
  return ToUtf8(result);
}

std::string EmojiDecoder::EncodeName(std::u16string_view s, size_t startIndex, size_t length) {
  std::string bytes;
  // `substr` cuts off a `length` that runs past the end, but throws when `startIndex` itself lies
  // beyond it.
  for (const char16_t unit : s.substr(startIndex, length)) {
    // High byte first, so the digits read like the unit's value: 0x00A9 gives "00a9". A flag gives
    // sixteen digits.
    bytes += {static_cast<char>(unit >> 8), static_cast<char>(unit)};
  }
  return ToHex(bytes);
}

bool EmojiDecoder::FindCode1(std::u16string_view org, size_t index) {
  // Beyond the end the unit is 0, which is in no range, so the answer is false.
  return IsIn(kUnitsWithPicture, UnitAt(org, index));
}

bool EmojiDecoder::FindCode2(std::u16string_view org, size_t index) {
  const char16_t unit = UnitAt(org, index);
  const char16_t next = UnitAt(org, index + 1);
  // With a keycap next, the first unit alone decides: "7" has a picture, "a" has none.
  if (next == kEnclosingKeycap) return kKeycapsWithPicture.find(unit) != std::u16string_view::npos;
  return IsHighSurrogate(unit) && IsLowSurrogate(next) &&
         IsIn(kPairsWithPicture, CombineSurrogates(unit, next));
}

bool EmojiDecoder::FindCode4(std::u16string_view org, size_t index) {
  const auto startsHere = [&](std::u16string_view flag) { return org.substr(index).starts_with(flag); };
  // The surrogate test has to come first. It fails beyond the end, where `substr` could throw, and
  // it spares ordinary units the comparison with each flag.
  return IsHighSurrogate(UnitAt(org, index)) && std::ranges::any_of(kFlagsWithPicture, startsHere);
}

size_t EmojiDecoder::IS_EMOJI(std::u16string_view s, size_t index) {
  const char16_t unit = UnitAt(s, index);
  const char16_t next = UnitAt(s, index + 1);
  // A high surrogate is settled here and never reaches the checks below. The bounds test keeps one
  // at the very end of the text from being joined with the 0 that `UnitAt` gives there.
  if (IsHighSurrogate(unit))
    return index + 1 < s.size() && IsIn(kEmojiPairs, CombineSurrogates(unit, next)) ? 2 : 0;
  // Wider than `FindCode2`: whatever unit stands before the keycap, the two count as one emoji, so
  // "a" with a keycap is masked as a whole.
  if (next == kEnclosingKeycap) return 2;
  return IsIn(kEmojiUnits, unit) ? 1 : 0;
}

}  // namespace quarn
