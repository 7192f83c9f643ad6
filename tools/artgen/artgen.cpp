// Paints the art of the game: the two splash title cards (PNG) and the
// loading screen's backdrop and progress fill (JPEG), and the game's
// textures with their atlas descriptions (sprites.h). Lettering is rendered
// with FreeType from the DejaVu faces.
//
// usage: molvane_artgen <data dir> <font dir> <script dir> <background recipe> <recipe dir>
// writes <data dir>/texture/splash/title_0molvane.png,
//        <data dir>/texture/splash/title_1brannock.png,
//        <data dir>/texture/system/gui_loading.jpg,
//        <data dir>/texture/system/gui_loading_progress.jpg,
//        <data dir>/texture/game/*.png, <data dir>/texture/particles/*.png and
//        <data dir>/texture/screens/*.png (from the recipes of <recipe dir>),
// and their atlas scripts, in UTF-8, as <script dir>/game/*.lua and
// <script dir>/particles/*.lua (the build stores them beside the PNGs).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/sprites.h"
#include "tools/common/jpeg_writer.h"
#include "tools/common/png_writer.h"

namespace {

struct Colour {
  float r = 0, g = 0, b = 0;
};

Colour Mix(const Colour& a, const Colour& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Hex(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f};
}

// An RGB canvas, top row first.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}
  int W() const { return w_; }
  int H() const { return h_; }
  Colour& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }

  void Blend(int x, int y, const Colour& c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0.0f) return;
    Colour& p = At(x, y);
    p = Mix(p, c, a);
  }

  // Vertical gradient from top to bottom.
  void Gradient(const Colour& top, const Colour& bottom) {
    for (int y = 0; y < h_; ++y) {
      Colour c = Mix(top, bottom, static_cast<float>(y) / static_cast<float>(h_ - 1));
      for (int x = 0; x < w_; ++x) At(x, y) = c;
    }
  }

  // A soft darkening towards the edges.
  void Vignette(float strength) {
    const float cx = w_ / 2.0f, cy = h_ / 2.0f;
    const float rmax = std::sqrt(cx * cx + cy * cy);
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / rmax;
        float k = 1.0f - strength * d * d;
        Colour& p = At(x, y);
        p = {p.r * k, p.g * k, p.b * k};
      }
    }
  }

  // Everything below the curve y = f(x) (in pixels from the top) takes the
  // colour; the edge is smoothed over one pixel.
  template <class F>
  void FillBelow(F f, const Colour& c, float alpha = 1.0f) {
    for (int x = 0; x < w_; ++x) {
      float edge = f(static_cast<float>(x));
      for (int y = std::max(0, static_cast<int>(edge) - 1); y < h_; ++y) {
        float cover = std::clamp(static_cast<float>(y) + 1.0f - edge, 0.0f, 1.0f);
        Blend(x, y, c, cover * alpha);
      }
    }
  }

  // A rounded rectangle with a smooth edge.
  void RoundRect(float x0, float y0, float x1, float y1, float radius, const Colour& c,
                 float alpha = 1.0f) {
    for (int y = std::max(0, static_cast<int>(y0) - 1); y < std::min(h_, static_cast<int>(y1) + 2);
         ++y) {
      for (int x = std::max(0, static_cast<int>(x0) - 1);
           x < std::min(w_, static_cast<int>(x1) + 2); ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        float qx = std::max(std::max(x0 + radius - px, px - (x1 - radius)), 0.0f);
        float qy = std::max(std::max(y0 + radius - py, py - (y1 - radius)), 0.0f);
        float inside = radius - std::sqrt(qx * qx + qy * qy);
        if (px < x0 || px > x1 || py < y0 || py > y1) inside = std::min(inside, 0.0f);
        Blend(x, y, c, std::clamp(inside + 0.5f, 0.0f, 1.0f) * alpha);
      }
    }
  }

  void Disc(float cx, float cy, float r, const Colour& c, float alpha = 1.0f) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
      for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
        float d = std::sqrt((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy));
        Blend(x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f) * alpha);
      }
    }
  }

  // A fir tree standing at (x, base).
  void Tree(float x, float base, float height, const Colour& c) {
    const float w = height * 0.42f;
    for (int y = static_cast<int>(base - height); y <= static_cast<int>(base); ++y) {
      float t = (y - (base - height)) / height;  // 0 at the tip
      // Three tiers.
      float tier = std::fmod(t * 3.0f, 1.0f);
      float half = w * 0.5f * (0.35f + 0.65f * t) * (0.55f + 0.45f * tier);
      for (int xx = static_cast<int>(x - half) - 1; xx <= static_cast<int>(x + half) + 1; ++xx) {
        float cover = std::clamp(half - std::fabs(xx + 0.5f - x) + 0.5f, 0.0f, 1.0f);
        Blend(xx, y, c, cover);
      }
    }
    RoundRect(x - height * 0.04f, base - height * 0.08f, x + height * 0.04f, base + height * 0.06f,
              1.0f, c);
  }

 private:
  int w_, h_;
  std::vector<Colour> px_;
};

