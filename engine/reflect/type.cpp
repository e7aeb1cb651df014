/*
 * Holds the process-wide registry of type descriptions. `TypeEntry` finds or creates the entry of
 * a C++ type, `DeclareType` names it and lists it under that name, and the `Add...` functions then
 * append to its own members. `Find` and `All` see declared types only. `Members` merges own and
 * inherited members on first use and keeps the result, so a type and its bases must be fully
 * described before anyone asks.
 */
#include "engine/reflect/type.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/base/error.h"
#include "engine/base/scoped.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

struct Registry {
  std::mutex mutex;  // Worker threads may make shared values, which looks up their class.
  // The map must keep its entries in place as it grows: `described`, `base` and values hold plain
  // pointers to them.
  std::unordered_map<std::type_index, Type> types;
  // The transparent comparison lets `Find` search with a string view without building a string.
  std::map<std::string, const Type*, std::less<>> described;
};

/// Never freed, because statics may hold values that point at their class.
Registry& TheRegistry() {
  static auto* registry = new Registry;
  return *registry;
}

std::string Demangled(const std::type_info& info) {
  // The demangler allocates with `malloc`, hence `std::free`. It gives null on failure, and the
  // raw name serves instead.
  const std::unique_ptr<char, FreeWith<std::free>> name(
      abi::__cxa_demangle(info.name(), nullptr, nullptr, nullptr));
  return name ? name.get() : info.name();
}

}  // namespace

Type& detail::TypeEntry(const std::type_info& info) {
  const std::lock_guard lock(TheRegistry().mutex);
  const auto [entry, isNew] = TheRegistry().types.try_emplace(info);
  // A provisional name, so that a class that is never declared can still appear in messages.
  // `DeclareType` overwrites it.
  if (isNew) entry->second.name = Demangled(info);
  return entry->second;
}

void detail::DeclareType(Type& type, std::string_view cppName, Type::Kind kind) {
  type.name = cppName;
  // Each pass removes one "::", so the loop ends: "Outer::Inner" becomes "Outer.Inner".
  for (size_t at; (at = type.name.find("::")) != std::string::npos;) type.name.replace(at, 2, ".");
  type.kind = kind;
  if (!TheRegistry().described.emplace(type.name, &type).second)
    throw Error("{} is described twice", type.name);
}

void detail::AddField(Type& type, const char* name, bool isStatic, Access access, const Callable& get,
                      const Callable& set) {
  // A field without a setter can therefore be offered for reading only.
  if (!set && (access & (Authored | ScriptsWrite))) throw Error("{}.{} cannot be written", type.name, name);
  type.ownMembers.push_back({name, Member::Kind::Field, isStatic, access, &type, get, set});
}

void detail::AddOverload(Type& type, const char* name, Member::Kind kind, bool isStatic, Access access,
                         const Callable& overload) {
  const auto known = std::ranges::find(type.ownMembers, name, &Member::name);
  if (known == type.ownMembers.end()) {
    type.ownMembers.push_back({name, kind, isStatic, access, &type, {}, {}, {overload}});
  } else if (known->kind == kind && known->isStatic == isStatic && known->access == access) {
    // Overloads stay in the order in which they were described. Joining needs the same kind,
    // staticness and access, because a member stores these once for all its overloads.
    known->overloads.push_back(overload);
  } else {
    throw Error("{}.{} is described as two different members", type.name, name);
  }
}

void detail::AddNote(Type& type, const char* name, const char* note) {
  const auto known = std::ranges::find(type.ownMembers, name, &Member::name);
  if (known == type.ownMembers.end()) throw Error("{}.{} is not described yet", type.name, name);
  known->note = note;
}

const Type* Type::Find(std::string_view name) {
  const auto found = TheRegistry().described.find(name);
  return found == TheRegistry().described.end() ? nullptr : found->second;
}

std::vector<const Type*> Type::All() {
  std::vector<const Type*> all;
  for (const auto& [name, type] : TheRegistry().described) all.push_back(type);
  return all;
}

const std::vector<Member>& Type::Members() const {
  // The flag is set before gathering, so the merge runs once and members added afterwards would
  // not show up.
  if (std::exchange(membersGathered, true)) return allMembers;
  if (base) allMembers = base->Members();
  // Must come before the loop below, so that only inherited constructors go and the type's own
  // ones stay.
  std::erase_if(allMembers, [](const Member& member) { return member.kind == Member::Kind::Constructor; });

  // Copied on purpose: the merge moves from the copy, and `ownMembers` stays whole.
  for (Member member : ownMembers) {
    const auto inherited = std::ranges::find(allMembers, member.name, &Member::name);
    if (inherited == allMembers.end()) {
      allMembers.push_back(std::move(member));
      continue;
    }
    // Own overloads come first, then the base's. If kind or staticness differs, the inherited
    // member is hidden completely. Either way the replacement takes over the inherited one's
    // position.
    if (member.kind == inherited->kind && member.isStatic == inherited->isStatic) {
      member.overloads.insert(member.overloads.end(), inherited->overloads.begin(),
                              inherited->overloads.end());
    }
    *inherited = std::move(member);
  }
  return allMembers;
}

const Member* Type::FindMember(std::string_view memberName) const {
  // The result points into the kept list, which is not rebuilt, so it stays valid as long as the
  // type.
  const auto found = std::ranges::find(Members(), memberName, &Member::name);
  return found == Members().end() ? nullptr : &*found;
}

const Type::Enumerator* Type::FindEnumerator(std::string_view enumeratorName) const {
  const auto found = std::ranges::find(enumerators, enumeratorName, &Enumerator::name);
  return found == enumerators.end() ? nullptr : &*found;
}

std::string Type::WithArticle() const { return (name.find_first_of("AEIO") == 0 ? "an " : "a ") + name; }

}  // namespace quarn
