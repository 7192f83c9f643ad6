// Headings of moving world objects: which picture of a sprite shows a
// direction, and the directional animation names of walkers ("run" + "45").
//
// Every index handed out here is below its count: a sprite without frames
// gives frame 0, and a direction that is no number (a zero or NaN vector)
// gives the first sector, so a heading never indexes past a sprite.
#pragma once

#include <cstdint>

#include "engine/math/string.h"
#include "engine/math/vec.h"

class cObject;
class cObjectHost;

// The sector of direction among count sectors (sector 0 centred on +x,
// counting counter-clockwise), taken modulo count; 0 when count is 0 or
// below, or without services.
int32_t HeadingFrame(cObjectHost& host, vec2 direction, int32_t count);

// "0", "45", ... "315": the angle of sector (0..7, taken modulo 8) in the
// names of eight-direction animations and sprites.
zel::cString HeadingAngle8(int32_t sector);
// base + "0", "45", ... "315": the eight-direction animation alias.
zel::cString DirectionalAlias8(cObjectHost& host, const zel::cString& base, vec2 direction);
// base + "_0", "_90", "_180", "_270": the four-direction animation alias.
zel::cString DirectionalAlias4(cObjectHost& host, const zel::cString& base, vec2 direction);

// Plays alias in loop mode without restart when it differs from *last, and
// remembers it; the same alias again changes nothing.
void PlayDirectional(cObject& object, zel::cString* last, const zel::cString& alias);