// Text through FreeType.
class Lettering {
 public:
  explicit Lettering(const std::string& face) {
    ok_ = FT_Init_FreeType(&ft_) == 0 && FT_New_Face(ft_, face.c_str(), 0, &face_) == 0;
  }
  ~Lettering() {
    if (face_) FT_Done_Face(face_);
    if (ft_) FT_Done_FreeType(ft_);
  }
  bool Ok() const { return ok_; }

  // Width in pixels at the size, with extra tracking between letters.
  float Measure(const std::string& text, int size, float tracking = 0.0f) {
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
    float w = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
      if (FT_Load_Char(face_, static_cast<unsigned char>(text[i]), FT_LOAD_DEFAULT) != 0) continue;
      w += face_->glyph->advance.x / 64.0f + (i + 1 < text.size() ? tracking : 0.0f);
    }
    return w;
  }

  // Draws with the baseline at y; blur > 0 draws a soft shadow instead.
  void Draw(Canvas& canvas, const std::string& text, float x, float baseline, int size,
            const Colour& c, float alpha = 1.0f, float tracking = 0.0f, int blur = 0) {
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
    float pen = x;
    for (unsigned char ch : text) {
      if (FT_Load_Char(face_, ch, FT_LOAD_RENDER) != 0) continue;
      FT_GlyphSlot g = face_->glyph;
      const FT_Bitmap& bm = g->bitmap;
      const int ox = static_cast<int>(std::lround(pen)) + g->bitmap_left;
      const int oy = static_cast<int>(std::lround(baseline)) - g->bitmap_top;
      for (unsigned row = 0; row < bm.rows; ++row) {
        for (unsigned col = 0; col < bm.width; ++col) {
          float a = bm.buffer[row * bm.pitch + col] / 255.0f;
          if (a <= 0.0f) continue;
          if (blur <= 0) {
            canvas.Blend(ox + static_cast<int>(col), oy + static_cast<int>(row), c, a * alpha);
            continue;
          }
          const float share = a * alpha / static_cast<float>((2 * blur + 1) * (2 * blur + 1));
          for (int dy = -blur; dy <= blur; ++dy) {
            for (int dx = -blur; dx <= blur; ++dx) {
              canvas.Blend(ox + static_cast<int>(col) + dx, oy + static_cast<int>(row) + dy, c,
                           share * 2.5f);
            }
          }
        }
      }
      pen += g->advance.x / 64.0f + tracking;
    }
  }

  // Centred on cx, with a soft shadow below.
  void Centred(Canvas& canvas, const std::string& text, float cx, float baseline, int size,
               const Colour& c, float tracking = 0.0f, float shadow = 0.0f) {
    float w = Measure(text, size, tracking);
    float x = cx - w / 2.0f;
    if (shadow > 0.0f) {
      Draw(canvas, text, x + size * 0.03f, baseline + size * 0.05f, size, Hex(0x000000), shadow,
           tracking, std::max(1, size / 30));
    }
    Draw(canvas, text, x, baseline, size, c, 1.0f, tracking);
  }

 private:
  FT_Library ft_ = nullptr;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

