// The art of the level's world: road tiles, the barriers and the avalanche,
// the pick-up icons and their glow, the hover highlight, and the workers,
// drawn as small figures in eight headings whose limbs move with what they
// do (running, carrying, chopping, breaking stones, gathering, mending).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/artgen/atlas.h"
#include "tools/artgen/sprites.h"

namespace artgen {
namespace {

// Paints the sprite sheets for roads, obstacles, pick-ups, highlights and workers with
// signed-distance shapes, then hands them to an atlas that writes them out. A painter receives an
// image and a frame number and layers its shapes from back to front, so the order of drawing calls
// decides what covers what. Scattered details come from local generators with fixed seeds, which
// ties their layout to the seed and the order of draws. Workers take a longer path: the act and
// frame give a pose, and the pose is projected along a heading and drawn as limbs. The sheet
// writer collects success in one flag, while the pick-up icons go into an atlas that the caller
// supplies and writes.
const Rgba kOutline = Hex(0x2A1E14);

// --- road ---------------------------------------------------------------------------

// The open edges of each road tile kind, as directions from the centre
// (0 left, 1 right, 2 down the image, 3 up the image).
struct RoadKind {
  bool left, right, down, up;
  // Selects the stone palette and the grid of joints in RoadTile; the outline of the road does not
  // depend on it.
  bool cobbled;
};
// 0 straight, 1 corner, 2 junction, 3 crossing, 4 end, 5 cobbled straight,
// 6 square, 7 cobbled end. The count is the road frames of the level files.
constexpr RoadKind kRoadKinds[] = {
    {true, true, false, false, false}, {true, false, true, false, false},
    {true, true, true, false, false},  {true, true, true, true, false},
    {true, false, false, false, false}, {true, true, false, false, true},
    {true, true, true, true, true},    {true, false, false, false, true},
};

// RoadTile indexes the table with the frame number and does no range check, so a larger
// kRoadFrames without a matching entry would read past the end.
static_assert(std::size(kRoadKinds) == kRoadFrames, "one painted kind per road frame");

// Builds the road as one distance field: the nearest of the open arms, less half the road's width.
// Negative values are inside. For kind 0 the point (32, 11) is 21 from the centre line, so it lies
// exactly on the edge. The kind must be a valid index into kRoadKinds.
void RoadTile(Image& img, int kind) {
  const RoadKind& k = kRoadKinds[kind];
  const float c = 32.0f, half = 21.0f;
  auto sd = [&](float x, float y) {
    float d = 1e9f;
    // The arms start 8 pixels outside the 64-pixel tile, so the road has its full width of 42
    // pixels where it meets the neighbouring tile. At the centre the arm has a rounded end: with
    // the left arm alone the road stops at x = 32 + 21 = 53.
    if (k.left) d = std::min(d, SdSegment(x, y, {-8, c}, {c, c}));
    if (k.right) d = std::min(d, SdSegment(x, y, {c, c}, {72, c}));
    if (k.down) d = std::min(d, SdSegment(x, y, {c, c}, {c, 72}));
    if (k.up) d = std::min(d, SdSegment(x, y, {c, -8}, {c, c}));
    // The half width added here cancels the one subtracted on return, so the square keeps its own
    // bounds of 6 to 58 instead of growing by 21 pixels on each side.
    if (kind == 6) d = std::min(d, SdRoundRect(x, y, 6, 6, 58, 58, 6) + half);
    return d - half;
  };
  // A soft verge, the dirt or cobbles, and darker wheel ruts.
  img.Shade([&](float x, float y) {
    const float d = sd(x, y);
    const float n = Fbm(x * 0.15f, y * 0.15f, 11u, 3);
    Rgba ground = k.cobbled ? Lerp(Hex(0x9A8E7C), Hex(0xB8AC96), n) : Lerp(Hex(0xB08A5A), Hex(0xCDA574), n);
    if (k.cobbled) {
      const float u = std::fmod(x + 64.0f, 10.0f), v = std::fmod(y + (std::fmod(x, 20.0f) < 10 ? 5.0f : 0.0f) + 64.0f, 10.0f);
      // The distance to the nearest joint of a 10-pixel grid, from 0 on a joint to 5 in the middle
      // of a stone. With u = 3 and v = 9 it is min(3, 1) = 1, which is still partly in the dark
      // joint colour.
      const float joint = std::min(std::min(u, 10 - u), std::min(v, 10 - v));
      ground = Lerp(Hex(0x6E6456), ground, Smooth(0.3f, 1.6f, joint));
    }
    ground = Lerp(ground, Hex(0x8A6A44), 0.35f * Smooth(-6.0f, 0.0f, d));  // the worn edge
    // Turns the distance into a soft edge one pixel wide: d = -0.5 gives full cover, 0 gives half
    // and 0.5 gives none. It is set after the colour blends so that they cannot change the
    // coverage.
    ground.a = std::clamp(0.5f - d, 0.0f, 1.0f);
    return ground;
  });
  // Seeding by kind gives each tile its own pebbles, independent of which tiles were painted
  // before.
  Random r(static_cast<uint32_t>(kind) * 7u + 3u);
  for (int i = 0; i < 14; ++i) {
    const float x = 4 + r.Next() * 56, y = 4 + r.Next() * 56;
    // Pebbles are kept more than 4 pixels inside the edge, so fewer than 14 may appear. The radius
    // is drawn only for an accepted pebble, so changing this limit also moves the pebbles that
    // follow.
    if (sd(x, y) < -4) img.Disc(x, y, 0.8f + r.Next(), Hex(0x7A6040, 0.7f));
  }
}

// --- barriers ---------------------------------------------------------------------

// A soft flat shadow on the ground under a thing.
void GroundShadow(Image& img, float cx, float cy, float rx, float ry) {
  img.Shade([&](float x, float y) {
    // Distance scaled by the two radii: 0 at the centre and 1 on the rim of the ellipse, where the
    // shadow has faded out.
    const float d = std::hypot((x - cx) / rx, (y - cy) / ry);
    return Hex(0x000000, 0.28f * Smooth(1.0f, 0.4f, d));
  });
}

// A tree worked away: whole, notched, leaning, a stump with its log.
void Tree(Image& img, int frame) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  const float cx = w / 2;
  GroundShadow(img, cx, h - 9, 18, 5);
  if (frame < 3) {
    // Only frame 2 leans, by 0.35 radians. Frames 0 and 1 go through the same rotation with an
    // angle of zero, so one set of coordinates serves all three standing trees.
    const float lean = frame == 2 ? 0.35f : 0.0f;
    // Because y grows downwards, points above the foot have a negative py and a positive lean tips
    // them to the right. The top of the trunk, 24 pixels up, moves 24 * sin(0.35), about 8 pixels.
    auto rot = [&](float x, float y) {  // about the foot of the trunk
      const float px = x - cx, py = y - (h - 10);
      return Point{cx + px * std::cos(lean) - py * std::sin(lean), h - 10 + px * std::sin(lean) + py * std::cos(lean)};
    };
    const Point a = rot(cx, h - 10), b = rot(cx, h - 34);
    img.Capsule(a, b, 4.5f, Hex(0x6B4423));
    if (frame >= 1) img.Polygon({rot(cx - 5, h - 16), rot(cx + 1, h - 13), rot(cx - 5, h - 11)}, Hex(0xE8C890));
    // The crown is built from the bottom up with radii 17, 13 and 9, so each higher tier overlaps
    // the one below it.
    for (int i = 0; i < 3; ++i) {
      const Point p = rot(cx, h - 40 - i * 11.0f);
      const float r = 17.0f - i * 4.0f;
      img.Disc(p.x, p.y, r + 1.2f, Hex(0x1F4A1C));
      img.Disc(p.x, p.y, r, Hex(i == 0 ? 0x3C7A2E : 0x4C9238));
      img.Disc(p.x - r * 0.3f, p.y - r * 0.35f, r * 0.45f, Hex(0x6CB04C, 0.8f));
    }
  } else {
    img.Capsule({cx - 18, h - 12}, {cx + 16, h - 15}, 4.0f, Hex(0x6B4423));
    img.Disc(cx + 16, h - 15, 4.0f, Hex(0xE8C890));
    img.RoundRect(cx - 6, h - 20, cx + 6, h - 9, 2, Hex(0x5A391C));
    img.RoundRect(cx - 5, h - 21, cx + 5, h - 18, 2, Hex(0xE8C890));
  }
}

// A boulder breaking up: whole, cracked, split, rubble.
void Stone(Image& img, int frame, uint32_t seed) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  GroundShadow(img, w / 2, h - 8, w * 0.42f, 5);
  // The seed does not depend on the frame, so the surface noise stays the same from the whole
  // boulder to the cracked one, and the two frames differ only by the crack drawn at the end.
  Random r(seed);
  const int pieces = frame == 0 ? 1 : frame == 1 ? 1 : frame == 2 ? 2 : 5;
  for (int i = 0; i < pieces; ++i) {
    const float s = pieces == 1 ? 1.0f : pieces == 2 ? 0.62f : 0.32f;
    // A single boulder sits in the middle and draws no random number. Several pieces share the
    // middle 56% of the width evenly, with a little jitter: for two pieces at w = 56 the centres
    // are near 20 and 36.
    const float px = pieces == 1 ? w / 2 : w * (0.22f + 0.56f * (i + 0.5f) / pieces) + (r.Next() - 0.5f) * 4;
    // Places the centre so that every size of piece rests on the line h - 8. At h = 44 a whole
    // boulder has ry = 14 and py = 22, and a half with s = 0.62 has ry = 8.68 and py = 27.32; both
    // end at 36.
    const float py = h - 8 - (h - 16) * 0.5f * s;
    const float rx = (w * 0.42f) * s, ry = (h - 16) * 0.5f * s;
    img.Fill([&](float x, float y) {
      const float dx = (x - px) / rx, dy = (y - py) / ry;
      // The scaled distance is multiplied by the smaller radius to bring it roughly back to
      // pixels, the unit in which the other shapes here give their edges.
      return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
    }, Hex(0x5E5A56));
    img.Shade([&](float x, float y) {
      const float dx = (x - px) / rx, dy = (y - py) / ry;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float n = Fbm(x * 0.2f, y * 0.2f, seed, 3);
      Rgba c = Lerp(Hex(0xB4AEA6), Hex(0x7A746C), std::clamp(0.5f + dy * 0.5f + n * 0.3f, 0.0f, 1.0f));
      // The lit face ends at 92% of the radius, so a rim of the darker ellipse painted before it
      // stays visible as an outline.
      c.a = std::clamp((0.92f - d) * 12.0f, 0.0f, 1.0f);
      return c;
    });
  }
  if (frame == 1) img.Capsule({w * 0.45f, h * 0.25f}, {w * 0.55f, h * 0.7f}, 1.0f, Hex(0x3A3632));
}

