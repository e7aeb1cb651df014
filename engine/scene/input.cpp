/*
 * Turns the host's queued events into a state that holds for a whole frame. Post only appends to
 * the queue; BeginFrame drops the last frame's keystrokes and lifted fingers, then applies events
 * in order until one has to wait. The query methods just read the result. Time::Advance must come
 * before BeginFrame, because taps are timed by the frame's unscaled time.
 */
#include "engine/scene/input.h"

#include <algorithm>
#include <vector>

#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

using Kind = InputEvent::Kind;

constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapPixels = 40;

std::vector<InputEvent> queued;
std::vector<InputEvent> keystrokes;
std::vector<Touch> touches;
Vector2 pointerPosition;
float wheelDelta = 0;
bool feelsPressure = false;

// The count of 0 makes the very first press a single tap even if it falls within 0.3 seconds of
// time 0 and near the origin: 0 + 1 = 1.
Touch lastLifted{.tapCount = 0};
double lastLiftTime = 0;

Vector2 ToRenderPixels(Vector2 position) {
  const Vector2 display = Screen::DisplaySize();
  return Scale(position, {Screen::Size().x / display.x, Screen::Size().y / display.y});
}

int TapCountAt(Vector2 position) {
  const bool repeats = Time::unscaledTime - lastLiftTime <= kMultiTapSeconds &&
                       Distance(position, lastLifted.position) <= kMultiTapPixels;
  return repeats ? lastLifted.tapCount + 1 : 1;
}

/// False when the event has to wait for the next frame.
bool ApplyFinger(const InputEvent& event) {
  const Vector2 position = ToRenderPixels(event.position);
  if (event.pressure > 0 && event.pressure < Touch::kMaxPressure) feelsPressure = true;
  const auto touch = std::ranges::find(touches, event.finger, &Touch::fingerId);
  // For a finger that is not listed, only Down starts a touch. Other events are used up and at
  // most move the pointer, as a mouse does with no button held.
  if (touch == touches.end()) {
    if (touches.empty()) pointerPosition = position;
    if (event.kind == Kind::Down) {
      touches.push_back(
          {event.finger, TouchPhase::Began, position, {}, TapCountAt(position), event.pressure});
    }
    return true;
  }
  if (touch->phase == TouchPhase::Began || touch->IsLifted()) return false;

  touch->deltaPosition += position - touch->position;
  touch->position = position;
  touch->pressure = event.pressure;
  if (event.kind == Kind::Up) {
    touch->phase = TouchPhase::Ended;
    lastLifted = *touch;
    lastLiftTime = Time::unscaledTime;
  } else if (event.kind == Kind::Cancel) {
    touch->phase = TouchPhase::Canceled;
  } else if (touch->deltaPosition != Vector2{}) {
    touch->phase = TouchPhase::Moved;
  }
  return true;
}

/// A finger still down when the engine shuts down, or a tap that might count towards another, belongs to that
/// run and not to one that follows in the same process.
void Forget() {
  queued.clear();
  keystrokes.clear();
  touches.clear();
  pointerPosition = {};
  wheelDelta = 0;
  feelsPressure = false;
  lastLifted = {.tapCount = 0};
  lastLiftTime = 0;
}

const FrameTask kForget(FramePhase::Shutdown, &Forget);

bool Apply(const InputEvent& event) {
  if (event.kind == Kind::Key || event.kind == Kind::Text) {
    keystrokes.push_back(event);
  } else if (event.kind == Kind::Wheel) {
    wheelDelta += event.pressure;
  } else {
    return ApplyFinger(event);
  }
  return true;
}

}  // namespace

QUARN_DESCRIBE(TouchPhase) {
  type.Enumerator("Began", TouchPhase::Began);
  type.Enumerator("Moved", TouchPhase::Moved);
  type.Enumerator("Stationary", TouchPhase::Stationary);
  type.Enumerator("Ended", TouchPhase::Ended);
  type.Enumerator("Canceled", TouchPhase::Canceled);
}

QUARN_DESCRIBE(Key) {
  type.Enumerator("Escape", Key::Escape);
  type.Enumerator("Enter", Key::Enter);
  type.Enumerator("Backspace", Key::Backspace);
  type.Enumerator("Delete", Key::Delete);
  type.Enumerator("Tab", Key::Tab);
  type.Enumerator("Left", Key::Left);
  type.Enumerator("Right", Key::Right);
  type.Enumerator("Up", Key::Up);
  type.Enumerator("Down", Key::Down);
  type.Enumerator("Home", Key::Home);
  type.Enumerator("End", Key::End);
  type.Enumerator("F12", Key::F12);
}

QUARN_DESCRIBE(Touch) {
  type.Field("fingerId", &Touch::fingerId, ScriptsRead);
  type.Field("phase", &Touch::phase, ScriptsRead);
  type.Field("position", &Touch::position, ScriptsRead);
  type.Field("deltaPosition", &Touch::deltaPosition, ScriptsRead);
  type.Field("tapCount", &Touch::tapCount, ScriptsRead);
  type.Field("pressure", &Touch::pressure, ScriptsRead);
}

QUARN_DESCRIBE(Input) {
  type.StaticProperty("touchCount", [] { return touches.size(); });
  type.StaticMethod("GetTouch", [](int index) { return At(touches, index); });
  type.StaticProperty("pointerPosition", &Input::PointerPosition);
  type.StaticMethod("KeyWentDown", &Input::KeyWentDown);
}

void Input::Post(InputEvent event) { queued.push_back(std::move(event)); }

std::span<const Touch> Input::Touches() { return touches; }

Vector2 Input::PointerPosition() { return pointerPosition; }

bool Input::PointerWentDown() { return !touches.empty() && touches[0].phase == TouchPhase::Began; }

bool Input::PointerIsHeld() { return !touches.empty() && !touches[0].IsLifted(); }

bool Input::FeelsPressure() { return feelsPressure; }

bool Input::KeyWentDown(Key key) {
  // The kind has to be tested too, because an event that sets no key carries the default, Escape.
  return std::ranges::any_of(
      keystrokes, [key](const InputEvent& event) { return event.kind == Kind::Key && event.key == key; });
}

std::span<const InputEvent> Input::Keystrokes() { return keystrokes; }

float Input::WheelDelta() { return wheelDelta; }

void Input::BeginFrame() {
  keystrokes.clear();
  wheelDelta = 0;
  // Lifted fingers stay listed for one frame and must go before the phases are reset, or they
  // would turn into held ones.
  std::erase_if(touches, [](const Touch& touch) { return touch.IsLifted(); });
  for (Touch& touch : touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }

  // Stops at the first event that must wait, and all later ones wait behind it, which keeps the
  // order. For a Down and an Up that arrive together, this frame applies Down; the next sets the
  // finger to Stationary and then applies Up.
  auto next = queued.begin();
  while (next != queued.end() && Apply(*next)) ++next;
  queued.erase(queued.begin(), next);

  if (!touches.empty()) pointerPosition = touches[0].position;
}

}  // namespace quarn
