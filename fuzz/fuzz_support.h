// What the fuzz targets share: a scratch folder for the files a reader
// opens, a log sink that formats every line (so damaged data also goes
// through the log's formatting) and throws it away, and a script state with
// the dangerous libraries removed and its instructions and memory bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/path.h"

struct lua_State;

namespace fuzz {

// Installs the discarding log sink (once per process).
void QuietLog();

// Writes the bytes to the file of that name in the process's scratch folder
// (made on first use under $TMPDIR or /tmp, removed at exit) and returns the
// file as an engine path.
zel::cPath WriteScratch(const std::string& name, const uint8_t* data, size_t size);
// The scratch folder as an engine path (with no trailing separator).
zel::cPath ScratchFolder();

// Opens the audio output once per process without a device (44,100 Hz), so
// that it mixes only through backend::audio::Render. False when it fails.
bool SilentAudio();

// Makes the engine's script state, drops the libraries a script could harm
// the machine with (os, io, package, debug, loading files), and bounds each
// chunk to a few million instructions and 64 MB of Lua memory, so that an
// endless loop or a memory bomb ends as a script error. The state, or null.
lua_State* MakeBoundedScript();
// Runs the chunk (UTF-8 bytes) as the engine runs a script text, under the
// bounds.
void RunBounded(lua_State* L, const uint8_t* data, size_t size);
// Runs the script file as the engine runs one at start (luafile), under the
// bounds.
void RunBoundedFile(lua_State* L, const zel::cPath& path);

}  // namespace fuzz