// Bilinear resampling: the cards are painted in their display proportions
// and stored at power-of-two sizes, which every device takes.
Canvas Resample(Canvas& src, int w, int h) {
  Canvas out(w, h);
  for (int y = 0; y < h; ++y) {
    float sy = std::clamp((y + 0.5f) * src.H() / h - 0.5f, 0.0f, src.H() - 1.0f);
    int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, src.H() - 1);
    float fy = sy - y0;
    for (int x = 0; x < w; ++x) {
      float sx = std::clamp((x + 0.5f) * src.W() / w - 0.5f, 0.0f, src.W() - 1.0f);
      int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, src.W() - 1);
      float fx = sx - x0;
      Colour top = Mix(src.At(x0, y0), src.At(x1, y0), fx);
      Colour bottom = Mix(src.At(x0, y1), src.At(x1, y1), fx);
      out.At(x, y) = Mix(top, bottom, fy);
    }
  }
  return out;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The canvas as packed 8-bit RGB rows, top row first.
std::vector<uint8_t> RgbBytes(Canvas& c) {
  std::vector<uint8_t> rgb(static_cast<size_t>(c.W()) * static_cast<size_t>(c.H()) * 3);
  size_t i = 0;
  for (int y = 0; y < c.H(); ++y) {
    for (int x = 0; x < c.W(); ++x) {
      const Colour& p = c.At(x, y);
      rgb[i++] = Byte(p.r);
      rgb[i++] = Byte(p.g);
      rgb[i++] = Byte(p.b);
    }
  }
  return rgb;
}

bool WritePng(Canvas& c, const std::string& path) {
  return tools::WritePng(path, c.W(), c.H(), 3, RgbBytes(c));
}

bool WriteJpeg(Canvas& c, const std::string& path, int quality) {
  return tools::WriteJpeg(path, c.W(), c.H(), 3, RgbBytes(c), quality);
}

// The valley landscape under a dusk sky: hills in three depths, fir trees
// and a winding road, scaled to the canvas.
void PaintValley(Canvas& c, float horizon) {
  const float w = static_cast<float>(c.W()), h = static_cast<float>(c.H());
  c.Gradient(Hex(0x1B2A4A), Hex(0xE9A863));
  // The sun low over the hills.
  c.Disc(w * 0.72f, h * horizon - h * 0.02f, h * 0.09f, Hex(0xFFE2A8), 0.9f);
  c.Disc(w * 0.72f, h * horizon - h * 0.02f, h * 0.14f, Hex(0xFFD08A), 0.18f);
  auto hill = [&](float base, float amp, float freq, float phase) {
    return [=](float x) {
      return h * base - h * amp * (0.6f * std::sin(x / w * freq + phase) +
                                   0.4f * std::sin(x / w * freq * 2.3f + phase * 1.7f));
    };
  };
  c.FillBelow(hill(horizon, 0.05f, 5.0f, 0.4f), Hex(0x5A6E8A));
  c.FillBelow(hill(horizon + 0.08f, 0.05f, 4.0f, 2.1f), Hex(0x3E5B4A));
  c.FillBelow(hill(horizon + 0.2f, 0.04f, 3.0f, 4.0f), Hex(0x2C4434));
  // Trees on the middle ridge.
  for (int i = 0; i < 26; ++i) {
    float x = w * (0.03f + 0.037f * i) + std::sin(i * 2.7f) * w * 0.01f;
    float base = hill(horizon + 0.08f, 0.05f, 4.0f, 2.1f)(x) + h * 0.02f;
    float th = h * (0.05f + 0.02f * std::fabs(std::sin(i * 1.3f)));
    c.Tree(x, base, th, Hex(0x22382B));
  }
  // The road winding towards the viewer.
  for (int y = static_cast<int>(h * (horizon + 0.14f)); y < c.H(); ++y) {
    float t = (y - h * (horizon + 0.14f)) / (h * (0.86f - horizon));
    float cx = w * (0.5f + 0.12f * std::sin(t * 3.2f + 0.5f));
    float half = w * (0.006f + 0.05f * t * t);
    for (int x = static_cast<int>(cx - half) - 1; x <= static_cast<int>(cx + half) + 1; ++x) {
      float cover = std::clamp(half - std::fabs(x + 0.5f - cx) + 0.5f, 0.0f, 1.0f);
      c.Blend(x, y, Hex(0xB89468), cover * 0.85f);
    }
  }
  c.Vignette(0.45f);
}