// A fallen meteor: a charred rock still glowing in its cracks, broken into
// more and smaller lumps as the work goes on.
void Meteor(Image& img, int frame) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  GroundShadow(img, w / 2, h - 8, w * 0.44f, 6);
  // Scorched ground around it.
  img.Fill([&](float x, float y) {
    const float dx = (x - w / 2) / (w * 0.46f), dy = (y - (h - 9)) / 7.0f;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * 7.0f;
  }, Hex(0x2A1E16, 0.55f));
  Random r(61u);
  const int pieces = frame == 0 ? 1 : frame == 1 ? 1 : frame == 2 ? 2 : 4;
  for (int i = 0; i < pieces; ++i) {
    const float s = pieces == 1 ? 1.0f : pieces == 2 ? 0.64f : 0.36f;
    const float px = pieces == 1 ? w / 2 : w * (0.24f + 0.52f * (i + 0.5f) / pieces) + (r.Next() - 0.5f) * 4;
    const float py = h - 9 - (h - 18) * 0.5f * s;
    const float rx = (w * 0.4f) * s, ry = (h - 18) * 0.5f * s;
    // An ellipse with five shallow bumps of 8% of its radius. The piece's number shifts the phase,
    // so the lumps do not all show the same outline. The dark border and the face both use this
    // function and therefore follow each other.
    auto lump = [&](float x, float y) {
      const float dx = (x - px) / rx, dy = (y - py) / ry;
      const float bump = 0.08f * std::sin(std::atan2(dy, dx) * 5.0f + i);
      return (std::sqrt(dx * dx + dy * dy) - 1.0f - bump) * std::min(rx, ry);
    };
    img.Fill([&](float x, float y) { return lump(x, y) - 1.0f; }, Hex(0x140E0C));
    img.Shade([&](float x, float y) {
      const float dx = (x - px) / rx, dy = (y - py) / ry;
      const float n = Fbm(x * 0.18f, y * 0.18f, 67u, 3);
      Rgba c = Lerp(Hex(0x5A4C46), Hex(0x241C1A), std::clamp(0.45f + dy * 0.5f + n * 0.35f, 0.0f, 1.0f));
      // Glowing seams where the noise crosses its middle.
      const float seam = std::fabs(Fbm(x * 0.09f, y * 0.09f, 71u, 2) - 0.5f);
      // The glow is full where the noise equals 0.5 and is gone once it differs by 1/28, about
      // 0.036, which leaves thin lines. The last frame glows at half strength.
      const float glow = std::clamp(1.0f - seam * 28.0f, 0.0f, 1.0f) * (frame < 3 ? 1.0f : 0.5f);
      c = Lerp(c, Hex(0xFF7A1E), glow * 0.9f);
      c.a = lump(x, y) < 0.0f ? 1.0f : 0.0f;
      (void)dx;
      return c;
    });
    // A hot rim light from the upper left.
    img.Fill([&](float x, float y) { return std::max(lump(x, y), -lump(x + 2.5f, y + 2.5f)); }, Hex(0xFFB25A, 0.55f));
  }
}

