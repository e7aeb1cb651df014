#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/callback.h"
#include "engine/scene/routine.h"

namespace quarn {

class AssetBundle;
class WebForm;
class WebRequest;

/// HTTP requests that try a list of hosts in turn. The caller hears only the outcome, in a later frame: the
/// result, or `error` once the last host has failed (at once when there is none). A restart drops the
/// requests in flight silently.
struct HTTPLoader {
  using Hosts = std::vector<std::string>;

  /// Joined to each host; without one, the hosts are the URLs.
  using Api = std::optional<std::string>;

  /// Attempts for each host. With fewer than one, a request never ends.
  static inline int retryCount = 3;

  /// Milliseconds of game time for all the attempts on one host.
  static inline int timeout = 8000;

  /// Posts the form as it is now; without one it is a GET.
  static void LoadString(const Hosts& hosts, const Api& api, const WebForm* form,
                         Callback<void(const std::string&)> rst, Callback<void()> error);

  /// Posts the JSON text; without one it is a GET.
  static void LoadStringWithJson(const Hosts& hosts, const Api& api, const std::optional<std::string>& json,
                                 Callback<void(const std::string&)> rst, Callback<void()> error);

  static void LoadBytes(const Hosts& hosts, const Api& api, Callback<void(const std::string&)> rst,
                        Callback<void()> error);

  /// The result is null when the answer is no bundle. It stays open until it is unloaded, or the next
  /// restart.
  static void LoadAssetBundle(const Hosts& hosts, const Api& api, Callback<void(AssetBundle*)> rst,
                              Callback<void()> error);

  /// Creates or replaces the file `to` in one step, and its folder if that is missing.
  static void DownloadTo(const Hosts& hosts, const Api& api, const std::string& to, Callback<void()> suc,
                         Callback<void()> error);

  /// The attempts on one URL.
  static RoutineHandle Load(const std::string& url, const WebForm* form,
                            Callback<void(const WebRequest&)> rst, Callback<void()> error);
  static RoutineHandle LoadWithJson(const std::string& url, const std::optional<std::string>& json,
                                    Callback<void(const WebRequest&)> rst, Callback<void()> error);

  /// Joins a base URL and a path with one slash.
  static std::string ContactUrl(std::string_view a, std::string_view b);
};

}  // namespace quarn
