// The level's base in the level tests: the base's class is not in this
// build's factory yet, so these levels make a plain object of the base's
// type (its record in the level files is the plain object record).
#pragma once

#include "level/level_widget.h"
#include "world/object.h"

namespace leveltest {

class PlainBase : public cObject {
 public:
  explicit PlainBase(cBaseWidget* owner) : cObject(owner) {}
  uint32_t GetType() const override { return kTypeBase; }
};

// A level screen whose new levels and loaded records get a plain base.
class LevelWithBase : public cLevelWidget {
 public:
  cObject* CreateObject(uint32_t type) override {
    if (type != kTypeBase) return cLevelWidget::CreateObject(type);
    auto* base = new PlainBase(this);
    AdoptObject(base);
    return base;
  }
};

}  // namespace leveltest
