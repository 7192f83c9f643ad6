// The frame counter that plays a sprite's frames: a current frame in a
// sequence of `count` frames, advanced by elapsed seconds at a frame rate in
// one of the FrameMode playback modes.
#pragma once

#include <cstdint>

enum FrameMode : int32_t {
  kFrameStopped = 0,
  kFrameOnce = 1,
  kFrameOnceBackwards = 2,
  kFrameLoop = 3,
  kFrameLoopBackwards = 4,
  kFramePingPong = 5,
};

struct cFrameCounter {
  int32_t mode = kFrameStopped;  // a FrameMode; other values are kept but do nothing
  int32_t frame = 0;             // the current frame index
  int32_t count = 0;             // frames in the sequence
  float time = 0.0f;             // seconds accumulated towards the next frame
  float frameTime = 0.0f;        // 1 / fps
  float fps = 0.0f;
  int32_t direction = 1;         // +1 or -1

  // Time 0, frame 0 (the last frame for the backwards modes), direction
  // along the mode.
  void Init(int32_t mode_, int32_t count_, float fps_);
  // Changes the mode; with rewind the sequence starts over.
  void SetMode(int32_t mode_, bool rewind);
  // Advances by dt seconds; returns the number of frame steps taken. The
  // once modes stop (mode 0) on their last frame.
  int32_t Update(float dt);

  int32_t GetFrame() const { return frame; }
  int32_t GetMode() const { return mode; }
  bool IsStopped() const { return mode == kFrameStopped; }
};