// A broken piece of road: a crater with loose stones, filled as the work goes on.
void BrokenRoad(Image& img, int frame, bool deep) {
  // The whole road surface goes down first, so the fading crater layers reveal it as the frames
  // advance.
  RoadTile(img, 0);
  // Runs from 0 in frame 0 to 1 in frame 3. The outer patch keeps an opacity of 0.3 at the end,
  // while the inner hole fades out completely, so the mended road still shows a mark.
  const float fill = frame / 3.0f;
  img.Fill([&](float x, float y) { return SdCircle(x, y, 32, 32, deep ? 19.0f : 16.0f); }, Hex(0x4A3826, 1.0f - 0.7f * fill));
  img.Fill([&](float x, float y) { return SdCircle(x, y, 32, 33, deep ? 14.0f : 11.0f); }, Hex(0x2A2018, 1.0f - fill));
  // The seed depends on the depth and not on the frame, so the loose stones stay in place through
  // the repair.
  Random r(deep ? 5u : 9u);
  for (int i = 0; i < 7; ++i) {
    const float a = r.Next() * kTau, d = 17 + r.Next() * 7;
    img.Disc(32 + std::cos(a) * d, 32 + std::sin(a) * d * 0.8f, 2.2f + r.Next() * 1.5f, Hex(0x8A7C6A));
  }
}

// A bridge over a gap: planks or a steel span, whole or broken.
void Bridge(Image& img, bool steel, bool broken, bool wide) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  // The span is centred: in a 64-pixel image it is 52 pixels wide when wide and 40 otherwise. The
  // side rails sit just outside it.
  const float x0 = wide ? 6 : 12, x1 = w - x0;
  img.RoundRect(x0 - 4, 6, x0, h - 6, 1.5f, Hex(steel ? 0x4A5A6A : 0x5A3A1C));
  img.RoundRect(x1, 6, x1 + 4, h - 6, 1.5f, Hex(steel ? 0x4A5A6A : 0x5A3A1C));
  for (float y = 8; y < h - 8; y += steel ? 12.0f : 7.0f) {
    // Leaves out the pieces that start in the middle of a broken bridge. At h = 100 the wooden
    // planks at 36, 43, 50 and 57 are missing, and so are the steel plates at 44 and 56.
    const bool gap = broken && y > h * 0.35f && y < h * 0.62f;
    if (gap) continue;
    if (steel) {
      img.RoundRect(x0, y, x1, y + 10, 1, Hex(0x7C8A96));
      img.RoundRect(x0 + 1, y + 1, x1 - 1, y + 3, 1, Hex(0xA8B4BE));
    } else {
      // The planks just past the gap, at 64 and 71 for h = 100, have their left end 3 pixels
      // lower, as if they had come loose.
      const float tilt = broken && y > h * 0.62f && y < h * 0.72f ? 3.0f : 0.0f;
      img.Polygon({{x0, y + tilt}, {x1, y}, {x1, y + 5.5f}, {x0, y + 5.5f + tilt}}, Hex(0xA87A48));
      img.RoundRect(x0, y, x1, y + 1.5f, 0, Hex(0xC89A64));
    }
  }
  if (broken) {
    Random r(steel ? 21u : 23u);
    for (int i = 0; i < 4; ++i) {
      const float x = x0 + r.Next() * (x1 - x0), y = h * 0.4f + r.Next() * h * 0.18f;
      img.Capsule({x, y}, {x + 6 - r.Next() * 12, y + 5}, 1.6f, Hex(steel ? 0x6A7884 : 0x8A5E34));
    }
  }
  img.ShadowUnder(1, 1, 1, Hex(0x000000, 0.35f));
}

// A slide of rocks and snow across the road.
void Avalanche(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  img.Fill([&](float x, float y) {
    // Two sine waves of different length make the upper edge uneven without an obvious repeat. It
    // stays within 16 pixels of 35% of the height.
    const float top = h * 0.35f + 10.0f * std::sin(x * 0.09f) + 6.0f * std::sin(x * 0.23f + 1.0f);
    // Taking the larger of two distances keeps only what lies in both shapes: below the wavy edge
    // and inside the rounded frame.
    return std::max(top - y, SdRoundRect(x, y, 4, 0, w - 4, h - 4, 18));
  }, Hex(0xE8F0F6));
  img.Shade([&](float x, float y) {
    const float n = Fbm(x * 0.08f, y * 0.08f, 31u, 4);
    // The tint is multiplied by the opacity already in the image, so the texture lands on the snow
    // and leaves the empty area above it clear. The snow must therefore be painted first.
    return Hex(0x9CB4C8, std::clamp((n - 0.45f) * 1.6f, 0.0f, 0.6f) * (img.At(static_cast<int>(x), static_cast<int>(y)).a));
  });
  Random r(17u);
  for (int i = 0; i < 16; ++i) {
    // The side margin of 14 pixels leaves room for the largest rock, whose radius with its outline
    // is at most 12, so rocks are not cut off at the left or right.
    const float x = 14 + r.Next() * (w - 28), y = h * 0.45f + r.Next() * h * 0.45f, s = 4 + r.Next() * 7;
    img.Disc(x, y, s + 1, Hex(0x3E3A36));
    img.Disc(x, y, s, Hex(0x7E766C));
    img.Disc(x - s * 0.3f, y - s * 0.3f, s * 0.4f, Hex(0xA49A8E));
  }
  img.ShadowUnder(1.5f, 2, 2, Hex(0x000000, 0.35f));
}

// --- icons ------------------------------------------------------------------------

