#include "backend/pin_libraries.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace backend {

namespace {

// The libraries of the GL stack: the dispatch libraries and the vendor
// drivers they load.
bool IsGlLibrary(const char* path) {
  static const char* const kParts[] = {"/dri/", "libgallium", "libEGL", "libGLX", "libGL.",
                                       "libOpenGL", "libglapi", "libLLVM", "libdrm",
                                       "libgbm", "libwayland", "libxshmfence"};
  for (const char* part : kParts) {
    if (std::strstr(path, part)) return true;
  }
  return false;
}

}  // namespace

// The GL driver libraries stay loaded for the life of the process. Mesa
// unloads its driver when the last display or context goes, and loading it
// again gains nothing; worse, allocations made by unloaded code can no longer
// be named in crash and leak reports. Every GL library loaded so far is
// marked as never to be unloaded (RTLD_NOLOAD only promotes the flag).
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) -> int {
        const char* name = info->dlpi_name;
        if (name && name[0] == '/' && IsGlLibrary(name)) {
          if (void* handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) {
            dlclose(handle);  // drops only the reference taken just now
          }
        }
        return 0;
      },
      nullptr);
}

}  // namespace backend
