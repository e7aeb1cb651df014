#pragma once

#include "engine/ui/text/font.h"

namespace quarn {

/// A font whose layouts can be worked out by hand. At size 20 a line is 20 high with its baseline 16 down,
/// and each letter, digit, hyphen, space and Chinese character below is a block 10 wide and 16 high. "." is 8
/// wide, and "_" is 4 high.
Font& MakeBlockFont();

}  // namespace quarn
