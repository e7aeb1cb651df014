/*
 * Turns the text of an input script into events keyed by frame, and hands them to `Input` once
 * their frame has come. The constructor parses every line up front, so a bad one fails there and
 * not in the middle of a run. `PostUpTo` then empties the map from the front.
 */
#include "engine/device/input_script.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/base/strings.h"
#include "engine/reflect/type.h"

namespace quarn {
namespace {

using Kind = InputEvent::Kind;

/// Takes the next word, and the blank after it, off the line.
std::string_view TakeWord(std::string_view& line) {
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  const std::string_view word = line.substr(0, line.find(' '));
  line.remove_prefix(std::min(word.size() + 1, line.size()));
  return word;
}

template <class T>
T TakeNumber(std::string_view& line) {
  const std::string_view word = TakeWord(line);
  const std::optional<T> number = ParseNumber<T>(word);
  if (!number || !std::isfinite(*number)) throw Error("\"{}\" is not a number", word);
  return *number;
}

Key KeyNamed(const std::string& name) {
  const auto is = [&](const std::string& known) { return strcasecmp(known.c_str(), name.c_str()) == 0; };
  if (is("Back") || is("Esc")) return Key::Escape;
  if (is("Return")) return Key::Enter;
  for (const Type::Enumerator& key : TypeOf<Key>().enumerators) {
    if (is(key.name)) return static_cast<Key>(key.value);
  }
  throw Error("there is no key \"{}\"", name);
}

InputEvent ParseEvent(std::string_view line) {
  const std::string_view action = TakeWord(line);
  // TakeWord removed just one blank after the action, so any further blanks belong to the text.
  if (action == "text") return {.kind = Kind::Text, .text = std::string(line)};
  if (action == "key") return {.kind = Kind::Key, .key = KeyNamed(std::string(TakeWord(line)))};

  static const std::map<std::string_view, Kind> kFingerActions{
      {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}, {"cancel", Kind::Cancel}};
  const auto known = kFingerActions.find(action);
  if (known == kFingerActions.end()) throw Error("there is no action \"{}\"", action);
  // Braces evaluate their elements from left to right, so the finger, X and Y come off the line in
  // that order.
  return {known->second, TakeNumber<int>(line), {TakeNumber<float>(line), TakeNumber<float>(line)}};
}

}  // namespace

InputScript::InputScript(std::string_view text, std::string_view origin) {
  for (int number = 0; std::string_view line : Split(text, '\n')) {
    // Counted before any line is skipped, so that an error names the line as an editor numbers it.
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find_first_not_of(' ') == std::string_view::npos || line.starts_with('#')) continue;
    try {
      const int frame = TakeNumber<int>(line);
      events.emplace(frame, ParseEvent(line));
    } catch (const Error& error) {
      throw Error("{}:{}: {}", origin, number, error.what());
    }
  }
}

void InputScript::PostUpTo(int frame) {
  // Equal keys of a multimap keep their order of insertion, so the events of one frame are posted
  // in the order of the file. Frames that were passed over are caught up here.
  while (!events.empty() && events.begin()->first <= frame)
    Input::Post(events.extract(events.begin()).mapped());
}

}  // namespace quarn
