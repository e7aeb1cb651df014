/*
 * Keeps two sizes, that of the display and that at which the game renders, both starting at 900 x
 * 1600. `SetDisplaySize` sets both, `SetResolution` only the second, and `SetOrientation` swaps
 * the sides of both.
 */
#include "engine/scene/screen.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

Vector2 display{900, 1600};
Vector2 resolution = display;

}  // namespace

QUARN_DESCRIBE(ScreenOrientation) {
  type.Enumerator("Portrait", ScreenOrientation::Portrait);
  type.Enumerator("LandscapeLeft", ScreenOrientation::LandscapeLeft);
}

QUARN_DESCRIBE(Screen) {
  type.StaticField("orientation", &Screen::orientation, Scripts);
  type.StaticProperty("width", &Screen::Width);
  type.StaticProperty("height", &Screen::Height);
  type.StaticProperty("orientation", &Screen::Orientation, &Screen::SetOrientation);
}

int Screen::Width() { return static_cast<int>(resolution.x); }

int Screen::Height() { return static_cast<int>(resolution.y); }

Vector2 Screen::Size() { return resolution; }

void Screen::SetResolution(int width, int height) {
  // Checked before anything is written, so a refused size changes nothing, not even the display
  // when the call comes from `SetDisplaySize`.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    throw Error("a screen cannot be {} x {}", width, height);
  }
  resolution = {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 Screen::DisplaySize() { return display; }

ScreenOrientation Screen::Orientation() {
  // A square counts as portrait; 1600 x 900 is landscape.
  return display.x > display.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
  if (orientation == Orientation()) return;
  display = {display.y, display.x};
  resolution = {resolution.y, resolution.x};
}

void Screen::SetDisplaySize(int width, int height) {
  SetResolution(width, height);
  display = resolution;
}

}  // namespace quarn
