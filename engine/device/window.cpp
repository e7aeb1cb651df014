/*
 * Opens an SDL window with an OpenGL ES context, shows the engine's picture in it and turns SDL's
 * events into `Input` posts. `PollEvents` drains the queue through `Handle`, which sorts the
 * events out to the `Post` functions. `Present` centres the picture with `FitDisplay`, and
 * `ToDisplay` undoes that same fit for the mouse and for touches. The two must agree, or a press
 * would land beside what is shown under it.
 */
#include "engine/device/window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/device/clipboard.h"
#include "engine/render/gl/device.h"
#include "engine/scene/app.h"
#include "engine/scene/screen.h"

namespace quarn {
namespace {

using Kind = InputEvent::Kind;

constexpr const char* kHeadlessDriver = "offscreen";
constexpr int kHeadlessSide = 16;

/// Leaves room for the title bar.
constexpr float kShareOfDesktop = 0.9f;

/// Real fingers are numbered after the mouse's two.
constexpr int kFirstTouchFinger = 2;

/// Once for the process, and never undone: a driver that is unloaded before exit leaves its one-time
/// allocations behind as leaks.
void StartVideo(bool isHeadless) {
  // The first call settles the driver for the whole process; later windows share it.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Signals are to end the process even when a script never lets the frame finish.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Otherwise SDL would also report each touch as a mouse, and one finger would be posted twice:
  // as finger 0 and under its own number.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // The override priority wins over a driver named in the environment.
  if (isHeadless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kHeadlessDriver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error("there is no display: {}", SDL_GetError());

  // The attributes shape the window's pixel format, so they have to be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  if (SDL_GL_LoadLibrary(nullptr) != 0) throw Error("there is no OpenGL ES driver: {}", SDL_GetError());
}

Vector2 Pair(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

/// The largest area of the display's proportions in the middle of `room`.
Rect FitDisplay(Vector2 room) {
  const Vector2 display = Screen::DisplaySize();
  // The tighter side decides the scale. A display of 900x1600 in a room of 1000x1600 gets
  // min(1.11, 1) = 1, so the area runs from (50, 0) to (950, 1600).
  const Vector2 size = display * std::min(room.x / display.x, room.y / display.y);
  return Rect::Between((room - size) / 2, (room + size) / 2);
}

/// The display's own size, unless the desktop is too small for that.
SDL_Point WindowSizeForDisplay() {
  Vector2 size = Screen::DisplaySize();
  if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    const Vector2 fitting = FitDisplay(Pair(desktop.w, desktop.h) * kShareOfDesktop).Size();
    // FitDisplay also enlarges, so its size is taken only when it is the smaller one; the
    // proportions are equal, so the widths tell. On a desktop of 1920x1080 the room is 1728x972,
    // and a display of 900x1600 gets a window of 547x972.
    if (fitting.x < size.x) size = fitting;
  }
  return {std::max(RoundToInt(size.x), 1), std::max(RoundToInt(size.y), 1)};
}

std::optional<Key> KeyFor(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_F12:
      return Key::F12;
    default:
      // Keys that print characters are left out, because their text arrives as SDL_TEXTINPUT.
      return std::nullopt;
  }
}

void PostKey(const SDL_Keysym& pressed) {
  if (const std::optional<Key> key = KeyFor(pressed.sym)) {
    Input::Post({.kind = Kind::Key, .key = *key});
  } else if (pressed.sym == SDLK_v && (pressed.mod & KMOD_CTRL)) {
    Input::Post({.kind = Kind::Text, .text = Clipboard::Text()});
  }
}

}  // namespace

Window::Window(bool isHeadless) : shownDisplay(Screen::DisplaySize()) {
  StartVideo(isHeadless);
  if (!isHeadless && !IsOnDisplay()) LogWarning("there is no display, so the window cannot be seen");
  const SDL_Point size = isHeadless ? SDL_Point{kHeadlessSide, kHeadlessSide} : WindowSizeForDisplay();
  window = SDL_CreateWindow("Quarn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) throw Error("no window can be opened: {}", SDL_GetError());
  context = SDL_GL_CreateContext(window);
  if (!context) {
    // Copied before the window is destroyed, as later SDL calls may replace the message. The
    // window is destroyed by hand because a constructor that throws gets no destructor call.
    const std::string reason = SDL_GetError();
    SDL_DestroyWindow(window);
    throw Error("OpenGL ES 3.0 is not available: {}", reason);
  }
  // The host paces the frames; waiting for the monitor as well would make the two rates beat.
  SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
  // The device closes first, while the context still exists; the context goes before its window.
  gl::Device::Close();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
}

bool Window::IsOnDisplay() {
  // Null until video has been started, which counts as no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string_view(driver) != kHeadlessDriver;
}

void Window::PollEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void Window::Present(const RenderTexture& picture) {
  // The window is resized only when the display's size has changed, so a size that the user
  // dragged it to stays until then.
  if (std::exchange(shownDisplay, Screen::DisplaySize()) != Screen::DisplaySize()) {
    const SDL_Point size = WindowSizeForDisplay();
    SDL_SetWindowSize(window, size.x, size.y);
  }
  SDL_Point pixels;
  // In pixels, which on a high-density screen outnumber the window units that `Size` and the mouse
  // use.
  SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
  gl::Device::Get().Present(picture, FitDisplay(Pair(pixels.x, pixels.y)));
  SDL_GL_SwapWindow(window);
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return App::Quit(0);
    case SDL_MOUSEMOTION:
      return PostMouse(Kind::Move, event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return PostMouse(event.button.state == SDL_PRESSED ? Kind::Down : Kind::Up, event.button.x,
                       event.button.y);
    case SDL_MOUSEWHEEL:
      // The wheel has no field of its own: its travel goes in `pressure`.
      return Input::Post({.kind = Kind::Wheel, .pressure = event.wheel.preciseY});
    case SDL_FINGERDOWN:
      return PostTouch(Kind::Down, event);
    case SDL_FINGERMOTION:
      return PostTouch(Kind::Move, event);
    case SDL_FINGERUP:
      return PostTouch(Kind::Up, event);
    case SDL_KEYDOWN:
      return PostKey(event.key.keysym);
    case SDL_TEXTINPUT:
      return Input::Post({.kind = Kind::Text, .text = event.text.text});
    default:
      return;
  }
}

void Window::PostMouse(Kind kind, int x, int y) {
  const Vector2 position = ToDisplay(Scale(Pair(x, y), {1 / Size().x, 1 / Size().y}));
  // Settled at the press and kept until the release, so letting go of Ctrl in the middle of a drag
  // does not leave finger 1 down without an Up.
  if (kind == Kind::Down) isPinching = (SDL_GetModState() & KMOD_CTRL) != 0;
  Input::Post({.kind = kind, .finger = 0, .position = position});
  // On a display of 900x1600, a press at (200, 300) puts finger 1 at (700, 1300).
  if (isPinching) Input::Post({.kind = kind, .finger = 1, .position = Screen::DisplaySize() - position});
  if (kind == Kind::Up) isPinching = false;
}

void Window::PostTouch(Kind kind, const SDL_Event& event) {
  const SDL_TouchFingerEvent& touch = event.tfinger;
  // SDL gives touch positions as fractions of the window already. The finger's id is cut to its
  // low 16 bits, so the numbers run from 2 to 65537.
  Input::Post({.kind = kind,
               .finger = kFirstTouchFinger + static_cast<uint16_t>(touch.fingerId),
               .position = ToDisplay({touch.x, touch.y}),
               .pressure = touch.pressure});
}

Vector2 Window::ToDisplay(Vector2 fraction) const {
  const Rect area = FitDisplay(Size());
  // SDL counts y from the top and the display from the bottom. With a window of 500x800 and a
  // display of 900x1600, the area is 450 wide and starts at x = 25; the fraction (0.5, 0.25)
  // becomes (250, 600) in the window and (450, 1200) on the display. A point in the bars beside
  // the picture falls outside the display's range.
  const Vector2 inWindow = Scale({fraction.x, 1 - fraction.y}, Size());
  return (inWindow - area.Min()) * (Screen::DisplaySize().x / area.width);
}

Vector2 Window::Size() const {
  SDL_Point size;
  SDL_GetWindowSize(window, &size.x, &size.y);
  // At least 1, because PostMouse and FitDisplay's scale end up dividing by these sizes.
  return Pair(std::max(size.x, 1), std::max(size.y, 1));
}

}  // namespace quarn
