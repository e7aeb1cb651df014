/*
 * Feeds arbitrary bytes through the JSON parser and the asset reader, and aborts if a refusal does
 * not begin with the name of the source.
 */
#include <cstdlib>

#include "engine/assets/authored_reader.h"
#include "engine/base/error.h"
#include "engine/reflect/json.h"
#include "engine/reflect/object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarn;
  try {
    AuthoredReader("fuzz").ReadAsset(ParseJson({reinterpret_cast<const char*>(data), size}, "fuzz"));
  } catch (const Error& error) {
    if (!std::string_view(error.what()).starts_with("fuzz: ")) std::abort();
  }
  // Runs after a refusal too, so that objects do not pile up from input to input.
  DestroyAllObjects();
  return 0;
}
