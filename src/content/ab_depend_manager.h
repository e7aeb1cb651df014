#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace quarn {

class AppConfigABDepends;

/// The manifest's dependency lists, by bundle file name.
class ABDependManager {
 public:
  /// A bundle that is listed twice is an error.
  explicit ABDependManager(const AppConfigABDepends& lists);

  bool Contains(const std::string& key) const { return info.contains(key); }

  /// The file names of all that a bundle needs, itself included, in load order. An unlisted bundle is
  /// reported, and gives null.
  const std::vector<std::string>* GetDepends(const std::string& key) const;

 private:
  std::unordered_map<std::string, std::vector<std::string>> info;
};

}  // namespace quarn
