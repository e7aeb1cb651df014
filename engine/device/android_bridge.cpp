/*
 * Carries messages from whichever thread sends them to the scene's components. `Send` only queues;
 * a task in the frame's Messages phase takes the whole queue and calls the handlers, and a task at
 * shutdown discards what is left.
 */
#include "engine/device/android_bridge.h"

#include <mutex>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"

namespace quarn {
namespace {

struct Message {
  std::string objectName;
  std::string method;
  // Kept as a `Value` because handlers receive their argument as a pointer to one.
  Value text;
};

std::mutex mailboxMutex;
std::vector<Message> mailbox;

std::vector<Message> TakeMessages() {
  const std::lock_guard lock(mailboxMutex);
  // The lock covers only the swap. Handlers run after it is released, so one that calls `Send`
  // does not deadlock; its message waits for a later take.
  return std::exchange(mailbox, {});
}

/// The errors never quote the text, which may hold credentials.
void Deliver(const Message& message) {
  const SceneObject* object = SceneObject::Find(message.objectName);
  if (!object) throw Error("there is no object {} for the message {}", message.objectName, message.method);

  bool isHandled = false;
  // Iterating over a copy lets a handler add or remove components without disturbing the loop.
  const std::vector<Ref<Component>> components(object->Components().begin(), object->Components().end());
  for (const Ref<Component> component : components) {
    const Member* handler = component ? component->GetType().FindMember(message.method) : nullptr;
    // A method that exists but lacks `Messages` counts as unhandled, just like a missing one.
    if (!handler || !handler->Allows(Messages)) continue;
    isHandled = true;
    // Only the first overload is called, whatever others the method has.
    handler->overloads.front()(ToValue(*component).Instance(), &message.text);
  }
  if (!isHandled) throw Error("nothing on {} handles the message {}", message.objectName, message.method);
}

const FrameTask kDeliverMessages(FramePhase::Messages, [] {
  for (const Message& message : TakeMessages()) Guarded([&] { Deliver(message); });
});

const FrameTask kDropMessages(FramePhase::Shutdown, [] { TakeMessages(); });

}  // namespace

QUARN_DESCRIBE(AndroidProxy) { type.Internal(); }

void AndroidMessages::Send(std::string objectName, std::string method, std::string text) {
  const std::lock_guard lock(mailboxMutex);
  mailbox.push_back({std::move(objectName), std::move(method), std::move(text)});
}

}  // namespace quarn
