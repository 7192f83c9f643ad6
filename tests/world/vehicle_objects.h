// What the boat, helicopter and medic tests share: a stand-in for the ports
// and the hospital (buildings of their own issue; only the type bit
// matters to the vehicles), a game services fake with every sprite of the
// vehicles, and a container to step them in.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/curve.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "test_objects.h"

namespace testing_world {

// An object of any type bit that does nothing: a seaport, a heliport, a
// hospital or the base, as far as the vehicles can tell.
class StandIn : public cObject {
 public:
  StandIn(cBaseWidget* owner, uint32_t type, rect area)
      : cObject(owner), type_(type), area_(area) {
    SetStateField(kStateActive);
    SetPosition(area.x + area.w * 0.5f, area.y + area.h * 0.5f);
  }
  uint32_t GetType() const override { return type_; }
  rect GetRect() override { return area_; }

 private:
  uint32_t type_;
  rect area_;
};

// Events of that code, in order.
inline std::vector<PostedEvent> EventsOf(const FakeObjectHost& host, LevelEvent code) {
  std::vector<PostedEvent> out;
  for (const PostedEvent& e : host.events) {
    if (e.code == code) out.push_back(e);
  }
  return out;
}

// A path through the points, one path unit apart.
inline curve_NURBS<vec2> PathThrough(std::initializer_list<vec2> points) {
  curve_NURBS<vec2> path;
  float t = 0.0f;
  for (vec2 p : points) path.AddPoint(p, t++);
  return path;
}

class VehicleTest : public ::testing::Test {
 protected:
  VehicleTest() {
    services.seed = 4242;
    services.AddSprite(u"boat", u"base", 8, 64.0f, 40.0f);
    services.AddSprite(u"helicopter", u"base", 8, 96.0f, 48.0f);
    services.AddSprite(u"helicopter", u"screw", 4, 96.0f, 24.0f, 20.0f);
    services.AddSprite(u"helicopter", u"shadow", 1, 80.0f, 32.0f);
    services.AddSprite(u"screw", u"run", 4, 96.0f, 24.0f, 30.0f);
    services.AddSprite(u"fish00", u"idle", 6, 48.0f, 32.0f, 10.0f);
    services.AddSprite(u"fish00", u"action0", 6, 48.0f, 32.0f, 10.0f);
    services.AddSprite(u"fish00", u"action1", 6, 48.0f, 32.0f, 10.0f);
    services.AddSprite(u"decor00", u"boat_wood", 1, 48.0f, 24.0f);
    services.AddSprite(u"decor00", u"fire_tree", 4, 64.0f, 80.0f);
    services.AddSprite(u"decor00", u"done_tree", 1, 64.0f, 80.0f);
    for (const char16_t* name : {u"man010_idle", u"man011_alert", u"man020_idle", u"man021_alert",
                                 u"man012_idle", u"man022_idle", u"worker_idle_270",
                                 u"man_idle_270", u"man_alert_270", u"woman_idle_270",
                                 u"woman_alert_270", u"medic_wait270", u"medic_alert1_270",
                                 u"medic_alert2_270"}) {
      services.AddSpriteEx(name, 6, 32.0f, 48.0f, 10.0f);
    }
    for (const char16_t* angle : {u"0", u"45", u"90", u"135", u"180", u"225", u"270", u"315"}) {
      for (const char16_t* base : {u"medic_run", u"worker020_run", u"man013_m", u"man014_m",
                                   u"man023_w", u"man024_w"}) {
        services.AddSpriteEx(zel::cString(base) + angle, 8, 32.0f, 48.0f, 15.0f);
      }
    }
    for (const char16_t* angle : {u"_0", u"_90", u"_180", u"_270"}) {
      services.AddSpriteEx(zel::cString(u"medic_work1") + angle, 8, 40.0f, 48.0f, 15.0f);
      services.AddSpriteEx(zel::cString(u"medic_work2") + angle, 8, 40.0f, 48.0f, 15.0f);
    }
  }
  ~VehicleTest() override { container.Clear(); }

  // An object of the factory, placed, then set up under the name.
  template <class T>
  T* Make(uint32_t type, const zel::cString& name, vec2 at) {
    auto* object = static_cast<T*>(container.CreateObject(type));
    object->SetPosition(at);
    object->Setup(name);
    return object;
  }
  StandIn* Port(uint32_t type, vec2 at) {
    auto* port = new StandIn(&container, type, rect{at.x - 40.0f, at.y - 30.0f, 80.0f, 60.0f});
    container.Adopt(port);
    return port;
  }
  void Steps(int32_t n) { RunSteps(container, n); }
  // Steps until done() holds, at most limit steps; the steps taken, or -1.
  template <class F>
  int32_t StepUntil(F done, int32_t limit = 2000) {
    for (int32_t i = 1; i <= limit; ++i) {
      Steps(1);
      if (done()) return i;
    }
    return -1;
  }

  testing_services::FakeServices services;
  FakeObjectHost host;
  TestContainer container{u"vehicles", &host};
};

}  // namespace testing_world
