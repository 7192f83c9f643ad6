/*
 * Sets up a building site that starts with its broken look.
 */
#include "world/heliport.h"

void cHeliport::Setup(const zel::cString& name) {
  cObject::Setup(name);
  SetKind(u"heliport", u"broken", u"life", {50, 0, 0, 0}, {}, kWorkTime);
  PlayAnimation(u"broken", kFrameLoop, true);
}
