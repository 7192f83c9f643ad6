// The application object: the layer between the engine core and the game.
// The process entry constructs one after the window exists, calls Init, and
// deletes it first at shutdown.
#pragma once

class cMiddle {
 public:
  cMiddle() = default;
  virtual ~cMiddle() = default;
  cMiddle(const cMiddle&) = delete;
  cMiddle& operator=(const cMiddle&) = delete;

  // Starts the application; the process entry does not look at the result.
  virtual bool Init() { return true; }
};
