// What a NativeWindow is inside the platform stand-in: the SDL window the
// window stand-in created (with SDL_WINDOW_OPENGL, so that the graphics
// stand-in can create its OpenGL context on it). Only backend/ sources
// include this header.
#pragma once

#include <SDL.h>

#include "backend/native_window.h"

namespace backend {

struct NativeWindow {
  SDL_Window* sdl = nullptr;
  // Free for the window stand-in's own state.
  void* user = nullptr;
};

}  // namespace backend
