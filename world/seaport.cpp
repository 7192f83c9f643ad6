/*
 * Fills in the shared building site with this site's sprites, price and time.
 */
#include "world/seaport.h"

void cSeaport::Setup(const zel::cString& name) {
  cObject::Setup(name);
  SetKind(u"build00", u"seaport00_br", u"seaport00", {50, 0, 0, 0}, {}, kWorkTime);
  PlayAnimation(u"broken", kFrameLoop, true);
}
