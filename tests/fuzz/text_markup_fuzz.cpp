#include <cstdlib>

#include "engine/base/unicode.h"
#include "engine/ui/text/text_markup.h"

/// Whatever the text, the runs follow each other and cover all of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarn;
  const std::u16string text = ToUtf16({reinterpret_cast<const char*>(data), size});
  TextMarkup markup;
  markup.Parse(text, {.size = 14});

  int next = 0;
  for (const TextRun& run : markup.Runs()) {
    if (run.start != next || run.end < run.start || run.look.size <= 0) std::abort();
    next = run.end;
  }
  if (next != std::ssize(text)) std::abort();
  return 0;
}
