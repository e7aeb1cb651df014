#include "src/platform/native_extension_base.h"

#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "src/platform/bugly_helper.h"

namespace quarn {

QUARN_DESCRIBE(NativeExtensionBase, Component) {
  using Self = NativeExtensionBase;
  type.Method("IsFunc", [](Self& self, ScriptName name) { return self.IsFunc(name.value_or("")); });
  type.Method("isFuncNative",
              [](Self& self, ScriptName name) { return self.isFuncNative(name.value_or("")); });
  type.Method("GetValueNative",
              [](Self& self, ScriptName name) { return self.GetValueNative(name.value_or("")); });
  type.Method("TryCallNative", [](Self& self, ScriptName method, const ScriptArguments& args) {
    return self.TryCallNative(method.value_or(""), args ? Self::Arguments(*args) : Self::Arguments());
  });
  type.Method("TryCallNative",
              [](Self& self, ScriptName method) { return self.TryCallNative(method.value_or(""), {}); });
  type.Method("GetMacByNetworkInterface", &Self::GetMacByNetworkInterface);
  type.Method("InitSDKS", &Self::InitSDKS);
}

Value NativeExtensionBase::TryCallNative(std::string_view method, Arguments /*args*/) {
  return method == "GetMacByNetworkInterface" ? GetMacByNetworkInterface() : Value();
}

Value NativeExtensionBase::GetValueNative(std::string_view name) {
  if (name == "sdk_value") return 0;
  if (name == "sdk_name") return -1;
  return {};
}

std::string NativeExtensionBase::GetMacByNetworkInterface() const {
  return FirstHardwareAddress().value_or("NULL");
}

void NativeExtensionBase::InitSDKS() {
  if (!std::exchange(isInitSDKs, true)) BuglyHelper::Init();
}

void NativeExtensionBase::Update() {
  while (const auto action = actionQueue->Pop()) Guarded(*action);
}

void NativeExtensionBase::ActionQueue::Push(Callback<void()> action) {
  const std::lock_guard lock(mutex);
  actions.push_back(std::move(action));
}

std::optional<Callback<void()>> NativeExtensionBase::ActionQueue::Pop() {
  const std::lock_guard lock(mutex);
  if (actions.empty()) return std::nullopt;
  Callback<void()> oldest = std::move(actions.front());
  actions.pop_front();
  return oldest;
}

}  // namespace quarn
