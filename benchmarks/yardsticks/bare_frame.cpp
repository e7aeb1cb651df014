// The least that any game must do to start: open a window with quarn's kind of context, and draw one frame.

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("Bare frame", 0, 0, 900, 1600, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) return 1;
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  SDL_GL_SwapWindow(window);
  std::fputs("drawn\n", stderr);
  return 0;
}
