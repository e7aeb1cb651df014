#pragma once

#include <string>
#include <string_view>

namespace quarn {

/// Fills a number into a format such as "Gold: {0}". "{{" and "}}" stand for braces, and a malformed format
/// is an error. An item is {0[,WIDTH][:STYLE]}, where a negative width pads on the right. The styles, for
/// 1234:
///
///     D6 001234      N0 1,234      F1 1234.0      X 4D2      P0 123,400 %
///     00000 01234    #,##0 1,234   0.0 1234.0     0% 123400%
std::string FormatInteger(std::string_view format, int value);

}  // namespace quarn
