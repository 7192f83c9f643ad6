// The game's textures with their atlas descriptions, painted at build time:
// the interface pieces under texture/game (side bars, pointer, message-box
// and profile icons, the building progress bar and the shadow) and the
// particle and firework art under texture/particles.
#pragma once

#include <string>

namespace artgen {

// PNGs into `folder`, atlas scripts (UTF-8) into `scripts`; the glyphs of
// the icons come from the DejaVu faces in `fonts`.
bool WriteGameArt(const std::string& folder, const std::string& scripts, const std::string& fonts);
bool WriteParticleArt(const std::string& folder, const std::string& scripts);

}  // namespace artgen