void Dynamite(Image& img, int) {
  for (int i = 0; i < 3; ++i) {
    const float x = 10.0f + i * 6.0f;
    img.RoundRect(x, 10, x + 6, 30, 2.5f, Hex(0x8A1810));
    img.RoundRect(x + 0.8f, 10.5f, x + 3, 29.5f, 1.5f, Hex(0xE0483A));
  }
  // The strap comes after the three sticks, which span x = 10 to 28, and reaches 2 pixels past
  // them on both sides so that it seems to wrap the bundle.
  img.RoundRect(8, 17, 30, 21, 1, Hex(0x3A2A1A));
  img.Capsule({19, 10}, {24, 4}, 1.0f, Hex(0x5A4A3A));
  img.Disc(24.5f, 3.5f, 2.2f, Hex(0xFFD040));
  img.Disc(24.5f, 3.5f, 1.0f, Hex(0xFFFFFF));
  img.ShadowUnder(1, 1, 1, Hex(0x000000, 0.4f));
}

void Coin(Image& img, float x, float y) {
  img.Disc(x, y, 7.5f, Hex(0x9A6A10));
  img.Disc(x, y, 6.3f, Hex(0xF2C43C));
  img.Ring(x, y, 4.2f, 1.0f, Hex(0xC8961E));
}

}  // namespace

// Chooses the drawing by name, using fixed coordinates laid out for a 40 x 40 image. The frame
// matters only to the diamonds. A name that matches no branch adds no shape of its own. Dynamite
// has no branch here, because AddPickupIcons paints it with Dynamite.
void PickupIcon(Image& img, const std::string& what, int frame) {
  const float c = img.W() / 2.0f;
  if (what == "food") {
    img.Fill([&](float x, float y) { return SdRoundRect(x, y, 6, 16, 34, 32, 8); }, Hex(0xB8702C));
    img.Fill([&](float x, float y) { return SdRoundRect(x, y, 8, 12, 32, 26, 9); }, Hex(0xE8A050));
    for (int i = 0; i < 3; ++i) img.Capsule({13.0f + i * 7, 15}, {15.0f + i * 7, 21}, 1.2f, Hex(0xFFE0A8));
  } else if (what == "wood") {
    // Two long logs with a shorter one on top, from the bottom up: y is 30, 22.5 and 15, and only
    // the third is drawn in at both ends.
    for (int i = 0; i < 3; ++i) {
      const float y = 30.0f - i * 7.5f, x0 = i == 2 ? 12.0f : 6.0f, x1 = i == 2 ? 28.0f : 34.0f;
      img.Capsule({x0, y}, {x1, y}, 4.2f, Hex(0x7A4A24));
      img.Disc(x1, y, 4.2f, Hex(0xE2B67C));
      img.Ring(x1, y, 2.0f, 0.7f, Hex(0xA87A48));
    }
  } else if (what == "money") {
    Coin(img, 14, 26);
    Coin(img, 26, 26);
    Coin(img, 20, 16);
  } else if (what == "gas") {
    img.RoundRect(9, 10, 31, 34, 4, Hex(0x7A1A10));
    img.RoundRect(10, 11, 30, 33, 3.5f, Hex(0xD0402C));
    img.RoundRect(22, 5, 28, 11, 1.5f, Hex(0x3A3A3A));
    img.Capsule({13, 18}, {27, 28}, 1.2f, Hex(0xF07A5C));
    img.Capsule({13, 28}, {27, 18}, 1.2f, Hex(0xF07A5C));
  } else if (what.rfind("diamond", 0) == 0) {
    static const uint32_t colours[3][2] = {{0x2E7AE0, 0xA8D4FF}, {0xD02A4A, 0xFFA8B8}, {0x1E9E4A, 0xA8F0C0}};
    // The last character is the index into the colour table, so a diamond's name must end in 0, 1
    // or 2; nothing checks this.
    const int k = what.back() - '0';
    const std::vector<Point> gem = {{c - 13, 15}, {c - 7, 8}, {c + 7, 8}, {c + 13, 15}, {c, 33}};
    img.Polygon(gem, Hex(colours[k][0]));
    img.Polygon({{c - 7, 8}, {c + 7, 8}, {c + 4, 15}, {c - 4, 15}}, Hex(colours[k][1]));
    img.Polygon({{c - 4, 15}, {c + 4, 15}, {c, 31}}, Hex(colours[k][1], 0.55f));
    // A sparkle travels over the stone, then the stone rests.
    if (frame < 6) {
      // Over frames 0 to 5 the sparkle moves from (c - 8, 10) to (c + 8, 18). Its arms grow from 1
      // pixel to almost 5 in the middle and shrink again, so it appears and vanishes gently.
      const float t = frame / 5.0f, sx = c - 8 + 16 * t, sy = 10 + 8 * t, s = 4.0f * std::sin(t * 3.14159f) + 1;
      img.Capsule({sx - s, sy}, {sx + s, sy}, 0.8f, Hex(0xFFFFFF));
      img.Capsule({sx, sy - s}, {sx, sy + s}, 0.8f, Hex(0xFFFFFF));
    }
  } else if (what == "bonus_run") {
    img.Fill([&](float x, float y) { return SdRoundRect(x, y, 8, 22, 32, 31, 4); }, Hex(0x2A5AA0));
    img.Fill([&](float x, float y) { return SdRoundRect(x, y, 10, 9, 20, 26, 3); }, Hex(0x3A7AD0));
    img.RoundRect(8, 30, 33, 33, 1.5f, Hex(0xF0F0F0));
    for (int i = 0; i < 3; ++i) img.Capsule({2, 12.0f + i * 5}, {7, 12.0f + i * 5}, 0.9f, Hex(0xFFFFFF, 0.8f));
  } else if (what == "bonus_food" || what == "bonus_wood" || what == "bonus_gold") {
    img.Disc(c, c, 16, Hex(0xFFE6A0));
    // Calls itself with the plain icon's name, so a bonus shows the same picture as its pick-up.
    // The disc has to come before this call and the ring after it, or the icon would be hidden or
    // would cover the rim.
    PickupIcon(img, what == "bonus_food" ? "food" : what == "bonus_wood" ? "wood" : "money", 0);
    img.Ring(c, c, 16, 1.5f, Hex(0xE0A020));
  } else if (what == "bonus_helicopter") {
    img.Fill([&](float x, float y) { return SdRoundRect(x, y, 10, 16, 28, 28, 6); }, Hex(0xC83A2A));
    img.Capsule({26, 22}, {36, 18}, 2.0f, Hex(0xC83A2A));
    img.Capsule({4, 12}, {34, 12}, 1.2f, Hex(0x3A3A3A));
    img.RoundRect(13, 18, 20, 23, 2, Hex(0xA8D8F0));
    img.Capsule({12, 32}, {28, 32}, 1.0f, Hex(0x3A3A3A));
  } else if (what == "bonus_boat") {
    img.Polygon({{4, 24}, {36, 24}, {30, 33}, {10, 33}}, Hex(0xF0F0F0));
    img.Polygon({{4, 24}, {36, 24}, {35, 26}, {5, 26}}, Hex(0xC83A2A));
    img.RoundRect(14, 14, 26, 24, 2, Hex(0x2A5AA0));
    img.Capsule({2, 36}, {38, 36}, 1.2f, Hex(0x5AA0E0));
  } else if (what == "build0" || what == "build1") {
    // A hammer; the second with a saw beside it.
    img.Capsule({10, 32}, {26, 14}, 2.0f, Hex(0x8A5A2C));
    img.Fill([&](float x, float y) { return SdRoundRect(x, y, 20, 5, 34, 13, 2); }, Hex(0x6A747E));
    if (what == "build1") {
      img.Polygon({{6, 8}, {20, 22}, {17, 25}, {3, 11}}, Hex(0xC8D0D8));
      img.RoundRect(2, 5, 8, 11, 1.5f, Hex(0xC83A2A));
    }
  } else if (what == "head") {
    img.Disc(c, 22, 11, Hex(0xF0C090));
    // Intersects a circle with the half-plane above y = 17, which leaves just the dome of the hat.
    img.Fill([&](float x, float y) { return std::max(SdCircle(x, y, c, 18, 13), y - 17); }, Hex(0xF2C81E));
    img.RoundRect(c - 15, 15, c + 15, 18, 1.5f, Hex(0xD0A010));
    img.Disc(c - 4, 23, 1.4f, kOutline);
    img.Disc(c + 4, 23, 1.4f, kOutline);
    img.Capsule({c - 3, 28}, {c + 3, 28}, 0.8f, Hex(0x8A4A2A));
  } else if (what == "finish") {
    img.Capsule({10, 36}, {10, 4}, 1.4f, Hex(0x5A4A3A));
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col)
        img.RoundRect(11.0f + col * 6, 5.0f + row * 5, 17.0f + col * 6, 10.0f + row * 5, 0,
                      Hex((row + col) % 2 ? 0x202020 : 0xF4F4F4));
  }
  img.ShadowUnder(1, 1, 1, Hex(0x000000, 0.4f));
}

