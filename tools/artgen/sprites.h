// The game's textures with their atlas descriptions, painted at build time:
// the interface pieces under texture/game (side bars, pointer, message-box
// and profile icons, the building progress bar and the shadow, the game
// controls' pop-ups, cups, bonus icons and editor palette) and the
// particle and firework art under texture/particles.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/image.h"

namespace artgen {

// PNGs into `folder`, atlas scripts (UTF-8) into `scripts`; the glyphs of
// the icons come from the DejaVu faces in `fonts`.
bool WriteGameArt(const std::string& folder, const std::string& scripts, const std::string& fonts);
bool WriteParticleArt(const std::string& folder, const std::string& scripts);
// The level's world under texture/world: road tiles, barriers, pick-up glow,
// the highlight and the workers' extended sprites.
bool WriteWorldArt(const std::string& folder, const std::string& scripts);

class Atlas;
class Image;
// A whole-texture sprite of w x h: one area "base" of one frame, painted by
// paint(image, 0).
bool Single(const std::string& name, int w, int h, const std::string& folder, const std::string& scripts,
            const std::function<void(Image&, int)>& paint);
// One pick-up icon painted into a 40 x 40 image ("food", "wood", "money",
// "gas", "diamond0", the bonus names, ...).
void PickupIcon(Image& img, const std::string& what, int frame);
// The pick-up icons of the sheet "icon00" (resources, dynamite, diamonds,
// bonuses, build, head, finish).
void AddPickupIcons(Atlas& icon00);

// The road tile kinds the road sheet holds.
inline constexpr int kRoadFrames = MOLVANE_ROAD_FRAMES;
// The boat, the helicopter and the heliport, the medic and the patients.
bool WriteVehicleArt(const std::string& folder, const std::string& scripts);
// The game's own controls: "gui_main", "gui_cup" and "editor".
bool WriteControlArt(const std::string& folder, const std::string& scripts);
// The level windows' pieces: the HUD's plate, resource icons, clock and
// pie, and the hint bubble's frame.
bool WriteHudArt(const std::string& folder, const std::string& scripts);
// The buildings and their sites on the sheet "build00", and the scenery
// sheet "decor00" (trees, a burning and a burnt tree, flowers, rocks, a
// boat of wood).
void AddBuildingArt(Atlas& build00);
bool WriteDecorArt(const std::string& folder, const std::string& scripts);
// The sheet "build01" of extended sprites: the hospital, its site and the
// doctor's hat it shows for every medic at home; the gas tower and its site.
bool WriteHospitalArt(const std::string& folder, const std::string& scripts);
// Every background of the recipe file: <name>_t.png (1024 x 512, the upper
// band) and <name>_b.png (1024 x 256) into folder.
// The road of the level whose recipe in `levels` carries the background
// (its cBack of that name) is painted into it as a dirt track.
bool WriteBackgrounds(const std::string& folder, const std::string& recipe,
                      const std::string& levels);
// The world map and the trophy board under texture/screens; the trail and
// the niches follow the recipes "map.recipe" and "achieve.recipe" in
// `levels`.
// The positions (world units, y upwards) of the objects of class `cls` in a
// recipe ("tile" for road tiles); empty when it cannot be read.
std::vector<Point> RecipePositions(const std::string& path, const std::string& cls);
// The names of the objects of class `cls` in a recipe.
std::vector<std::string> RecipeNames(const std::string& path, const std::string& cls);
bool WriteScreensArt(const std::string& folder, const std::string& scripts, const std::string& levels);
class Image;
// The frame around a hovered trophy (area "highlight_rc" of the texture
// "highlight"): frame 0 when the bank cannot pay for it (cool silver),
// frame 1 when it can (warm gold).
void PaintTrophyHighlight(Image& img, int frame);
// The comics' pictures and the pieces that move over them, under
// texture/comics.
bool WriteComicsArt(const std::string& folder, const std::string& scripts);

}  // namespace artgen
