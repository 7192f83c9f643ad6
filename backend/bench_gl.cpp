/*
 * Times a plain OpenGL draw loop: it uploads one picture into one or more textures, then rebuilds,
 * draws and presents the same sprites frame after frame and returns the elapsed seconds. A null
 * window or a missing current context gives back a result with zero frames. GL state is saved
 * before the first change and popped after the loop, so both halves must stay in step. An untimed
 * frame and a glFinish come before the clock starts, and another glFinish before it stops, so
 * queued drawing is counted.
 */
#include "backend/bench_gl.h"

#include <GL/gl.h>

#include <chrono>
#include <vector>

#include "backend/gfx_native_window.h"

namespace backend {

namespace {

// Interleaved as 12 bytes of position, 4 of colour and 8 of texture coordinates; the three
// client-array pointers step through it by sizeof(Vertex).
struct Vertex {
  float x, y, z;
  uint8_t r, g, b, a;
  float u, v;
};
static_assert(sizeof(Vertex) == 24, "same size as the engine's 2D vertex");

}  // namespace

DirectSpriteRun RunDirectSprites(NativeWindow* window, const uint32_t* argb, int32_t texWidth,
                                 int32_t texHeight, const float* xy, int32_t sprites,
                                 float size, int32_t width, int32_t height, int32_t frames,
                                 int32_t textures, bool finishEachFrame) {
  DirectSpriteRun run;
  if (!window || !window->sdl || !SDL_GL_GetCurrentContext()) return run;

  // The attribute stacks hold server state and client-array state but not the contents of the
  // matrices, which is why the three matrix stacks are pushed separately below.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);

  // BGRA bytes (the drivers' native order), bottom row first, so that v
  // counts from the bottom.
  std::vector<uint8_t> pixels(static_cast<size_t>(texWidth) * texHeight * 4);
  for (int32_t y = 0; y < texHeight; ++y) {
    for (int32_t x = 0; x < texWidth; ++x) {
      // Flips the rows: with texHeight 4, output row 0 is taken from source row 3.
      const uint32_t p = argb[static_cast<size_t>(texHeight - 1 - y) * texWidth + x];
      uint8_t* out = &pixels[(static_cast<size_t>(y) * texWidth + x) * 4];
      out[0] = static_cast<uint8_t>(p);
      out[1] = static_cast<uint8_t>(p >> 8);
      out[2] = static_cast<uint8_t>(p >> 16);
      out[3] = static_cast<uint8_t>(p >> 24);
    }
  }
  // A count below 1 still gives one name, because names[0] is bound below.
  std::vector<GLuint> names(static_cast<size_t>(textures < 1 ? 1 : textures));
  glGenTextures(static_cast<GLsizei>(names.size()), names.data());
  for (GLuint name : names) {
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texWidth, texHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 pixels.data());
  }
  glBindTexture(GL_TEXTURE_2D, names[0]);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_ALPHA_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.25f, 0.25f, 1.0f);

  std::vector<Vertex> vertices(static_cast<size_t>(sprites) * 6);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &vertices[0].x);
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &vertices[0].r);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].u);

  auto frame = [&] {
    glClear(GL_COLOR_BUFFER_BIT);
    Vertex* v = vertices.data();
    for (int32_t i = 0; i < sprites; ++i) {
      const float x = xy[2 * i], y = xy[2 * i + 1];
      const Vertex c[4] = {{x, y, 0, 255, 255, 255, 255, 0, 0},
                           {x + size, y, 0, 255, 255, 255, 255, 1, 0},
                           {x, y + size, 0, 255, 255, 255, 255, 0, 1},
                           {x + size, y + size, 0, 255, 255, 255, 255, 1, 1}};
      // The quad splits into triangles 0-1-2 and 2-1-3, which share the edge between corners 1 and
      // 2 and wind the same way.
      v[0] = c[0];
      v[1] = c[1];
      v[2] = c[2];
      v[3] = c[2];
      v[4] = c[1];
      v[5] = c[3];
      v += 6;
    }
    if (names.size() == 1) {
      glDrawArrays(GL_TRIANGLES, 0, sprites * 6);
    } else {
      for (int32_t i = 0; i < sprites; ++i) {
        // Sprite i takes texture i modulo the count: with 3 textures, sprite 4 uses names[1]. The
        // binding cannot change inside a draw call, hence one call per sprite.
        glBindTexture(GL_TEXTURE_2D, names[static_cast<size_t>(i) % names.size()]);
        glDrawArrays(GL_TRIANGLES, i * 6, 6);
      }
    }
    glFlush();
    if (finishEachFrame) glFinish();
    SDL_GL_SwapWindow(window->sdl);
  };
  // One frame outside the clock, so that the texture and the state are
  // ready on the driver's side before timing starts.
  frame();
  glFinish();
  const auto start = std::chrono::steady_clock::now();
  for (int32_t f = 0; f < frames; ++f) frame();
  glFinish();
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.frames = frames;

  glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
  // The matrices are popped before the attributes, because glPopAttrib also brings back the matrix
  // mode that was active on entry.
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
  return run;
}

void FinishGl() {
  if (SDL_GL_GetCurrentContext()) glFinish();
}

}  // namespace backend
