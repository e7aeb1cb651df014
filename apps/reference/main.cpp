#include <algorithm>

#include "apps/command_line.h"
#include "engine/reflect/type.h"

namespace quarn {
namespace {

constexpr std::string_view kIntroduction = R"(# Script reference

Generated from the class descriptions by `quarn-reference`; do not edit. The headers explain what each member
does, and [Authoring content](content.md) how values pass between scripts and C++.

A member written with a dot belongs to the class, any other to an instance. `?` marks what may be nil. Fields
say who may use them: `r` scripts read, `w` scripts write, `t` templates set; a method marked `t` is for
templates alone, which bind it to events. `...` takes any number of arguments of any kind. Inherited members are
listed with their own class. The globals `print` and `IsAlive(x)` complete the list.
)";

std::string ShapeText(const Shape& shape) {
  const bool saysSo = shape.optional && shape.kind != Shape::Kind::Any;
  return shape.Name() + (saysSo ? "?" : "");
}

std::string Signature(const Callable& callable, bool withResult) {
  std::string text;
  for (const Shape* parameter : callable.parameters)
    text += (text.empty() ? "" : ", ") + ShapeText(*parameter);
  const bool hasResult = withResult && callable.result->kind != Shape::Kind::Nothing;
  return "(" + text + ")" + (hasResult ? ": " + callable.result->Name() : "");
}

void PrintMember(const Type& type, const Member& member) {
  const std::string name = member.isStatic ? type.name + "." + member.name : member.name;
  if (member.kind == Member::Kind::Field) {
    fmt::print("- `{}: {}` {}{}{}\n", name, member.get.result->Name(), member.Allows(ScriptsRead) ? "r" : "",
               member.Allows(ScriptsWrite) ? "w" : "", member.Allows(Authored) ? "t" : "");
  }
  for (const Callable& overload : member.overloads) {
    if (member.kind == Member::Kind::Constructor) {
      fmt::print("- `{}{}`\n", type.name, Signature(overload, false));
    } else {
      fmt::print("- `{}{}`{}\n", member.kind == Member::Kind::Operator ? "operator " + member.name : name,
                 Signature(overload, true), member.Allows(Scripts) ? "" : " t");
    }
  }
  if (!member.note.empty()) fmt::print("  {}\n", member.note);
}

void PrintType(const Type& type) {
  std::vector<const Member*> members;
  for (const Member& member : type.ownMembers) {
    // The wording of the error for a destroyed instance is no member that scripts could use.
    if (member.Allows(Scripts | Authored) && member.name != "(destroyed)") members.push_back(&member);
  }
  fmt::print("\n## {}\n", type.name);
  if (type.base) {
    std::string anchor = type.base->name;
    std::erase(anchor, '.');
    std::ranges::transform(anchor, anchor.begin(), [](unsigned char c) { return std::tolower(c); });
    fmt::print("\nExtends [{}](#{}).\n", type.base->name, anchor);
  }
  if (type.isInternal) fmt::print("\nNot a global of the scripts.\n");
  if (!members.empty() || !type.enumerators.empty()) fmt::print("\n");
  for (const Type::Enumerator& enumerator : type.enumerators)
    fmt::print("- `{}` = {}\n", enumerator.name, enumerator.value);
  for (const Member* member : members) PrintMember(type, *member);
}

}  // namespace
}  // namespace quarn

int main(int argc, char** argv) {
  using namespace quarn;
  CLI::App command("Prints the script reference, as Markdown.", "quarn-reference");
  return RunProgram(command, argc, argv, [] {
    fmt::print("{}", kIntroduction);
    for (const Type* type : Type::All()) PrintType(*type);
    return 0;
  });
}
