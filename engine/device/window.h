#pragma once

#include "engine/base/rect.h"
#include "engine/scene/input.h"

struct SDL_Window;
union SDL_Event;

namespace quarn {

class RenderTexture;

/// Stands in for the device's display, and owns the OpenGL context. It shows the picture as large as fits,
/// with its proportions kept, and reports the mouse as finger 0. A press with Ctrl held puts down finger 1 as
/// well, mirrored about the middle, for pinching.
class Window {
 public:
  /// A headless window needs no display and is never seen; it is there for its context.
  explicit Window(bool isHeadless);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  /// Whether this process has opened a window on a real display.
  static bool IsOnDisplay();

  /// Posts what the user has done to `Input`. Closing the window quits.
  void PollEvents();

  void Present(const RenderTexture& picture);

 private:
  void Handle(const SDL_Event& event);
  void PostMouse(InputEvent::Kind kind, int x, int y);
  void PostTouch(InputEvent::Kind kind, const SDL_Event& event);

  /// From fractions of the window, counted from its top left.
  Vector2 ToDisplay(Vector2 fraction) const;
  Vector2 Size() const;

  SDL_Window* window = nullptr;
  void* context = nullptr;
  Vector2 shownDisplay;  ///< The display size that the window was last fitted to.
  bool isPinching = false;
};

}  // namespace quarn
