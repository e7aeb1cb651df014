/*
 * Measures the time since the last press in two ways. `InputBlockCD` adds up frame times while it
 * is switched on, and starts over after each call; `MouseEvent` compares the game time with a
 * stored start, and drops its callback once called.
 */
#include "src/ui/behaviours/idle_watchers.h"

#include "engine/base/scoped.h"
#include "engine/reflect/describe.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"

namespace quarn {

QUARN_DESCRIBE(InputBlockCD, Component) {
  type.Field("blockCD", &InputBlockCD::blockCD, Authored | Scripts);
  type.Field("blockDown", &InputBlockCD::blockDown, ScriptsWrite);
  type.Method("startCD", &InputBlockCD::StartCD);
  type.Method("stopCD", &InputBlockCD::StopCD);
}

QUARN_DESCRIBE(MouseEvent, Component) {
  type.Field("onMouseDown", &MouseEvent::onMouseDown, ScriptsWrite);
  type.Field("unclickCallback", &MouseEvent::unclickCallback, ScriptsWrite);
  type.Field("unclickTime", &MouseEvent::unclickTime, Authored | Scripts);
  type.Field("isUnclickWait", &MouseEvent::isUnclickWait, Authored | Scripts);
}

void InputBlockCD::StartCD() {
  working = true;
  blockTime = 0;
}

void InputBlockCD::Update() {
  if (!working) return;
  blockTime = Input::PointerWentDown() ? 0 : blockTime + Time::deltaTime;
  // Strictly more: with a `blockCD` of 2 and frames of 0.5 s, the call comes at 2.5. The excess is
  // not carried into the next count.
  if (blockTime > blockCD) {
    blockTime = 0;
    blockDown();
  }
}

// Time spent switched off does not count as waiting.
void MouseEvent::OnEnable() { startWaitTime = Time::time; }

void MouseEvent::Update() {
  // Only the start of a press resets the wait, so the time for which it is held counts too.
  if (Input::PointerWentDown()) startWaitTime = Time::time;
  if (Input::PointerIsHeld()) onMouseDown();
  if (isUnclickWait && Time::time - startWaitTime > unclickTime) {
    // Cleared afterwards: one that set itself again would otherwise be called in every frame.
    const ScopeExit clear([this] { unclickCallback = nullptr; });
    unclickCallback();
  }
}

}  // namespace quarn
