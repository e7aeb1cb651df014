/*
 * Keeps an event's listeners in a vector that is not changed once it is in place: adding and
 * removing swap in an altered copy, while a call walks the one it started with.
 */
#include "engine/reflect/event.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(EventListeners) {
  type.Internal();
  type.Method("AddListener", [](EventListeners& self, const Value& function) {
    if (!self.adapt) throw Error("these listeners belong to no event");
    self.Add(self.adapt(function));
  });
  type.Method("RemoveAllListeners", &EventListeners::RemoveAll);
}

// Ids count up from 1 and are not reused after a removal, so 0 stays free to mean no listener.
ListenerId EventListeners::Add(Listener listener) {
  auto changed = std::make_shared<std::vector<Entry>>(entries ? *entries : std::vector<Entry>());
  changed->push_back({++lastId, std::move(listener)});
  entries = std::move(changed);
  return lastId;
}

// An id that is not in the list, such as 0, leaves the listeners as they were.
void EventListeners::Remove(ListenerId id) {
  if (!entries) return;
  auto changed = std::make_shared<std::vector<Entry>>(*entries);
  std::erase_if(*changed, [id](const Entry& entry) { return entry.id == id; });
  entries = std::move(changed);
}

void EventListeners::Call(const void* arguments) const {
  // A listener may end the life of this event, so nothing of it is touched after this line.
  const auto snapshot = entries;
  if (!snapshot) return;
  for (const Entry& entry : *snapshot) entry.call(arguments);
}

}  // namespace quarn
