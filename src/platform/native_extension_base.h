#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/reflect/value.h"
#include "engine/scene/component.h"

namespace quarn {

/// The lowest layer of the native extension: it answers what needs no Android call, and brings work from the
/// Android side's threads to the main thread. Each layer passes the names that it does not know to the one
/// below, and a name that none knows gives none.
class NativeExtensionBase : public Component {
 public:
  using Arguments = std::span<const Value>;

  static constexpr int FUNC_TYPE0 = 0;
  static constexpr int FUNC_TYPE1 = 1;
  static constexpr int FUNC_TYPE2 = 2;

  // The publisher SDK's login platforms.
  static constexpr int TYPE_DEFAULT = -1;
  static constexpr int TYPE_DEVICE = 0;
  static constexpr int TYPE_PHONE = 1;
  static constexpr int TYPE_PLATFORM = 2;
  static constexpr int TYPE_SOCIAL_FACEBOOK = 3;
  static constexpr int TYPE_SOCIAL_GOOGLE = 4;
  static constexpr int TYPE_SOCIAL_WECHAT = 5;
  static constexpr int TYPE_SOCIAL_QQ = 6;
  static constexpr int TYPE_SOCIAL_RUVO = 8;
  static constexpr int TYPE_PARTNER_1 = 9;
  static constexpr int TYPE_PARTNER_2 = 10;
  static constexpr int TYPE_PARTNER_3 = 11;
  static constexpr int TYPE_PARTNER_4 = 12;
  static constexpr int TYPE_PARTNER_5 = 13;
  static constexpr int TYPE_PARTNER_6 = 15;
  static constexpr int TYPE_PARTNER_7 = 24;

  /// Runs the operation `method`. An argument that is missing or of another type is an error before anything
  /// happens.
  virtual Value TryCallNative(std::string_view method, Arguments args);
  virtual Value GetValueNative(std::string_view name);

  /// No layer claims a name, in either form.
  virtual Value IsFunc(std::string_view /*funcName*/) { return false; }
  virtual bool isFuncNative(std::string_view /*name*/) { return false; }

  /// The hardware address of the first network interface, or "NULL".
  std::string GetMacByNetworkInterface() const;

  /// Sets up the platform SDKs, on the first call only.
  void InitSDKS();

  /// Has the main thread run `action` in its next update. Any thread may call this.
  void addCallbackFunc(Callback<void()> action) { actionQueue->Push(std::move(action)); }

 protected:
  class ActionQueue {
   public:
    void Push(Callback<void()> action);
    std::optional<Callback<void()>> Pop();

   private:
    std::mutex mutex;
    std::deque<Callback<void()>> actions;
  };

  /// Shared, because the Android side may still hold a proxy when this component is gone.
  const std::shared_ptr<ActionQueue> actionQueue = std::make_shared<ActionQueue>();

 private:
  void Update() override;

  bool isInitSDKs = false;
};

/// A name and arguments as the scripts pass them: either may be nil, which counts as empty.
using ScriptName = std::optional<std::string_view>;
using ScriptArguments = std::optional<std::vector<Value>>;

}  // namespace quarn
