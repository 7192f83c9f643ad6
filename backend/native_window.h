// The window the platform stand-in creates. Opaque to the engine: the window
// system stand-in creates it (an SDL window underneath) and the graphics
// stand-in creates its OpenGL context on it.
#pragma once

namespace backend {
struct NativeWindow;
}  // namespace backend
