// Keeps the system libraries loaded so far (the GL and EGL drivers among
// them) for the life of the process.
#pragma once

namespace backend {

void PinLoadedLibraries();

}  // namespace backend
