// The reference loop of the sprite benchmark: textured, alpha-blended quads
// drawn straight with OpenGL client arrays on the context the graphics
// stand-in made on the window, without the engine in between. Plain C++:
// no GL header is included here.
#pragma once

#include <cstdint>

#include "backend/native_window.h"

namespace backend {

struct DirectSpriteRun {
  double seconds = 0.0;  // wall time of all frames, the last one finished
  int32_t frames = 0;
};

// Draws `sprites` quads of size x size pixels per frame, at the positions
// xy (two floats per sprite, lower-left corners in a width x height space
// with y upwards), textured with the ARGB pixels (texWidth x texHeight, top
// row first) and alpha-blended; every frame clears, writes its vertices,
// flushes and presents, as the engine's device does: with finishEachFrame
// (the device's way when the display does not pace the swap) each frame is
// finished before it is presented. With textures > 1 that many texture
// objects of the same pixels are bound in turn, one per sprite, each sprite
// its own draw. The GL state is restored afterwards, so that the engine's
// state cache stays true.
DirectSpriteRun RunDirectSprites(NativeWindow* window, const uint32_t* argb, int32_t texWidth,
                                 int32_t texHeight, const float* xy, int32_t sprites,
                                 float size, int32_t width, int32_t height, int32_t frames,
                                 int32_t textures, bool finishEachFrame);

// Waits until the GL context has finished all drawing (the end of a timed
// run of either path).
void FinishGl();

}  // namespace backend
