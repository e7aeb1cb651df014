#include "engine/assets/archive.h"
#include "engine/assets/asset_bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarn;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadArchive(bytes);

  // Random bytes are seldom an archive, so they are also used to damage a sound one: pairs of place and
  // value.
  static const std::string sound = WriteArchive({{"a.txt", std::make_shared<const std::string>(100, 'a')},
                                                 {"b.png", std::make_shared<const std::string>("picture")}});
  std::string damaged = sound;
  for (size_t i = 0; i + 1 < size; i += 2) damaged[data[i] % damaged.size()] = bytes[i + 1];
  if (AssetBundle* bundle = AssetBundle::OpenBytes("damaged", damaged)) bundle->Unload(true);
  ReclaimDestroyedObjects();
  return 0;
}
