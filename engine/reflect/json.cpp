/*
 * Turns JSON text into values and values into compact text. Reading builds no library tree: the
 * parser reports each token to a builder, which stacks the unfinished containers and hands each
 * finished one to the container around it, until the outermost becomes the result. Writing
 * recurses through the value, builds a library tree and dumps that at the end.
 */
#include "engine/reflect/json.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/base/c_stack.h"
#include "engine/base/error.h"
#include "engine/reflect/type.h"

namespace quarn {
namespace {

using Json = nlohmann::ordered_json;

constexpr size_t kMaxDepth = 256;

/// Builds values straight from the parser's events; the names of the functions are the parser's.
class ValueBuilder {
 public:
  Value result;

  bool null() { return Add({}); }
  bool boolean(bool value) { return Add(value); }
  // Numbers are held as doubles, so integers beyond 2^53 may be rounded: 9007199254740993 is kept
  // as 9007199254740992.
  bool number_integer(int64_t value) { return Add(static_cast<double>(value)); }
  bool number_unsigned(uint64_t value) { return Add(static_cast<double>(value)); }
  bool number_float(double value, const std::string&) { return Add(value); }
  bool string(std::string& value) { return Add(std::move(value)); }
  static bool binary(Json::binary_t&) { return false; }

  bool start_object(size_t) { return Open(); }
  bool start_array(size_t) { return Open(); }
  bool end_object() { return Add(Close().members); }
  bool end_array() { return Add(Close().items); }

  bool key(std::string& name) {
    open.back().members.emplace_back(std::move(name), Value());
    return true;
  }

  static bool parse_error(size_t, const std::string&, const std::exception& error) {
    // The library's text starts with a code in brackets that means nothing to an author.
    const std::string_view text = error.what();
    // Leaves the parser at once; ParseJson catches it and puts the origin in front.
    throw Error("{}", text.substr(text.find("] ") + 2));
  }

 private:
  struct Container {
    Value::List items;
    Value::Map members;
  };

  // A container with members must be an object, since key() appends each name with an empty value
  // before the value itself arrives. In {"a": [1, 2]}, 1 and 2 join the items of the inner
  // container, and closing that one fills the value of "a".
  bool Add(Value value) {
    if (open.empty()) {
      result = std::move(value);
    } else if (open.back().members.empty()) {
      open.back().items.push_back(std::move(value));
    } else {
      open.back().members.back().second = std::move(value);
    }
    return true;
  }

  bool Open() {
    if (open.size() == kMaxDepth) throw Error("nested more than {} levels deep", kMaxDepth);
    open.emplace_back();
    return true;
  }

  // Takes the container off the stack before Add runs, so that it lands in its parent and not in
  // itself.
  Container Close() {
    Container container = std::move(open.back());
    open.pop_back();
    return container;
  }

  std::vector<Container> open;
};

Json ToJson(const Value& value, size_t depth) {
  if (depth > kMaxDepth) throw Error("nested more than {} levels deep", kMaxDepth);
  CheckStackRoom();
  Json json;
  switch (value.GetKind()) {
    case Value::Kind::None:
      return json;
    case Value::Kind::Bool:
      return value.AsBool();
    case Value::Kind::String:
      return value.AsString();
    case Value::Kind::Number: {
      const double number = value.AsNumber();
      // NaN, infinities and magnitudes from 2^63 up fail the first test, so only what fits a
      // signed 64-bit integer is converted: 3.0 is written as 3, while 2.5 stays a fraction.
      const bool isWhole = std::abs(number) < 0x1p63 && number == std::trunc(number);
      return isWhole ? Json(value.AsInteger()) : Json(number);
    }
    case Value::Kind::List:
      json = Json::array();
      for (const Value& item : value.AsList()) json.push_back(ToJson(item, depth + 1));
      return json;
    case Value::Kind::Map: {
      // Appended, because the library would search all earlier members for each name.
      Json::object_t members;
      members.reserve(value.AsMap().size());
      for (const auto& [name, member] : value.AsMap()) members.emplace_back(name, ToJson(member, depth + 1));
      return Json(std::move(members));
    }
    default:
      if (!value.Instance()) throw Error("JSON cannot hold {}", value.Describe());
      json = Json::object();
      for (const Member& field : value.GetType()->Members()) {
        if (field.IsAuthoredField()) json[field.name] = ToJson(field.get(value.Instance()), depth + 1);
      }
      return json;
  }
}

}  // namespace

Value ParseJson(std::string_view text, std::string_view origin) {
  ValueBuilder builder;
  try {
    Json::sax_parse(text, &builder);
  } catch (const Error& error) {
    throw Error("{}: {}", origin, error.what());
  }
  return builder.result;
}

std::string WriteJson(const Value& value) {
  // Bytes that are not valid UTF-8 become the replacement character; by default the library would
  // throw on them.
  return ToJson(value, 0).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quarn
