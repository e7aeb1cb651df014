/*
 * Turns the manifest's index lists into a map from each bundle to the names it needs, itself
 * included, for GetDepends to search.
 */
#include "src/content/ab_depend_manager.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "src/content/app_config.h"
#include "src/content/quarn_alg.h"
#include "src/core/exception_handler.h"

namespace quarn {

ABDependManager::ABDependManager(const AppConfigABDepends& lists) {
  lists.Validate();
  for (size_t i = 0; i < lists.abs.size(); ++i) {
    const std::string& bundle = lists.abs[i];
    std::vector<std::string> names;
    // Each index is a place in `abs`: if "x" is first, "y" second and "x" depends on 1, then "x"
    // maps to "y", "x".
    for (const int index : lists.info[i].depend) names.push_back(lists.abs[index]);
    // A request ends when its list is loaded, so a list without the bundle itself would never open it.
    if (std::ranges::count(names, bundle) == 0) names.push_back(bundle);
    if (!info.emplace(bundle, std::move(names)).second)
      throw Error("duplicate key {} in the manifest", bundle);
  }
}

// The result points into `info`, so it is good no longer than the manager.
const std::vector<std::string>* ABDependManager::GetDepends(const std::string& key) const {
  if (const auto entry = info.find(key); entry != info.end()) return &entry->second;
  ExceptionHandler::HandleImpossible(fmt::format("{} not found in the ab filelist,the asset name is {}", key,
                                                 QuarnALG::DecodeHexString(FileStem(key))));
  return nullptr;
}

}  // namespace quarn