bool TitleCard(const std::string& path, const std::string& bold, const std::string& book) {
  Canvas c(800, 600);
  PaintValley(c, 0.62f);
  Lettering title(bold), small(book);
  if (!title.Ok() || !small.Ok()) return false;
  title.Centred(c, "Molvane", 400.0f, 250.0f, 124, Hex(0xFFF4DC), 4.0f, 0.8f);
  // A thin rule under the name.
  c.RoundRect(250.0f, 282.0f, 550.0f, 285.0f, 1.5f, Hex(0xFFE2A8), 0.85f);
  small.Centred(c, "Clear the roads, build the valley, bring everyone home", 400.0f, 322.0f, 22,
                Hex(0xFFF4DC), 0.5f, 0.7f);
  Canvas stored = Resample(c, 1024, 1024);
  return WritePng(stored, path);
}

bool StudioCard(const std::string& path, const std::string& bold, const std::string& book) {
  Canvas c(800, 600);
  c.Gradient(Hex(0x101A2C), Hex(0x22354F));
  c.Vignette(0.5f);
  // An emblem: a ring with a small valley inside.
  c.Disc(400.0f, 220.0f, 78.0f, Hex(0xE9A863));
  c.Disc(400.0f, 220.0f, 70.0f, Hex(0x1B2A4A));
  c.Disc(400.0f, 220.0f, 66.0f, Hex(0x2B4066));
  for (int y = 150; y < 290; ++y) {
    for (int x = 330; x < 470; ++x) {
      float dx = x + 0.5f - 400.0f, dy = y + 0.5f - 220.0f;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > 66.0f) continue;
      float ridge = 232.0f - 14.0f * std::sin((x - 330) / 140.0f * 6.28f * 0.8f + 0.6f);
      float cover = std::clamp(y + 1.0f - ridge, 0.0f, 1.0f) * std::clamp(66.0f - d, 0.0f, 1.0f);
      c.Blend(x, y, Hex(0x3E5B4A), cover);
    }
  }
  c.Tree(385.0f, 236.0f, 34.0f, Hex(0x22382B));
  c.Tree(405.0f, 238.0f, 26.0f, Hex(0x22382B));
  Lettering name(bold), small(book);
  if (!name.Ok() || !small.Ok()) return false;
  name.Centred(c, "brannock", 400.0f, 380.0f, 64, Hex(0xFFF4DC), 6.0f, 0.6f);
  small.Centred(c, "presents a casual strategy game", 400.0f, 420.0f, 22, Hex(0xC9D4E4), 1.0f,
                0.0f);
  Canvas stored = Resample(c, 1024, 1024);
  return WritePng(stored, path);
}

