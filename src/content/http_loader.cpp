#include "src/content/http_loader.h"

#include "engine/assets/asset_bundle.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/reflect/byte_array.h"
#include "engine/reflect/describe.h"
#include "engine/web/web_form.h"
#include "engine/web/web_request.h"
#include "src/content/asset_bundle_manager.h"
#include "src/core/quick_acess_utils.h"
#include "src/core/yield_helper.h"

namespace quarn {
namespace {

using Hosts = HTTPLoader::Hosts;
using Api = HTTPLoader::Api;
using OnAnswer = Callback<void(const WebRequest&)>;
using OnText = Callback<void(const std::string&)>;
using OnError = Callback<void()>;

HttpRequest FormRequest(std::string url, const WebForm* form) {
  if (!form) return {std::move(url)};
  return {std::move(url), form->Encoded(), {fmt::format("Content-Type: {}", WebForm::kContentType)}};
}

HttpRequest JsonRequest(std::string url, const std::optional<std::string>& json) {
  if (!json) return {std::move(url)};
  return {std::move(url), json, {"Content-Type: Application/json"}};
}

Routine Attempts(HttpRequest request, OnAnswer rst, OnError error) {
  const int attempts = HTTPLoader::retryCount;
  if (attempts < 1) co_return;
  Seconds budget(static_cast<float>(HTTPLoader::timeout) / 1000);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const WebRequest transfer(request);
    do {
      co_await NextFrame();
    } while (!transfer.IsDone() && !budget.IsOver());

    if (!transfer.IsDone()) break;
    if (transfer.ErrorText().empty()) co_return rst(transfer);
    LogWarning("{} | {}", transfer.ErrorText(), request.url);
    if (budget.IsOver()) break;
  }
  error();
}

/// Sends `request` to the first of the hosts, and leaves the rest to its failure.
void FailOver(Hosts hosts, const Api& api, HttpRequest request, const OnText& rst, const OnError& error) {
  if (hosts.empty()) return error();
  request.url = api ? HTTPLoader::ContactUrl(hosts.front(), *api) : hosts.front();
  hosts.erase(hosts.begin());
  const auto deliver = [rst](const WebRequest& answer) { rst(answer.Body()); };
  const auto tryNext = [=] { FailOver(hosts, api, request, rst, error); };
  YieldHelper::StartYield(Attempts(request, deliver, tryNext));
}

/// Scripts may pass nil for no hosts.
template <auto Request>
struct WithOptionalHosts;

template <class... Args, void (*Request)(const Hosts&, Args...)>
struct WithOptionalHosts<Request> {
  static void Call(const std::optional<Hosts>& hosts, Args... args) {
    Request(hosts.value_or(Hosts()), std::forward<Args>(args)...);
  }
};

void LoadByteArray(const Hosts& hosts, const Api& api, const Callback<void(ByteArray)>& rst, OnError error) {
  HTTPLoader::LoadBytes(
      hosts, api, [rst](const std::string& bytes) { rst(ByteArray(bytes)); }, std::move(error));
}

}  // namespace

QUARN_DESCRIBE(HTTPLoader) {
  type.StaticField("retryCount", &HTTPLoader::retryCount, Scripts);
  type.StaticField("timeout", &HTTPLoader::timeout, Scripts);
  type.StaticMethod("LoadString", &WithOptionalHosts<&HTTPLoader::LoadString>::Call);
  type.StaticMethod("LoadStringWithJson", &WithOptionalHosts<&HTTPLoader::LoadStringWithJson>::Call);
  type.StaticMethod("LoadBytes", &WithOptionalHosts<&LoadByteArray>::Call);
  type.StaticMethod("LoadAssetBundle", &WithOptionalHosts<&HTTPLoader::LoadAssetBundle>::Call);
  type.StaticMethod("DownloadTo", &WithOptionalHosts<&HTTPLoader::DownloadTo>::Call);
}

void HTTPLoader::LoadString(const Hosts& hosts, const Api& api, const WebForm* form, OnText rst,
                            OnError error) {
  FailOver(hosts, api, FormRequest({}, form), rst, error);
}

void HTTPLoader::LoadStringWithJson(const Hosts& hosts, const Api& api,
                                    const std::optional<std::string>& json, OnText rst, OnError error) {
  FailOver(hosts, api, JsonRequest({}, json), rst, error);
}

void HTTPLoader::LoadBytes(const Hosts& hosts, const Api& api, OnText rst, OnError error) {
  FailOver(hosts, api, {}, rst, error);
}

void HTTPLoader::LoadAssetBundle(const Hosts& hosts, const Api& api, Callback<void(AssetBundle*)> rst,
                                 OnError error) {
  const auto open = [name = api.value_or(""), rst = std::move(rst)](const std::string& bytes) {
    if (!rst) return;
    AssetBundle* bundle = AssetBundle::OpenBytes(name, bytes);
    if (bundle) AssetBundleManager::Instance().Adopt(*bundle);
    rst(bundle);
  };
  LoadBytes(hosts, api, open, std::move(error));
}

void HTTPLoader::DownloadTo(const Hosts& hosts, const Api& api, const std::string& to, Callback<void()> suc,
                            OnError error) {
  const auto write = [=, suc = std::move(suc)](const std::string& bytes) {
    try {
      if (!FolderOf(to).empty()) QuickAcessUtils::CheckDirectory(std::string(FolderOf(to)), false);
      WriteFile(to, bytes);
    } catch (const std::exception& failure) {
      LogWarning("{} | {}/{}", failure.what(), hosts.front(), api.value_or(""));
      return error();
    }
    suc();
  };
  LoadBytes(hosts, api, write, std::move(error));
}

RoutineHandle HTTPLoader::Load(const std::string& url, const WebForm* form, OnAnswer rst, OnError error) {
  return YieldHelper::StartYield(Attempts(FormRequest(url, form), std::move(rst), std::move(error)));
}

RoutineHandle HTTPLoader::LoadWithJson(const std::string& url, const std::optional<std::string>& json,
                                       OnAnswer rst, OnError error) {
  return YieldHelper::StartYield(Attempts(JsonRequest(url, json), std::move(rst), std::move(error)));
}

std::string HTTPLoader::ContactUrl(std::string_view a, std::string_view b) {
  if (a.ends_with('/')) a.remove_suffix(1);
  if (b.starts_with('/')) b.remove_prefix(1);
  return fmt::format("{}/{}", a, b);
}

}  // namespace quarn
