#include "game/screen_makers.h"

#include "engine/core/log.h"
#include "game/stand_ins.h"

namespace {

MapScreenMaker gMapScreenMaker = nullptr;
WindowFunctionMaker gMapWFMaker = nullptr;
AchieveScreenMaker gAchieveScreenMaker = nullptr;
WindowFunctionMaker gAchieveWFMaker = nullptr;

template <typename Maker>
auto MakeOrLog(Maker maker, const char16_t* sender) -> decltype(maker()) {
  if (maker == nullptr) {
    zel::Log(zel::LogError, sender, u"no screens layer connected: the game runs without this screen");
    return nullptr;
  }
  return maker();
}

std::unique_ptr<zel::cWindowFunction> MakeWFOrDefault(WindowFunctionMaker maker, const char16_t* sender) {
  std::unique_ptr<zel::cWindowFunction> function = MakeOrLog(maker, sender);
  // A connected maker that returns null ends here too, then without a log line.
  if (!function) function = std::make_unique<cStandInWF>();
  return function;
}

}  // namespace

void SetMapScreenMaker(MapScreenMaker maker) { gMapScreenMaker = maker; }
void SetMapWFMaker(WindowFunctionMaker maker) { gMapWFMaker = maker; }
void SetAchieveScreenMaker(AchieveScreenMaker maker) { gAchieveScreenMaker = maker; }
void SetAchieveWFMaker(WindowFunctionMaker maker) { gAchieveWFMaker = maker; }

cMapScreen* CreateMapScreen() { return MakeOrLog(gMapScreenMaker, u"CreateMapScreen"); }
cAchieveScreen* CreateAchieveScreen() { return MakeOrLog(gAchieveScreenMaker, u"CreateAchieveScreen"); }

std::unique_ptr<zel::cWindowFunction> CreateMapWF() { return MakeWFOrDefault(gMapWFMaker, u"CreateMapWF"); }
std::unique_ptr<zel::cWindowFunction> CreateAchieveWF() {
  return MakeWFOrDefault(gAchieveWFMaker, u"CreateAchieveWF");
}
