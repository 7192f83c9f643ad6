// Loads a generated font of the data folder as the game will: the atlas
// "data/font/en/<name>.png" becomes the texture of the font's name, then the
// font script "<name>.lua" runs. Until the engine's font script functions
// exist, the script runs in a Lua state of its own with small stand-ins of
// createFont, initFont, setFontTexture, setFontTransform and fillFont that
// fill the font through the same cFont calls.
#pragma once

#include <string>

namespace batchtest {

// withTexture: also read the atlas and register it (needs a device for the
// texture to reach the screen). Empty result on success, else the error.
std::string LoadDataFont(const std::string& name, bool withTexture);

}  // namespace batchtest