namespace {

// The glow under a bonus: a soft ring that breathes.
void BonusGlow(Image& img, int frame) {
  const float c = img.W() / 2.0f;
  // The strength moves between 0.5 and 1, highest at frame 2 and lowest at frame 6. Eight frames
  // make one full period, so the animation repeats without a jump.
  const float pulse = 0.75f + 0.25f * std::sin(frame * kTau / 8.0f);
  img.Shade([&](float x, float y) {
    const float d = std::hypot(x - c, y - c) / c;
    // One ramp fades the glow towards the rim and the other empties the middle. Their product is a
    // ring, strongest between 0.45 and 0.55 of the radius.
    return Hex(0xFFE27A, pulse * 0.55f * Smooth(1.0f, 0.55f, d) * Smooth(0.1f, 0.45f, d));
  });
}

// The hover highlight: a golden ellipse at an object's foot, two brightnesses.
void Highlight(Image& img, int frame) {
  const float cx = img.W() / 2.0f, cy = img.H() / 2.0f;
  img.Shade([&](float x, float y) {
    const float d = std::hypot((x - cx) / (cx - 2), (y - cy) / (cy - 2));
    // The ring peaks at 0.82 of the ellipse and is gone 0.16 to either side, at 0.66 and 0.98, so
    // it ends before the border of the image.
    const float ring = Smooth(0.16f, 0.0f, std::fabs(d - 0.82f));
    return Hex(0xFFD860, (frame == 0 ? 0.9f : 0.55f) * ring + 0.15f * Smooth(1.0f, 0.6f, d));
  });
}

// --- workers ------------------------------------------------------------------------

// What a worker does in an animation.
enum class Act { Run, Bag, Chop, Pick, Gather, Shovel, Hammer, Wait, Wave, Scratch };

// A point of the figure: forward f along its heading, lateral l, up u (pixels).
struct P3 {
  float f, l, u;
};

// Projects points of the body onto the image. It holds a reference to the image and must not
// outlive it. The foot value is the image row of the ground under the figure.
struct Figure {
  Image& img;
  float heading;  // radians, 0 along +x, counter-clockwise (up the screen)
  float cx, foot;

