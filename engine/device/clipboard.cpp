/*
 * Goes through SDL when there is a display, and otherwise through a string kept in the process.
 */
#include "engine/device/clipboard.h"

#include <SDL.h>

#include <memory>

#include "engine/base/scoped.h"
#include "engine/device/window.h"

namespace quarn {
namespace {

std::string ownText;

}  // namespace

std::string Clipboard::Text() {
  if (!Window::IsOnDisplay()) return ownText;
  // SDL returns an allocated copy, which the caller must release with `SDL_free`.
  const std::unique_ptr<char, FreeWith<SDL_free>> text(SDL_GetClipboardText());
  return text ? text.get() : "";
}

void Clipboard::SetText(const std::string& text) {
  ownText = text;
  if (Window::IsOnDisplay()) SDL_SetClipboardText(text.c_str());
}

}  // namespace quarn
