#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/reflect/event.h"
#include "engine/reflect/value.h"

namespace quarn {

/// What the desktop's stand-ins for the Android classes and the SDKs share. They answer from the `device`
/// settings, and never start a program or open a link.
struct StandIn {
  /// Told of every call that a stand-in gets, in the form `getDeviceId("tq5")`.
  static inline Event<std::string> onCall;

  /// Raises `onCall`. A method that the setting `failingCalls` lists is an error.
  static void Receive(std::string_view method, std::span<const Value> arguments);
  static void Receive(std::string_view method, std::initializer_list<Value> arguments) {
    Receive(method, std::span(arguments));
  }

  /// A member of the `device` settings.
  static const Value& Answer(std::string_view key);

  /// Whether the setting `key`, a list of texts, holds `item`.
  static bool Lists(std::string_view key, std::string_view item);

  /// Runs `action` in the first later frame by which so much real time has passed; equal times keep their
  /// order. Counting in frames lets a run with a fixed step repeat exactly.
  static void After(double seconds, Callback<void()> action);
};

}  // namespace quarn