  Point At(P3 p) const {
    // Ground distances along the screen's vertical are shortened to 0.45, as in a view from above.
    // At heading 270 a point 10 pixels forward lands 4.5 pixels lower on the image, towards the
    // viewer; height is not shortened.
    const float c = std::cos(heading), s = std::sin(heading);
    // Ground directions go up the image as they go away (y upwards in the world).
    return {cx + p.f * c - p.l * s, foot - p.u - 0.45f * (p.f * s + p.l * c)};
  }
  // Further away: drawn first.
  float Depth(P3 p) const { return p.f * std::sin(heading) + p.l * std::cos(heading); }
  // Each limb brings its own dark border, 0.9 pixels wider than its colour, so an arm stays
  // readable where it crosses the body.
  void Limb(P3 a, P3 b, float r, const Rgba& c) const {
    img.Capsule(At(a), At(b), r + 0.9f, kOutline);
    img.Capsule(At(a), At(b), r, c);
  }
};

// Carries one moment of movement from ActPose to DrawWorker. The defaults describe a worker
// standing with both arms nearly hanging, so an act sets only what differs.
struct Pose {
  float legSwing = 0;    // -1..1: the left foot forward, the right back
  float lift = 0;        // body up (a running bounce)
  float crouch = 0;      // 0..1: knees bent
  float armL = 0.2f, armR = 0.2f;  // arm angle from hanging (0) forward (pi/2) to up (pi)
  // One unit moves the hand 8 pixels sideways, so 0.4 gives 3.2. It has no effect when the hands
  // are together, because the hand's lateral position is then replaced.
  float spreadL = 0, spreadR = 0;  // arms out sideways
  bool handsTogether = false;      // both hands on one tool
  enum Tool { None, Axe, Pick, Shovel, Hammer, Dynamite, Bag } tool = None;
  // In radians, added to the heading for the eyes only; the head and the hat do not turn.
  float headTurn = 0;
};

// Draws by the painter's method: legs and arms are sorted from far to near, the torso goes in
// where the depth passes zero, and the head comes last over everything.
void DrawWorker(Image& img, float heading, const Pose& pose) {
  Figure fig{img, heading, img.W() / 2.0f, img.H() - 4.0f};
  const Rgba skin = Hex(0xF0C090), overall = Hex(0x2F64B0), overallDark = Hex(0x244E8C),
             shirt = Hex(0xE8742A), boots = Hex(0x4A3020), hat = Hex(0xF2C81E);
  // Crouching lowers the hip and the shoulder together: a crouch of 0.6 without lift puts the hip
  // at 14 and the shoulder at 25. The feet are placed separately, so the body sinks while the
  // boots stay on the ground.
  const float hip = 17.0f - pose.crouch * 5.0f + pose.lift, shoulder = hip + 11.0f;

  struct Part {
    float depth;
    int kind;  // 0 leg, 1 arm
    float side;
  };
  std::vector<Part> parts;
  for (float side : {-1.0f, 1.0f}) {
    parts.push_back({fig.Depth({0, side * 3.5f, 0}), 0, side});
    // Facing straight towards or away from the viewer, the sideways offsets give almost no depth.
    // The extra 0.01 then settles the order: the arms come before the torso.
    parts.push_back({fig.Depth({0, side * 6.0f, 0}) + 0.01f, 1, side});
  }
  std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.depth > b.depth; });

  auto hand = [&](float side) {
    float a = side < 0 ? pose.armL : pose.armR;
    const float spread = side < 0 ? pose.spreadL : pose.spreadR;
    P3 s{0, side * 6.0f, shoulder};
    // The arm is 10 pixels long and turns in the forward plane: at angle 0 the hand hangs below
    // the shoulder, at pi/2 it points forward and at pi straight up.
    P3 h{s.f + 10.0f * std::sin(a), s.l + side * spread * 8.0f, s.u - 10.0f * std::cos(a)};
    // Puts the hands 3 pixels apart, on either side of the centre line, so that both seem to grip
    // the one handle.
    if (pose.handsTogether) h.l = side * 1.5f;
    return std::pair<P3, P3>{s, h};
  };
  auto drawTool = [&]() {
    if (pose.tool == Pose::None || pose.tool == Pose::Bag) return;
    auto [s, h] = hand(1.0f);
    const float a = pose.armR;
    // The handle goes on from the hand along the arm.
    const P3 dir{std::sin(a), 0, -std::cos(a)};
    const float len = pose.tool == Pose::Dynamite ? 0.0f : 12.0f;
    const P3 end{h.f + dir.f * len, h.l, h.u + dir.u * len};
    if (pose.tool == Pose::Dynamite) {
      const P3 a1{h.f + 2, h.l, h.u - 3}, a2{h.f + 2, h.l, h.u + 4};
      fig.Limb(a1, a2, 2.0f, Hex(0xD0402C));
      return;
    }
    fig.Limb(h, end, 1.1f, Hex(0x8A5A2C));
    // The direction in which the tool's head moves as the arm angle grows. A stroke lowers the
    // angle, so negative offsets lead it: the axe has its blade on that side alone, while the pick
    // and the hammer extend equally to both.
    const P3 perp{-dir.u, 0, dir.f};  // across the handle, in the swing plane
    auto across = [&](float k) { return P3{end.f + perp.f * k, end.l, end.u + perp.u * k}; };
    switch (pose.tool) {
      case Pose::Axe: fig.Limb(across(0), across(-5), 2.6f, Hex(0xB8C4CC)); break;
      case Pose::Pick: fig.Limb(across(-6), across(6), 1.3f, Hex(0x8C969E)); break;
      case Pose::Hammer: fig.Limb(across(-3), across(3), 2.2f, Hex(0x6A747E)); break;
      case Pose::Shovel: {
        const P3 blade{end.f + dir.f * 4, end.l, end.u + dir.u * 4};
        fig.Limb(end, blade, 3.0f, Hex(0x9AA4AC));
        break;
      }
      default: break;
    }
  };

  const bool facingAway = std::sin(heading) > 0.3f;
  // The sack hangs behind the body, so it is painted before the torso when the worker faces the
  // viewer or sideways, and after it when the back is turned to us.
  auto drawTorso = [&]() {
    // The sack rides on the back.
    if (pose.tool == Pose::Bag && !facingAway) {
      const Point b = fig.At({-5, 0, shoulder + 2});
      img.Disc(b.x, b.y, 7.5f, kOutline);
      img.Disc(b.x, b.y, 6.5f, Hex(0xC8A066));
    }
    fig.Limb({0, 0, hip}, {0, 0, shoulder - 1}, 5.5f, overall);
    const Point chest = fig.At({0.5f, 0, shoulder - 3});
    img.Disc(chest.x, chest.y, 3.2f, shirt);
    if (pose.tool == Pose::Bag && facingAway) {
      const Point b = fig.At({-5, 0, shoulder + 2});
      img.Disc(b.x, b.y, 7.5f, kOutline);
      img.Disc(b.x, b.y, 6.5f, Hex(0xC8A066));
      img.Capsule({b.x - 3, b.y - 4}, {b.x + 3, b.y - 5}, 1.0f, Hex(0x8A6A3A));
    }
  };
  auto drawLeg = [&](float side) {
    const float swing = pose.legSwing * side * 6.0f;
    // Lifts only the leg that is behind. With legSwing = 1, side 1 has its foot 6 pixels forward
    // on the ground, and side -1 has it 6 back and 3 up.
    const float up = std::max(0.0f, -pose.legSwing * side) * 3.0f;
    const P3 h{0, side * 3.0f, hip};
    const P3 knee{swing * 0.5f + pose.crouch * 5.0f, side * 3.2f, hip * 0.5f + up};
    const P3 f{swing, side * 3.2f, up};
    fig.Limb(h, knee, 2.4f, overallDark);
    fig.Limb(knee, f, 2.3f, overallDark);
    fig.Limb(f, {f.f + 2.5f, f.l, f.u}, 2.0f, boots);
  };
  auto drawArm = [&](float side) {
    auto [s, h] = hand(side);
    fig.Limb(s, h, 2.0f, shirt);
    const Point p = fig.At(h);
    img.Disc(p.x, p.y, 2.2f, skin);
    // The tool belongs to the arm of side 1 and is drawn straight after it, so it shares that
    // arm's place in front of or behind the body.
    if (side > 0) drawTool();
  };
  bool torsoDrawn = false;
  for (const Part& part : parts) {
    // Parts with positive depth are already painted at this point, so the torso covers the far
    // limbs and is covered by the near ones.
    if (!torsoDrawn && part.depth <= 0.0f) {
      drawTorso();
      torsoDrawn = true;
    }
    if (part.kind == 0) drawLeg(part.side); else drawArm(part.side);
  }
  if (!torsoDrawn) drawTorso();
  // The head with its hard hat; a face when it looks towards us.
  const Point head = fig.At({0.5f, 0, shoulder + 6.5f});
  img.Disc(head.x, head.y, 5.6f, kOutline);
  img.Disc(head.x, head.y, 4.8f, skin);
  img.Fill([&](float x, float y) { return std::max(SdCircle(x, y, head.x, head.y - 1.2f, 5.6f), y - (head.y - 1.0f)); }, hat);
  const Point brim = fig.At({3.5f, 0, shoulder + 7.6f});
  img.Capsule({head.x - 5.5f, head.y - 1.0f}, {brim.x + (brim.x - head.x) * 0.6f, brim.y}, 1.1f, Hex(0xD0A010));
  if (!facingAway) {
    // The eyes slide by up to 2.2 pixels towards the side the worker looks at. At heading 270 they
    // are centred, and a headTurn of 0.8 moves them about 1.6 pixels to the right.
    const float look = std::cos(heading + pose.headTurn) * 2.2f;
    img.Disc(head.x + look - 1.8f, head.y + 1.3f, 0.85f, kOutline);
    img.Disc(head.x + look + 1.8f, head.y + 1.3f, 0.85f, kOutline);
  }
}

