#include "engine/ui/controls/authored_call.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(AuthoredCall) {
  type.Internal();
  type.Field("target", &AuthoredCall::target, Authored);
  type.Field("method", &AuthoredCall::method, Authored);
}

void AuthoredCall::Invoke(const Value& argument) const {
  if (!target) return;
  const Member* member = target->GetType().FindMember(method);
  if (member && !member->isStatic && member->Allows(Authored | Scripts | Messages)) {
    const size_t argumentCount = argument.IsNone() ? 0 : 1;
    for (const Callable& overload : member->overloads) {
      if (overload.parameters.size() > argumentCount) continue;
      overload(ToValue(target).Instance(), &argument);
      return;
    }
  }
  throw Error("{} has no method \"{}\" for this event", target->GetType().name, method);
}

}  // namespace quarn
