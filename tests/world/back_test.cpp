// The level background: pinned to the screen's centre, both bands loaded
// under the shared texture names, a missing picture logged and not replaced
// by the level before's.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/files/image.h"
#include "engine/render/batch.h"
#include "engine/render/texture.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "tests/support/recording_log.h"
#include "world/back.h"
#include "world/base_widget.h"

using testing_services::FakeServices;
using testing_world::FakeObjectHost;

namespace {

// Builds the texture from a 4 by 4 image in memory, so no picture file is needed.
std::shared_ptr<zel::cTexture> MakeTexture(const zel::cString& name) {
  zel::cImage image(1, zel::ImageRgba8, 4, 4);
  return std::make_shared<zel::cTexture>(name, image);
}

// Hands out a texture for every path it was given, null for the others, and
// counts the loads.
class BackHost : public FakeObjectHost {
 public:
  std::shared_ptr<zel::cTexture> LoadTextureAs(const zel::cString& path,
                                               const zel::cString& name) override {
    // Noted before the lookup, so failed loads count as well.
    loads.push_back(path);
    for (const zel::cString& p : present) {
      // The whole path has to match, including the unexpanded {StaticPath} prefix.
      if (p == path) return MakeTexture(name);
    }
    return nullptr;
  }
  std::vector<zel::cString> present;
  std::vector<zel::cString> loads;
};

// The background's own warnings (a texture made without a device warns too).
std::vector<testing_log::LogEntry> BackWarnings(const testing_log::RecordingLog& log) {
  std::vector<testing_log::LogEntry> mine;
  for (const auto& entry : log.WithTag(zel::LogWarning)) {
    // The tag alone is not enough, so the sender picks out the lines that come from the
    // background.
    if (entry.sender == u"cBack::Setup") mine.push_back(entry);
  }
  return mine;
}

class BackTest : public ::testing::Test {
 protected:
  // Empties the container while the host and services still exist.
  ~BackTest() override { container.Clear(); }
  cBack* MakeBack() { return static_cast<cBack*>(container.CreateObject(kTypeBack)); }

  FakeServices services;
  BackHost host;
  // Declared after the host it points to, so it is destroyed before it.
  cBaseWidget container{u"level", &host};
};

TEST_F(BackTest, TheBackgroundStaysAtTheScreensCentre) {
  cBack* back = MakeBack();
  EXPECT_EQ(back->GetPosition(), vec2(512.0f, 384.0f)) << "from construction";
  back->Move(vec2(30.0f, -40.0f));
  EXPECT_EQ(back->GetPosition(), vec2(512.0f, 384.0f));
  back->SetPosition(vec2(10.0f, 10.0f));
  EXPECT_EQ(back->GetPosition(), vec2(512.0f, 384.0f));
  // A 1024 by 768 rectangle centred on (512, 384) starts at 512 - 512 = 0 and 384 - 384 = 0.
  const rect r = back->GetRect();
  EXPECT_EQ(r.x, 0.0f);
  EXPECT_EQ(r.y, 0.0f);
  EXPECT_EQ(r.w, 1024.0f);
  EXPECT_EQ(r.h, 768.0f);
}

TEST_F(BackTest, BothBandsLoadUnderTheSharedNamesAndFillTheScreen) {
  // Setup gets the bare name "back903" and asks for it with the suffixes _t and _b; both must be
  // listed here to load.
  host.present = {u"{StaticPath}/texture/back/back903_t", u"{StaticPath}/texture/back/back903_b"};
  cBack* back = MakeBack();
  back->Setup(u"back903");
  ASSERT_TRUE(back->GetTop());
  ASSERT_TRUE(back->GetBottom());
  EXPECT_EQ(back->GetTop()->GetName(), zel::cString(u"back_t"));
  EXPECT_EQ(back->GetBottom()->GetName(), zel::cString(u"back_b"));
  EXPECT_EQ(back->GetTop()->GetAddressMode(), zel::AddressClamp) << "no seam at the edges";

  back->Setup(u"back903");
  // The two loads are those of the first Setup; a reload would have made it four.
  EXPECT_EQ(host.loads.size(), 2u) << "its own name again loads nothing";

  host.batch->Clear();
  back->Draw();
  // Two bands of six vertices each: 0 to 5 belong to the first one drawn and 6 to 11 to the
  // second.
  ASSERT_EQ(host.batch->GetVertexCount(), 12);
  const zel::Vertex2D* v = host.batch->GetVertices();
  // The lower band from 0 to 256, the upper one from 256 to 768.
  EXPECT_EQ(v[0].y, 0.0f);
  EXPECT_EQ(v[2].y, 256.0f);
  EXPECT_EQ(v[6].y, 256.0f);
  EXPECT_EQ(v[8].y, 768.0f);
  EXPECT_EQ(v[1].x, 1024.0f);
  // The lower band is drawn first, so it owns segment 0 and the vertices from v[0].
  EXPECT_EQ(host.batch->GetSegment(0).texture, back->GetBottom());
  EXPECT_EQ(host.batch->GetSegment(1).texture, back->GetTop());
}

TEST_F(BackTest, AMissingPictureIsLoggedAndThePreviousLevelsIsNotShown) {
  // Only new_t is left out, so the second Setup fails for one band and succeeds for the other.
  host.present = {u"{StaticPath}/texture/back/old_t", u"{StaticPath}/texture/back/old_b",
                  u"{StaticPath}/texture/back/new_b"};
  cBack* back = MakeBack();
  back->Setup(u"old");
  ASSERT_TRUE(back->GetTop());
  // Starts after the first Setup, so whatever it holds comes from the second.
  testing_log::RecordingLog log;
  back->Setup(u"new");
  const auto warnings = BackWarnings(log);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].text.find(u"texture/back/new_t"), std::u16string::npos);
  // The upper band held old_t until now; a failed load has to empty it.
  EXPECT_FALSE(back->GetTop()) << "the old level's picture is not kept in its place";
  ASSERT_TRUE(back->GetBottom());
  host.batch->Clear();
  back->Draw();
  // One band makes six vertices, against twelve when both are loaded.
  EXPECT_EQ(host.batch->GetVertexCount(), 6) << "only the band that loaded";
}

TEST_F(BackTest, TheRealLoaderLogsAFileThatIsNotInTheDataFolder) {
  // Uses the base host and not BackHost, so the loader override above plays no part and no list of
  // present files applies.
  FakeObjectHost plain;
  cBaseWidget level(u"level", &plain);
  auto* back = static_cast<cBack*>(level.CreateObject(kTypeBack));
  testing_log::RecordingLog log;
  back->Setup(u"no_such_background");
  // Both bands are tried: a failure of one does not stop the other from being loaded and logged.
  EXPECT_EQ(BackWarnings(log).size(), 2u) << "one line per band";
  EXPECT_FALSE(back->GetTop());
  EXPECT_FALSE(back->GetBottom());
  // This level is local and not the fixture's container, so the test empties it itself while its
  // host is still alive.
  level.Clear();
}

}  // namespace