// The loading backdrop, painted at 1024 x 768 (stored at 1024 x 1024): the valley, the name, and the empty track
// the progress bar fills (GUI rect 212, 140, 600 x 28; y counted upwards).
bool LoadingBackdrop(const std::string& path, const std::string& bold) {
  Canvas c(1024, 768);
  PaintValley(c, 0.58f);
  Lettering title(bold);
  if (!title.Ok()) return false;
  title.Centred(c, "Molvane", 512.0f, 250.0f, 128, Hex(0xFFF4DC), 4.0f, 0.8f);
  // A dark panel behind the bar and the file name.
  c.RoundRect(172.0f, 572.0f, 852.0f, 700.0f, 14.0f, Hex(0x0C1420), 0.72f);
  // The track: image rows 600..628 hold the bar.
  c.RoundRect(208.0f, 596.0f, 816.0f, 632.0f, 8.0f, Hex(0xE9C48A), 0.9f);
  c.RoundRect(211.0f, 599.0f, 813.0f, 629.0f, 6.0f, Hex(0x101822));
  Canvas stored = Resample(c, 1024, 1024);
  return WriteJpeg(stored, path, 92);
}

// The bar's fill: a warm gold with a lit top edge and soft diagonal stripes.
bool ProgressFill(const std::string& path) {
  Canvas c(512, 32);
  for (int y = 0; y < c.H(); ++y) {
    float t = static_cast<float>(y) / (c.H() - 1);
    Colour base = t < 0.35f ? Mix(Hex(0xFFE9A8), Hex(0xF2B84B), t / 0.35f)
                            : Mix(Hex(0xF2B84B), Hex(0xB9741E), (t - 0.35f) / 0.65f);
    for (int x = 0; x < c.W(); ++x) {
      float stripe = std::fmod(static_cast<float>(x + y) / 24.0f, 1.0f) < 0.5f ? 1.0f : 0.9f;
      c.At(x, y) = {base.r * stripe, base.g * stripe, base.b * stripe};
    }
  }
  return WriteJpeg(c, path, 95);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: molvane_artgen <data dir> <font dir> <script dir> <background recipe> <recipe dir>\n");
    return 2;
  }
  const std::string data = argv[1];
  const std::string fonts = argv[2];
  const std::string scripts = argv[3];
  const std::string backgrounds = argv[4];
  const std::string recipes = argv[5];
  const std::string bold = fonts + "/DejaVuSans-Bold.ttf";
  const std::string book = fonts + "/DejaVuSans.ttf";
  std::error_code ec;
  std::filesystem::create_directories(data + "/texture/splash", ec);
  std::filesystem::create_directories(data + "/texture/system", ec);
  std::filesystem::create_directories(data + "/texture/back", ec);
  for (const char* sub : {"game", "particles", "world", "vehicles", "screens", "comics"}) {
    std::filesystem::create_directories(data + "/texture/" + sub, ec);
    std::filesystem::create_directories(scripts + "/" + sub, ec);
  }
  bool ok = TitleCard(data + "/texture/splash/title_0molvane.png", bold, book) &&
            StudioCard(data + "/texture/splash/title_1brannock.png", bold, book) &&
            LoadingBackdrop(data + "/texture/system/gui_loading.jpg", bold) &&
            ProgressFill(data + "/texture/system/gui_loading_progress.jpg") &&
            artgen::WriteGameArt(data + "/texture/game", scripts + "/game", fonts) &&
            artgen::WriteControlArt(data + "/texture/game", scripts + "/game") &&
            artgen::WriteHudArt(data + "/texture/game", scripts + "/game") &&
            artgen::WriteParticleArt(data + "/texture/particles", scripts + "/particles") &&
            artgen::WriteWorldArt(data + "/texture/world", scripts + "/world") &&
            artgen::WriteVehicleArt(data + "/texture/vehicles", scripts + "/vehicles") &&
            artgen::WriteBackgrounds(data + "/texture/back", backgrounds, recipes) &&
            artgen::WriteScreensArt(data + "/texture/screens", scripts + "/screens", recipes) &&
            artgen::WriteComicsArt(data + "/texture/comics", scripts + "/comics");
  if (!ok) {
    std::fprintf(stderr, "molvane_artgen: could not write the art\n");
    return 1;
  }
  return 0;
}
