#include "engine/reflect/object.h"

#include <vector>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/reflect/type.h"

namespace quarn {
namespace {

using detail::ObjectSlot;

/// What the default id resolves to, before any object exists.
ObjectSlot emptySlot{nullptr, 0};

class ObjectTable {
 public:
  std::vector<ObjectSlot> slots{emptySlot};
  std::vector<uint32_t> freeSlots;
  std::vector<ObjectId> pending;
  std::vector<Object*> destroyed;

  ObjectId Add(Object* object) {
    if (freeSlots.empty()) {
      freeSlots.push_back(slots.size());
      slots.push_back({nullptr, 1});
      detail::objectSlots = slots.data();
    }
    const uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    slots[slot].object = object;
    return {slot, slots[slot].generation};
  }

  void Remove(ObjectId id) {
    slots[id.slot] = {nullptr, id.generation + 1};
    freeSlots.push_back(id.slot);
  }
};

/// Never freed: references held by statics may still be read while the program exits.
ObjectTable& Table() {
  static auto* table = new ObjectTable;
  return *table;
}

}  // namespace

constinit ObjectSlot* detail::objectSlots = &emptySlot;

void detail::ThrowMissing(const Type& type) { throw Error("the {} is missing or destroyed", type.name); }

Object::Object() : id(Table().Add(this)) {}

Object::~Object() {
  // Still listed only when a constructor has thrown.
  if (!IsDestroyed()) Table().Remove(id);
}

void Object::BeginEnding(Object& part) {
  if (part.state == State::Alive) part.state = State::Ending;
}

void Object::FinishEnding(Object& part) {
  if (part.IsDestroyed()) return;
  part.state = State::Destroyed;
  Table().Remove(part.id);
  Table().destroyed.push_back(&part);
}

void Destroy(Object* object) {
  if (object && !object->IsEnding()) Table().pending.push_back(object->Id());
}

void DestroyImmediate(Object* object) {
  if (!object || object->IsEnding() || !object->CanEndAlone()) return;
  Object::BeginEnding(*object);
  Guarded([&] { object->Dispose(); });
  Object::FinishEnding(*object);
}

void DestroyPendingObjects() {
  std::vector<ObjectId>& pending = Table().pending;
  // By index, because ending one object may ask for the end of others.
  for (size_t i = 0; i < pending.size(); ++i) DestroyImmediate(Resolve(pending[i]));
  pending.clear();
}

void ReclaimDestroyedObjects() {
  std::vector<Object*>& destroyed = Table().destroyed;
  for (size_t i = 0; i < destroyed.size(); ++i) delete destroyed[i];
  destroyed.clear();
}

void DestroyAllObjects() {
  // Ending one object may make another, in a slot that has been passed.
  for (size_t passedOver = 0; LiveObjectCount() != passedOver;) {
    passedOver = LiveObjectCount();
    for (size_t i = 0; i < Table().slots.size(); ++i) DestroyImmediate(Table().slots[i].object);
  }
  Table().pending.clear();
  ReclaimDestroyedObjects();
}

size_t LiveObjectCount() { return Table().slots.size() - 1 - Table().freeSlots.size(); }

}  // namespace quarn
