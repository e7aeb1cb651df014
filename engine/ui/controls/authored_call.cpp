#include "engine/ui/controls/authored_call.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {
namespace {

/// An event passes its one argument, or none.
constexpr size_t kMostArguments = 1;

/// The first overload of a method described for templates, scripts or messages that takes no more than
/// `argumentCount` arguments; null when there is none.
const Callable* FindOverload(const Type& type, std::string_view method, size_t argumentCount) {
  const Member* member = type.FindMember(method);
  if (!member || member->isStatic || !member->Allows(Authored | Scripts | Messages)) return nullptr;
  const auto found = std::ranges::find_if(member->overloads, [&](const Callable& overload) {
    return overload.parameters.size() <= argumentCount;
  });
  return found == member->overloads.end() ? nullptr : &*found;
}

/// Templates set the target first, so a method that no event could call on it is refused with its place.
std::string CheckIsCallable(const Ref<Component>& target, std::string method) {
  if (target && !FindOverload(target->GetType(), method, kMostArguments))
    throw Error("{} has no method \"{}\" that an event can call", target->GetType().name, method);
  return method;
}

/// As `SceneObject::Find` takes it: "panel/ok".
std::string PathOf(const SceneObject& object) {
  const SceneObject* parent = object.Parent();
  return parent ? PathOf(*parent) + '/' + object.name : object.name;
}

}  // namespace

QUARN_DESCRIBE(AuthoredCall) {
  type.Internal();
  type.Field("target", &AuthoredCall::target, Authored);
  type.Property(
      "method", [](const AuthoredCall& self) { return self.method; },
      [](AuthoredCall& self, std::string method) {
        self.method = CheckIsCallable(self.target, std::move(method));
      },
      Authored);
}

void AuthoredCall::Invoke(const Component& control, const Value& argument) const {
  if (!target) return;
  const std::string& className = target->GetType().name;
  const Callable* overload = FindOverload(target->GetType(), method, argument.IsNone() ? 0 : 1);
  if (!overload) {
    return LogError("{}: {} has no method \"{}\" for this event", PathOf(control.Owner()), className, method);
  }
  try {
    (*overload)(ToValue(target).Instance(), &argument);
  } catch (const std::exception& error) {
    LogError("{}: {}.{}: {}", PathOf(control.Owner()), className, method, error.what());
  }
}

}  // namespace quarn
