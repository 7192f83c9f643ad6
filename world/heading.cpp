/*
 * Turns a direction into a sector number and joins that sector's angle to a base name, giving the
 * alias of a directional animation. Both alias functions go through HeadingFrame, which keeps the
 * index inside their tables.
 */
#include "world/heading.h"

#include "engine/math/frame_counter.h"
#include "game/services.h"
#include "world/object.h"
#include "world/object_host.h"

namespace {

constexpr const char16_t* kEight[8] = {u"0",   u"45",  u"90",  u"135",
                                       u"180", u"225", u"270", u"315"};
constexpr const char16_t* kFour[4] = {u"_0", u"_90", u"_180", u"_270"};

}  // namespace

// The second modulo takes care of negative sectors: -1 % 8 stays -1, plus 8 is 7, which picks
// "315".
zel::cString HeadingAngle8(int32_t sector) { return kEight[((sector % 8) + 8) % 8]; }

int32_t HeadingFrame(cObjectHost& host, vec2 direction, int32_t count) {
  if (count <= 0) return 0;
  cGameServices* services = host.Services();
  if (services == nullptr) return 0;
  const int32_t sector = services->GetDirectionIndex(direction, count) % count;
  return sector < 0 ? sector + count : sector;
}

zel::cString DirectionalAlias8(cObjectHost& host, const zel::cString& base, vec2 direction) {
  return base + HeadingAngle8(HeadingFrame(host, direction, 8));
}

zel::cString DirectionalAlias4(cObjectHost& host, const zel::cString& base, vec2 direction) {
  return base + kFour[HeadingFrame(host, direction, 4)];
}

void PlayDirectional(cObject& object, zel::cString* last, const zel::cString& alias) {
  if (alias == *last) return;
  object.PlayAnimation(alias, kFrameLoop, false);
  *last = alias;
}
