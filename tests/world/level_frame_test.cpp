// What a player sees of level 903's scenery: a screen of the real start-up
// and main loop that loads the generated level file into a container and
// draws its objects layer by layer in the generated art: the background,
// the house site under construction, the burger stand placed complete and
// the trees, flowers and rocks; written as a PNG under <build>/frames/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/loading.h"
#include "engine/core/game.h"
#include "engine/render/render.h"
#include "gui/widget.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "tests/support/files_temp_folder.h"
#include "tests/support/harness.h"
#include "tests/support/recording_log.h"
#include "world/base_widget.h"
#include "world/build.h"
#include "world/object.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

// Objects draw into the game's own batch.
class ScreenHost : public testing_world::FakeObjectHost {
 public:
  zel::cBatch* Batch() override { return cGame::Get()->GetBatch(); }
};

// The screen is the container, as the level screen is.
class LevelScreen : public cBaseWidget {
 public:
  explicit LevelScreen(cObjectHost* host) : cBaseWidget(u"level903", host) {
    const std::vector<uint8_t> bytes =
        testfiles::ReadOsFile(std::string(MOLVANE_BUILD_DIR) + "/data/level/level001.lvl");
    zel::cByteStream in;
    in.Assign(bytes.data(), bytes.size());
    LoadObjects(in, ObjectFileKind::kLevel, u"cLevel::LoadLevel");
    ObjectList all;
    Collect(all, kAllObjectTypes, -1);
    for (cObject* o : all) {
      if (!o->IsType(kTypeBuild)) continue;
      auto* b = static_cast<cBuild*>(o);
      // As the level's compile step does for a building placed complete.
      b->SetReady(b->HasFlag(kFlagReady));
      b->SetReachable(1);
      if (!b->IsReady()) site = b;
    }
  }
  ~LevelScreen() override { Clear(); }

  void FixedUpdate() override {
    ++steps_;
    // Two seconds of a worker at the house site.
    if (site != nullptr && steps_ > 2 && steps_ <= 62) site->DoWork(cObject::kStep);
    ObjectList all;
    Collect(all, kAllObjectTypes, -1);
    for (cObject* o : all) o->Update();
  }

  void Draw() override {
    cRender* r = GetRender();
    r->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    r->Clear();
    r->Begin2D(1024.0f, 768.0f, true);
    r->SetBlendMode(zel::BlendModeAlpha, 0.0f);
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
      ObjectList list;
      Collect(list, kAllObjectTypes, layer);
      for (cObject* o : list) o->Draw();
    }
    zel::cBatch& batch = *cGame::Get()->GetBatch();
    r->FlushBatch(batch);
    batch.Clear();
    r->End2D();
  }

  cBuild* site = nullptr;

 private:
  int32_t steps_ = 0;
};

// The mean colour of a box of the frame (rows from the top).
struct Mean {
  float r = 0, g = 0, b = 0;
};
Mean MeanOf(const Frame& f, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
  Mean m;
  float n = 0;
  for (uint32_t y = y0; y <= y1; ++y) {
    for (uint32_t x = x0; x <= x1; ++x) {
      const uint32_t c = f.Pixel(x, y);
      m.r += static_cast<float>((c >> 16) & 255);
      m.g += static_cast<float>((c >> 8) & 255);
      m.b += static_cast<float>(c & 255);
      ++n;
    }
  }
  m.r /= n;
  m.g /= n;
  m.b /= n;
  return m;
}

TEST(LevelFrames, Level903ShowsItsBackgroundBuildingsAndDressing) {
  Harness h("level903_scenery");
  testing_services::FakeServices services;
  ScreenHost host;
  LevelScreen* screen = nullptr;
  h.SetStart([&](cGame& game) {
    RegisterEngineScriptFunctions();  // the atlas functions the companions call
    for (const char16_t* name : {u"build00", u"decor00", u"icon00"}) {
      ASSERT_EQ(LoadTexture(zel::cString(u"{StaticPath}/texture/game/") + name), 0);
    }
    screen = new LevelScreen(&host);
    game.SetFocus(u"level903");
  });
  testing_log::RecordingLog log;
  ASSERT_EQ(h.Run(90), 0);
  for (const auto& w : log.WithTag(zel::LogWarning)) {
    EXPECT_NE(w.sender, u"cBack::Setup") << zel::cString(w.text.c_str()).Utf8String();
  }
  ASSERT_NE(screen, nullptr);
  // The road's and the workers' sheets are not loaded here (frame_dump_test.cpp
  // shows them): only the scenery's sprites must all be found.
  for (const auto& [texture, area] : services.misses) {
    const bool scenery = texture == zel::cString(u"build00") || texture == zel::cString(u"decor00") ||
                         texture == zel::cString(u"icon00");
    EXPECT_FALSE(scenery) << "missing sprite " << texture.Utf8String() << " / " << area.Utf8String();
  }
  ASSERT_FALSE(h.WritePng(h.LastFrame()).empty());
  const Frame& f = h.Last();
  ASSERT_EQ(f.width, 1024u);
  ASSERT_EQ(f.height, 768u);
  // The meadow above the road is green, the road painted into the
  // background earth-brown, the lake at the bottom blue.
  const Mean meadow = MeanOf(f, 200, 400, 260, 425);
  EXPECT_GT(meadow.g, meadow.r + 20);
  EXPECT_GT(meadow.g, meadow.b + 40);
  const Mean road = MeanOf(f, 560, 458, 620, 478);
  EXPECT_GT(road.r, road.g + 15);
  EXPECT_GT(road.g, road.b + 15);
  const Mean lake = MeanOf(f, 100, 700, 900, 760);
  EXPECT_GT(lake.b, lake.r + 40);
  // The burger stand's red and white awning stands out from the grass.
  const Mean stand = MeanOf(f, 610, 338, 670, 368);
  EXPECT_GT(stand.r, meadow.r + 30);
}

}  // namespace
