/*
 * Moves fifteen cells down by a fixed step each frame and wraps them round, so that they look like
 * an endless strip. The mode picks the step, and `Still` skips the frame. `Slow` notes the time,
 * and `Update` calls `Stop` once enough time has passed and the stop cell is at its home place.
 * `Init` should come first, as it sets both the callback and the places.
 */
#include "src/ui/widgets/one_yuan_anim.h"

#include <ctime>

#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"

namespace quarn {
namespace {

constexpr int kCells = 15;
constexpr float kCellHeight = 60;
constexpr float kPeriod = kCells * kCellHeight;
constexpr int kFastFactor = 4;
constexpr int kStopCell = 7;
constexpr float kStopTolerance = 1;
constexpr int64_t kSlowSeconds = 3;

// Cell 0 is at 0 and the stop cell, 7, at -420.
float HomeOf(int cell) { return -kCellHeight * static_cast<float>(cell); }

}  // namespace

QUARN_DESCRIBE(OneYuanAnim, Component) {
  type.Field("moveStep", &OneYuanAnim::moveStep, Authored | Scripts);
  type.Method("Init", &OneYuanAnim::Init);
  type.Method("StartAnim", &OneYuanAnim::StartAnim);
  type.Method("StartAnimFast", &OneYuanAnim::StartAnimFast);
  type.Method("Slow", &OneYuanAnim::Slow);
  type.Method("Stop", &OneYuanAnim::Stop);
  type.StaticMethod("GetTimestamp", &OneYuanAnim::GetTimestamp);
}

void OneYuanAnim::Init(Callback<void()> onStop) {
  mode = Mode::Still;
  callback = std::move(onStop);
  for (int i = 0; i < kCells; ++i) Cell(i).SetAnchoredPosition({0, HomeOf(i)});
}

void OneYuanAnim::Slow() {
  mode = Mode::Slow;
  // Calling `Slow` again starts the wait afresh.
  timeStamp = GetTimestamp();
}

void OneYuanAnim::Stop() {
  // Set before the callback runs, so that the callback may start the reel again.
  mode = Mode::Still;
  callback();
}

int64_t OneYuanAnim::GetTimestamp() { return std::time(nullptr); }

void OneYuanAnim::Update() {
  if (mode == Mode::Still) return;
  // The step is per frame, not per second. Half speed is an integer division: 10 gives 5.
  HandleMove(mode == Mode::Fast   ? WrappingMultiply(moveStep, kFastFactor)
             : mode == Mode::Slow ? moveStep / 2
                                  : moveStep);
  // Checked after the move. From lined-up cells, steps of 5 land exactly on -420, once in 180
  // frames.
  const bool isHome = std::abs(Cell(kStopCell).AnchoredPosition().y - HomeOf(kStopCell)) <= kStopTolerance;
  // Both times are whole seconds, so a difference of 3 can come after little more than two real
  // ones.
  if (mode == Mode::Slow && isHome && GetTimestamp() - timeStamp >= kSlowSeconds) Stop();
}

RectTransform& OneYuanAnim::Cell(int index) const {
  return GetTransform().GetChild(index).GetRectTransform();
}

void OneYuanAnim::HandleMove(int step) const {
  for (int i = 0; i < kCells; ++i) {
    Vector2 place = Cell(i).AnchoredPosition();
    place.y -= static_cast<float>(step);
    // A cell at -840 reaches -900 after six steps of 10 and goes back to 0. Adding the period,
    // instead of setting 0, keeps the distances between cells when a step overshoots.
    if (place.y <= -kPeriod) place.y += kPeriod;
    Cell(i).SetAnchoredPosition(place);
  }
}

}  // namespace quarn