// The pose of frame i of an act with n frames (intro, loop, outro as the
// worker plays them).
Pose ActPose(Act act, int i, int n) {
  Pose p;
  // The phase stops one step short of 1, so the last frame leads into the first without showing
  // the same pose twice. The frame count must not be zero.
  const float t = static_cast<float>(i) / static_cast<float>(n);
  const float cycle = std::sin(t * kTau);
  // One swing of a tool over the loop: raised at the start, struck at the half.
  auto swing = [&](int intro, int loop) {
    // Raises the tool to 2.7 by the last intro frame, where the loop starts. With 5 intro frames
    // the angle goes from 0.78 at frame 0 to 2.7 at frame 4.
    if (i < intro) return 0.3f + 2.4f * (static_cast<float>(i + 1) / intro);  // raising
    // The frames left after the loop lower the tool to 0.5. In a 21-frame chop these are frames 17
    // to 20, starting at 2.15.
    if (i >= intro + loop) return 2.7f - 2.2f * (static_cast<float>(i - intro - loop + 1) / (n - intro - loop));
    const float u = static_cast<float>(i - intro) / loop;
    // Down to -0.5 in the first half and back up in the second. For the chop, frame 5 is at the
    // top, frame 11 is the strike, and frame 16 is nearly up again, ready for frame 5.
    return u < 0.5f ? 2.7f - 3.2f * Smooth(0.0f, 0.5f, u) : -0.5f + 3.2f * Smooth(0.5f, 1.0f, u);
  };
  switch (act) {
    case Act::Run:
      p.legSwing = cycle;
      // The body is highest as the legs pass each other and lowest at full stride, so it bounces
      // twice in one cycle.
      p.lift = std::fabs(std::cos(t * kTau)) * 1.5f;
      // Each arm swings forward while the leg on its own side goes back.
      p.armL = 0.6f + 0.7f * cycle;
      p.armR = 0.6f - 0.7f * cycle;
      break;
    case Act::Bag:
      p.legSwing = cycle * 0.7f;
      p.lift = std::fabs(std::cos(t * kTau)) * 0.8f;
      p.armL = p.armR = 2.6f;  // both hands up on the sack
      p.tool = Pose::Bag;
      break;
    case Act::Chop:
      p.tool = Pose::Axe;
      p.handsTogether = true;
      // The intro and loop lengths have to agree with the frame count given in WriteWorldArt: 5 +
      // 12 leaves 4 of the 21 frames for the outro.
      p.armL = p.armR = swing(5, 12);
      p.crouch = 0.15f;
      break;
    case Act::Pick:
      p.tool = Pose::Pick;
      p.handsTogether = true;
      p.armL = p.armR = swing(2, 12);
      p.crouch = 0.25f;
      break;
    case Act::Shovel:
      p.tool = Pose::Shovel;
      p.handsTogether = true;
      // The doubled phase fits two digging strokes into the animation. The crouch and the arms use
      // the same sine, so the body sinks as the shovel is pushed forward.
      p.crouch = 0.45f + 0.25f * std::sin(t * kTau * 2);
      p.armL = p.armR = 1.0f + 0.5f * std::sin(t * kTau * 2);
      break;
    case Act::Hammer:
      p.tool = Pose::Hammer;
      p.crouch = 0.6f;
      // Scaled to a smaller arc, from 2.16 down to -0.4. Only this arm strikes; the other stays
      // still in front of the body.
      p.armR = swing(2, 12) * 0.8f;
      p.armL = 1.1f;
      break;
    case Act::Gather:
      p.tool = Pose::Dynamite;
      p.crouch = 0.7f + 0.2f * cycle;
      p.armR = 1.2f + 0.4f * cycle;
      p.armL = 1.0f - 0.3f * cycle;
      break;
    case Act::Wait:
      p.lift = 0.5f * cycle;
      break;
    case Act::Wave:
      p.armR = 2.8f + 0.35f * std::sin(t * kTau * 2);
      p.spreadR = 0.4f;
      p.armL = 2.4f - 0.35f * std::sin(t * kTau * 2);
      p.spreadL = 0.4f;
      break;
    case Act::Scratch:
      p.armR = 2.9f;
      p.headTurn = 0.8f * cycle;
      break;
  }
  return p;
}

constexpr int kWorkerW = 40, kWorkerH = 52;
// The feet stand 4 pixels above the frame's bottom; the worker's rectangle
// is raised by 15 (cWorker::GetRect), so the anchor sits 19 above it.
constexpr float kAnchorX = kWorkerW / 2.0f, kAnchorY = 19.0f;

// Writes one sheet for one act. A directional act gets eight sprites, 45 degrees apart, with the
// angle added to the name; otherwise there is a single sprite facing the viewer under the plain
// name.
bool WorkerSheet(const std::string& name, Act act, int frames, float fps, bool directional,
                 const std::string& folder, const std::string& scripts) {
  Atlas atlas(name, 1024);
  const int headings = directional ? 8 : 1;
  for (int d = 0; d < headings; ++d) {
    const int degrees = directional ? d * 45 : 270;
    const float heading = degrees * kTau / 360.0f;
    const std::string sprite = directional ? name + std::to_string(degrees) : name;
    atlas.AddEx(sprite, kWorkerW, kWorkerH, frames, fps, kAnchorX, kAnchorY, [=](Image& img, int i) {
      DrawWorker(img, heading, ActPose(act, i, frames));
    });
  }
  return atlas.Write(folder, scripts);
}

}  // namespace

