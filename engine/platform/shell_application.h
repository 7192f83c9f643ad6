// What the process entry runs besides the engine core: the application
// object (the game's, on the application layer's base cMiddle). The process
// entry makes it once the window exists, reads the status of its Init and
// deletes it first at shutdown. The entry sits below the application layer,
// so it knows the object only through this interface.
#pragma once

#include <cstdint>

namespace zel {

class cShellApplication {
 public:
  virtual ~cShellApplication() = default;
  // The application's start; 0 goes on, any other status ends the process
  // with that status as its exit code.
  virtual int32_t Init() = 0;
};

}  // namespace zel
