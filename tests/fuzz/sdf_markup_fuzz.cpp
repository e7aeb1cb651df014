#include <cstdlib>

#include "engine/base/unicode.h"
#include "src/ui/text/sdf_font.h"

/// Whatever the text, the colour runs are in order and stay inside what is left of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarn;
  std::u16string text = ToUtf16({reinterpret_cast<const char*>(data), size});
  std::vector<RichTextInfo> runs;
  SDFFont::ParseRich(text, runs);

  int previousStart = 0;
  for (const RichTextInfo& run : runs) {
    if (run.start < previousStart || run.length < 0 || run.start + run.length > std::ssize(text))
      std::abort();
    previousStart = run.start;
  }
  return 0;
}