// Adds to the caller's atlas without writing it, so the caller must still do that and may put
// other sprites on the same sheet.
void AddPickupIcons(Atlas& icon00) {
  for (const char* what : {"food", "wood", "money", "gas", "dynamite", "bonus_run", "bonus_food", "bonus_wood",
                           "bonus_gold", "bonus_helicopter", "bonus_boat", "build0", "build1", "head", "finish"}) {
    const std::string name = what;
    if (name == "dynamite") {
      icon00.Add(name, 40, 40, 1, 1, 30.0f, [](Image& img, int i) {
        // Dynamite is laid out for 32 x 32, so it is painted on its own image and pasted 4 pixels
        // in, which centres it in the 40-pixel icon.
        Image stick(32, 32);
        Dynamite(stick, i);
        img.Paste(stick, 4, 4);
      });
      continue;
    }
    icon00.Add(name, 40, 40, 1, 1, 30.0f, [name](Image& img, int i) { PickupIcon(img, name, i); });
  }
  for (const char* diamond : {"diamond0", "diamond1", "diamond2"}) {
    const std::string name = diamond;
    // Six by two gives twelve frames: the sparkle crosses in the first six and the stone rests for
    // the other six.
    icon00.Add(name, 40, 40, 6, 2, 12.0f, [name](Image& img, int i) { PickupIcon(img, name, i); });
  }
}

// Each sheet is attempted even after an earlier one has failed, because &= evaluates its right
// side regardless. The result is true only if all of them were written.
bool WriteWorldArt(const std::string& folder, const std::string& scripts) {
  bool ok = true;
  Atlas road("road00", 512);
  // The frame number is passed straight to RoadTile as the kind, so the order of kRoadKinds is
  // also the order of the frames on the sheet.
  road.Add("base", 64, 64, kRoadFrames, 1, 30.0f, RoadTile);
  ok &= road.Write(folder, scripts);

  Atlas bar00("bar00", 1024);
  bar00.Add("tree00", 64, 84, 4, 1, 30.0f, Tree);
  bar00.Add("stone00", 56, 44, 4, 1, 30.0f, [](Image& img, int i) { Stone(img, i, 41u); });
  bar00.Add("stone_big00", 84, 64, 4, 1, 30.0f, [](Image& img, int i) { Stone(img, i, 43u); });
  bar00.Add("meteor00", 80, 64, 4, 1, 30.0f, Meteor);
  bar00.Add("road00_br", 64, 64, 4, 1, 30.0f, [](Image& img, int i) { BrokenRoad(img, i, false); });
  bar00.Add("road01_br", 64, 64, 4, 1, 30.0f, [](Image& img, int i) { BrokenRoad(img, i, true); });
  for (const char* kind : {"bridge_wood00", "bridge_wood01", "bridge_auto00", "bridge_auto01"}) {
    const std::string name = kind;
    // The look is read from the name: "auto" means steel, and a final 1 means the wide span. Thus
    // bridge_wood01 is wooden and wide. The suffix for the broken sprite is added later and does
    // not disturb the test.
    const bool steel = name.find("auto") != std::string::npos, wide = name.back() == '1';
    bar00.Add(name, 64, 100, 1, 1, 30.0f, [=](Image& img, int) { Bridge(img, steel, false, wide); });
    bar00.Add(name + "_br", 64, 100, 1, 1, 30.0f, [=](Image& img, int) { Bridge(img, steel, true, wide); });
  }
  // The new roads are extended sprites standing on their lower edge.
  bar00.AddEx("new_road00_br", 64, 96, 4, 30.0f, 32.0f, 32.0f, [](Image& img, int i) {
    // BrokenRoad uses coordinates for a 64-pixel tile, so it is painted apart and pasted 32 pixels
    // down, which leaves the upper part of the taller frame for the post.
    Image tile(64, 64);
    BrokenRoad(tile, i, false);
    img.Paste(tile, 0, 32);
    img.RoundRect(26, 4, 38, 34, 2, Hex(0xE8742A));  // a warning post
    img.RoundRect(26, 10, 38, 15, 0, Hex(0xF4F4F4));
  });
  bar00.AddEx("new_road01_br", 64, 64, 4, 30.0f, 32.0f, 32.0f, [](Image& img, int i) { BrokenRoad(img, i, true); });
  ok &= bar00.Write(folder, scripts);

  Atlas bar01("bar01", 256);
  bar01.Add("avalanche00", 144, 104, 1, 1, 30.0f, Avalanche);
  ok &= bar01.Write(folder, scripts);

  Atlas dynamite("dynamite", 64);
  dynamite.Add("icon00", 32, 32, 1, 1, 30.0f, Dynamite);
  ok &= dynamite.Write(folder, scripts);

  Atlas bonus("bonus", 512);
  bonus.Add("base", 64, 64, 8, 1, 12.0f, BonusGlow);
  ok &= bonus.Write(folder, scripts);

  Atlas highlight("highlight", 256);
  highlight.Add("highlight", 96, 48, 2, 1, 4.0f, Highlight);
  highlight.Add("highlight_rc", 128, 128, 2, 1, 1.0f, PaintTrophyHighlight);
  ok &= highlight.Write(folder, scripts);

  // The workers: frames, rate (a work loop of 12 frames lasts one stroke).
  ok &= WorkerSheet("worker010_wait270", Act::Wait, 12, 10.0f, false, folder, scripts);
  ok &= WorkerSheet("worker010_wait270a", Act::Wave, 12, 10.0f, false, folder, scripts);
  ok &= WorkerSheet("worker010_wait270b", Act::Scratch, 12, 8.0f, false, folder, scripts);
  ok &= WorkerSheet("worker020_run", Act::Run, 8, 14.0f, true, folder, scripts);
  ok &= WorkerSheet("worker030_bag", Act::Bag, 8, 11.0f, true, folder, scripts);
  ok &= WorkerSheet("worker040_wood", Act::Chop, 21, 23.0f, true, folder, scripts);
  // Seventeen frames are 2 of intro, 12 of loop and 3 of outro, matching swing(2, 12) in ActPose;
  // the hammer uses the same split.
  ok &= WorkerSheet("worker050_pick", Act::Pick, 17, 23.0f, true, folder, scripts);
  ok &= WorkerSheet("worker060_gather", Act::Gather, 16, 8.0f, true, folder, scripts);
  ok &= WorkerSheet("worker070_srepair", Act::Shovel, 21, 23.0f, true, folder, scripts);
  ok &= WorkerSheet("worker080_repair", Act::Hammer, 17, 24.0f, true, folder, scripts);
  return ok;
}

}  // namespace artgen
