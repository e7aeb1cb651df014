#include "engine/device/clipboard.h"

#include <SDL.h>

#include <memory>

#include "engine/base/scoped.h"

namespace quarn {
namespace {

std::string ownText;

bool HasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string_view(driver) != "offscreen";
}

}  // namespace

std::string Clipboard::Text() {
  if (!HasDisplay()) return ownText;
  const std::unique_ptr<char, FreeWith<SDL_free>> text(SDL_GetClipboardText());
  return text ? text.get() : "";
}

void Clipboard::SetText(const std::string& text) {
  ownText = text;
  if (HasDisplay()) SDL_SetClipboardText(text.c_str());
}

}  // namespace quarn
