/*
 * Packs painted animation frames onto one sheet and writes it as a PNG beside a Lua script of
 * texture calls. Adding an area only reserves its rectangle and stores its painter; the painters
 * run later, in Write, so whatever they refer to must live until then. Both ways of adding end in
 * Place, which fixes positions in the order of the calls. A frame count of 0 marks a grid area,
 * and Write chooses the kind of script entry by it.
 */
#include "tools/artgen/atlas.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace artgen {

namespace {
// Pixels left free between two areas, so that filtering at one area's edge
// never picks up its neighbour.
constexpr int kGap = 2;
}  // namespace

Atlas::Atlas(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}

void Atlas::Add(const std::string& area, int w, int h, int cols, int rows, float fps, Painter paint) {
  Place({area, 0, 0, w, h, cols, rows, fps, std::move(paint)});
}

void Atlas::AddEx(const std::string& sprite, int w, int h, int count, float fps, float dx, float dy,
                  Painter paint) {
  // As many columns as the sheet's width holds, at least one; w must not be zero. Five frames 128
  // wide on a 512 sheet give 4 columns and (5 + 3) / 4 = 2 rows, the second holding one frame.
  const int cols = std::max(1, std::min(count, width_ / w));
  const int rows = (count + cols - 1) / cols;
  Area area{sprite, 0, 0, w, h, cols, rows, fps, std::move(paint)};
  area.count = count;
  area.dx = dx;
  area.dy = dy;
  Place(std::move(area));
}

void Atlas::Place(Area area) {
  const int bw = area.w * area.cols, bh = area.h * area.rows;
  // Shelves: areas go left to right; one that does not fit starts a new row.
  if (shelf_x_ > 0 && shelf_x_ + bw > width_) {
    // The next shelf clears the tallest area of this one: after a 112 high shelf at y 0 it starts
    // at 114.
    shelf_y_ += shelf_h_ + kGap;
    shelf_x_ = 0;
    shelf_h_ = 0;
  }
  area.x = shelf_x_;
  area.y = shelf_y_;
  areas_.push_back(std::move(area));
  shelf_x_ += bw + kGap;
  shelf_h_ = std::max(shelf_h_, bh);
}

bool Atlas::Write(const std::string& folder, const std::string& script_folder) const {
  int used = 0;
  for (const Area& a : areas_) used = std::max(used, a.y + a.h * a.rows);
  int height = height_;
  if (height == 0) {
    height = 1;
    while (height < used) height *= 2;
  }
  // Only a fixed height can fail here, as a grown one is doubled until it holds everything.
  if (used > height) {
    std::fprintf(stderr, "molvane_artgen: the areas of %s do not fit %d pixels\n", name_.c_str(), height);
    return false;
  }
  Image sheet(width_, height);
  std::ofstream lua(script_folder + "/" + name_ + ".lua", std::ios::binary | std::ios::trunc);
  lua << "-- The atlas of the texture \"" << name_ << "\" (" << width_ << " x " << height
      << "), made with it by molvane_artgen.\n";
  bool grid = false;
  for (const Area& a : areas_) grid = grid || a.count == 0;
  if (grid) lua << "local info = createTextureInfo(\"" << name_ << "\")\n";
  for (const Area& a : areas_) {
    // Place starts a new shelf for an area that is too wide but still accepts it, so the width is
    // checked here.
    if (a.x + a.w * a.cols > width_) {
      std::fprintf(stderr, "molvane_artgen: the area %s is wider than %s\n", a.name.c_str(), name_.c_str());
      return false;
    }
    const int frames = a.count > 0 ? a.count : a.cols * a.rows;
    for (int i = 0; i < frames; ++i) {
      Image frame(a.w, a.h);
      a.paint(frame, i);
      sheet.Paste(frame, a.x + (i % a.cols) * a.w, a.y + (i / a.cols) * a.h);
    }
    if (a.count > 0) {
      // One frame table each: its rectangle (v from the bottom), anchor and size.
      lua << "addTextureInfoExNodes(createTextureInfoEx(\"" << a.name << "\"), \"" << name_ << "\", {\n";
      for (int i = 0; i < a.count; ++i) {
        const double fu = static_cast<double>(a.x + (i % a.cols) * a.w) / width_;
        const double fw = static_cast<double>(a.w) / width_, fh = static_cast<double>(a.h) / height;
        // The rectangle's lower edge, hence the extra - fh: y 0 and h 112 on a 256 high sheet give
        // 1 - 0 - 0.4375 = 0.5625.
        const double fv = 1.0 - static_cast<double>(a.y + (i / a.cols) * a.h) / height - fh;
        char line[256];
        std::snprintf(line, sizeof line, "  {dx = %g, dy = %g, u = %.9g, v = %.9g, cu = %.9g, cv = %.9g, w = %d, h = %d},\n",
                      static_cast<double>(a.dx), static_cast<double>(a.dy), fu, fv, fw, fh, a.w, a.h);
        lua << line;
      }
      lua << "}, " << a.fps << ")\n";
      continue;
    }
    // Normalised, v counted from the bottom of the image.
    const double u = static_cast<double>(a.x) / width_, w = static_cast<double>(a.w * a.cols) / width_;
    const double h = static_cast<double>(a.h * a.rows) / height;
    const double v = 1.0 - static_cast<double>(a.y) / height - h;
    char line[256];
    std::snprintf(line, sizeof line, "addTextureInfoNode5f(info, \"%s\", {x = %.9g, y = %.9g, w = %.9g, h = %.9g}, %d, %d, %g)\n",
                  a.name.c_str(), u, v, w, h, a.cols, a.rows, static_cast<double>(a.fps));
    lua << line;
  }
  // Flushing first lets a failed buffered write show in the stream's state; the PNG is written
  // only if the script succeeded.
  lua.flush();
  return static_cast<bool>(lua) && sheet.WritePng(folder + "/" + name_ + ".png");
}

}  // namespace artgen
