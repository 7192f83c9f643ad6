// Loads a generated font of the data folder as the game does: the atlas
// "data/font/en/<name>.png" becomes the texture of the font's name, then the
// font script "<name>.lua" runs through the script host with the font script
// functions (createFont, initFont, setFontTexture, setFontTransform,
// fillFont) registered.
#pragma once

#include <string>

namespace testing_fonts {

// withTexture: also read the atlas and register it (it reaches the screen
// only when a device exists). Without a script host one is made for the
// call. Empty result on success, else the error.
std::string LoadDataFont(const std::string& name, bool withTexture);

}  // namespace testing_fonts
