// "counter.dat": the remembered profile and the next profile number, read
// at the end of loading, then the next new profile folder chosen.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/app/middle.h"
#include "engine/files/path.h"
#include "fuzz/fuzz_support.h"

namespace {

// An application without profiles of its own: discovery finds none and a
// new one is never made, so only the counter file is read.
class CounterOnlyApp : public cMiddle {
 public:
  cPlayerBase* CreatePlayer(const zel::cString& /*folder*/) override { return nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const zel::cPath counter = fuzz::WriteScratch("app/profile/counter.dat", data, size);
  static const bool once = [] {
    zel::SetPathMacro(zel::PathMacro::AppPath, fuzz::ScratchFolder().FullPath() + u"\\app");
    return true;
  }();
  (void)once;
  CounterOnlyApp app;
  app.OnEndLoading();
  app.GetPlayerCounter();
  return 0;
}
