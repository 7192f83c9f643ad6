// A texture with its atlas description: areas of equally sized frames,
// each painted by its own function, laid out on one sheet; written as the
// PNG and the companion script (UTF-8 here; the build stores it as the
// engine's UTF-16 text) that describes the areas in normalised texture
// coordinates. A later sprite joins a texture by one more Add.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/image.h"

namespace artgen {

class Atlas {
 public:
  // Paints frame `index` (row by row from the top, left to right) into an
  // empty image of the frame's size.
  using Painter = std::function<void(Image& frame, int index)>;

  // The texture's name and width; the height grows (in powers of two) to
  // hold the areas, unless `height` fixes it.
  Atlas(std::string name, int width, int height = 0);

  // An area of cols x rows frames of w x h pixels, at fps frames a second.
  void Add(const std::string& area, int w, int h, int cols, int rows, float fps, Painter paint);

  // An extended sprite of its own name: count frames of w x h pixels laid
  // out in rows, each drawn with its anchor (dx, dy) measured from the
  // frame's lower-left corner (the point that stands on the object's
  // position), at fps frames a second.
  void AddEx(const std::string& sprite, int w, int h, int count, float fps, float dx, float dy,
             Painter paint);

  // <folder>/<name>.png and <script folder>/<name>.lua; false on a write
  // failure or when the areas do not fit a fixed height.
  bool Write(const std::string& folder, const std::string& script_folder) const;

 private:
  struct Area {
    std::string name;
    int x, y, w, h, cols, rows;
    float fps;
    Painter paint;
    int count = 0;  // extended sprites: the frames (the last row may be short)
    float dx = 0, dy = 0;
  };
  void Place(Area area);
  std::string name_;
  int width_, height_;
  std::vector<Area> areas_;
  int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
};

}  // namespace artgen
