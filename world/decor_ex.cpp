#include "world/decor_ex.h"

#include "world/random.h"

void cDecorEx::Setup(const zel::cString& name) {
  (void)name;
  // The base's Setup would store the name; only the own place is freed.
  ReleaseOwnPlace();
  for (const char16_t* alias : {u"idle", u"action0", u"action1"}) AddAnimation(alias, u"fish00", alias);
  PlayAnimation(u"idle", kFrameOnce, true);
}

void cDecorEx::Update() {
  cObject::Update();
  if (!IsAnimationStopped()) return;
  if (RandomRange(0, 100) > kActionDraw) {
    PlayAnimation(u"action0", kFrameOnce, true);
  } else if (RandomRange(0, 100) > kActionDraw) {
    PlayAnimation(u"action1", kFrameOnce, true);
  } else {
    PlayAnimation(u"idle", kFrameOnce, true);
  }
}
