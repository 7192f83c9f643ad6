// The application's services: sprite lookup, the drawing services, the
// pointer, direction sectors, the sound table and the start locale.
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>

#include "engine/app/texture_info.h"
#include "engine/files/data_manager.h"
#include "engine/render/batch.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/sound/music.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_manager.h"
#include "tests/game/tolvar_fixture.h"
#include "tests/support/audio_sink.h"

namespace gametest {
namespace {

// Texture descriptions and textures live in stores reached through free functions, not in the
// fixture, so they would leak from one test into the next. TearDown empties them while the
// application and the engine core still exist, and only then lets the base class free those.
class ServicesTest : public TolvarTest {
 protected:
  void TearDown() override {
    ClearTextureInfos();
    zel::GetTextureRegistry().Clear();
    TolvarTest::TearDown();
  }
  // Makes a texture of the given pixel size and registers it under its name. Most callers drop the
  // returned pointer and rely on later lookups by name still finding the texture.
  static std::shared_ptr<zel::cTexture> Texture(const char16_t* name, uint32_t w, uint32_t h) {
    zel::cImage image(1, zel::ImageRgba8, w, h);
    return zel::CreateTexture(name, image);
  }
};

// --- sprite lookup -------------------------------------------------------------------

TEST_F(ServicesTest, ASpriteIsFoundOnlyByItsTextureDescriptionAndExactAreaName) {
  Texture(u"units", 256, 128);
  Texture(u"bare", 64, 64);
  std::shared_ptr<cTextureInfo> units = MakeTextureInfo(u"units");
  units->AddGridNode(u"walk", rect{0.0f, 0.0f, 0.5f, 0.25f}, 2, 1, 12.0f);
  units->AddGridNode(u"zero", rect{0.0f, 0.5f, 0.5f, 0.5f}, 1, 1, 30.0f);
  // Emptied by hand to get an area that exists by name but has nothing to show.
  units->FindNodePtr(u"zero")->frames.clear();
  MakeTextureInfo(u"ghost")->AddGridNode(u"walk", rect{0.0f, 0.0f, 1.0f, 1.0f}, 1, 1, 30.0f);

  struct Case {
    const char16_t* texture;
    const char16_t* area;
    bool found;
    int warnings;
  };
  const std::vector<Case> cases = {
      {u"", u"", false, 0},          // nothing asked, nothing said
      {u"units", u"walk", true, 0},
      {u"units", u"Walk", false, 1},  // case counts
      {u"units", u"run", false, 1},
      {u"units", u"", false, 1},      // the empty area is a name like any other
      {u"units", u"zero", false, 1},  // an area without frames
      {u"bare", u"walk", false, 1},   // a texture without description
      {u"ghost", u"walk", false, 1},  // a description without texture
      {u"missing", u"walk", false, 1},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that the warnings counted below belong to this lookup alone.
    log_->Clear();
    SpriteInfo s = app_->GetSpriteInfo(c.texture, c.area);
    const std::string label = zel::cString(c.texture).Utf8String() + "/" +
                              zel::cString(c.area).Utf8String();
    EXPECT_EQ(s.texture != nullptr, c.found) << label;
    EXPECT_EQ(Warnings().size(), static_cast<size_t>(c.warnings)) << label;
    if (c.warnings == 1) {
      EXPECT_EQ(Warnings()[0], "Sprite in texture " + zel::cString(c.texture).Utf8String() +
                                   " with area " + zel::cString(c.area).Utf8String() +
                                   " not found");
    }
  }
  // Sizes come from frame 0 in texture pixels; the frames are the area's.
  SpriteInfo walk = app_->GetSpriteInfo(u"units", u"walk");
  // The area covers half of 256 by a quarter of 128 pixels, which is 128 x 32. Split into two
  // columns, each frame is 64 x 32.
  EXPECT_EQ(walk.count, 2);
  EXPECT_EQ(walk.width, 64.0f);
  EXPECT_EQ(walk.height, 32.0f);
  EXPECT_EQ(walk.fps, 12.0f);
  // The pointers are equal, so a SpriteInfo borrows the frame array of its area and does not copy
  // it. It must not be used after that array is changed or the description is cleared.
  EXPECT_EQ(walk.frames, units->FindNodePtr(u"walk")->frames.data());

  EXPECT_EQ(app_->GetNodeCount(u"units"), 2);
  EXPECT_EQ(app_->GetNodeName(u"units", 1), zel::cString(u"zero"));
  // A texture without a description counts as having no areas, and asking for a name by index then
  // gives an empty string.
  EXPECT_EQ(app_->GetNodeCount(u"bare"), 0);
  EXPECT_EQ(app_->GetNodeName(u"bare", 0), zel::cString());
}

TEST_F(ServicesTest, AnExtendedSpriteIsFoundByNameOrWarnsOnce) {
  Texture(u"fx", 64, 64);
  std::shared_ptr<cTextureInfoEx> spark = MakeTextureInfoEx(u"spark");
  // Only frame 0 gets a size. The sprite must take its width and height from there, while the
  // count still includes the second frame.
  std::vector<TextureInfoExFrame> frames(2);
  frames[0].w = 20.0f;
  frames[0].h = 10.0f;
  SetTextureInfoExFrames(spark.get(), u"fx", frames, 24.0f);
  log_->Clear();  // the texture has no device here

  SpriteInfo s = app_->GetSpriteInfoEx(u"spark");
  EXPECT_NE(s.texture, nullptr);
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.width, 20.0f);
  EXPECT_EQ(s.height, 10.0f);
  EXPECT_NE(s.offsets, nullptr);
  EXPECT_TRUE(Warnings().empty());

  // An empty name means that no sprite is wanted and stays silent; a name that is merely unknown
  // is worth one warning.
  EXPECT_EQ(app_->GetSpriteInfoEx(u"").texture, nullptr);
  EXPECT_TRUE(Warnings().empty());
  EXPECT_EQ(app_->GetSpriteInfoEx(u"smoke").texture, nullptr);
  EXPECT_EQ(Warnings(), std::vector<std::string>{"SpriteEx with area smoke not found"});
}

// --- drawing services ------------------------------------------------------------------

TEST(SideBars, EachBarFillsHalfTheWidthBesideTheFourThirdsPicture) {
  struct Case {
    int32_t width;
    int32_t height;
    float bar;
  };
  // The bar is half of what the width exceeds a 4:3 picture by: 720 lines need 960 columns, and
  // (1280 - 960) / 2 = 160. The picture width is a whole number: 1024 lines give 1365, not
  // 1365.33, hence (1280 - 1365) / 2 = -42.5. A screen narrower than 4:3 thus gives a negative
  // bar.
  for (const Case& c : std::vector<Case>{{1024, 768, 0.0f},
                                         {800, 600, 0.0f},
                                         {1280, 720, 160.0f},
                                         {1920, 1080, 240.0f},
                                         {1280, 1024, -42.5f}}) {
    EXPECT_EQ(cTolvar::SideBarWidth(c.width, c.height), c.bar) << c.width << "x" << c.height;
  }
}

TEST(SideBars, TheRightBarIsTheLeftOneMirrored) {
  zel::cBatch batch;
  cTolvar::AddSideBarQuads(batch, nullptr, 1280, 720);
  // Two quads of six vertices each: 0 to 5 are the left bar and 6 to 11 the right one. The
  // assertion must stop the test here, because the lines below index into the array.
  ASSERT_EQ(batch.GetVertexCount(), 12);
  const zel::Vertex2D* v = batch.GetVertices();
  // Left bar: (0, 0) to (160, 720), u from 0 to 1.
  EXPECT_EQ(v[0].x, 0.0f);
  EXPECT_EQ(v[1].x, 160.0f);
  EXPECT_EQ(v[5].y, 720.0f);
  EXPECT_EQ(v[0].u, 0.0f);
  EXPECT_EQ(v[1].u, 1.0f);
  // Right bar: from 1120 to 1280, u from 1 back to 0.
  EXPECT_EQ(v[6].x, 1120.0f);
  EXPECT_EQ(v[7].x, 1280.0f);
  EXPECT_EQ(v[6].u, 1.0f);
  EXPECT_EQ(v[7].u, 0.0f);
  EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
}

TEST_F(ServicesTest, TheProgressBarIsCutToItsFractionOverItsBackground) {
  Texture(u"icon00", 128, 32);
  // Two rows: frame 0 (the bar) on top, frame 1 (its background) below.
  MakeTextureInfo(u"icon00")->AddGridNode(u"progress", rect{0.0f, 0.0f, 1.0f, 1.0f}, 1, 2, 1.0f);
  // The shared sprites are looked up by name at this call, so the texture and its description have
  // to exist before it.
  app_->LoadSharedSprites();
  const SpriteInfo& sprite = app_->GetProgressBarSprite();
  ASSERT_NE(sprite.texture, nullptr);
  ASSERT_EQ(sprite.width, 128.0f);
  ASSERT_EQ(sprite.height, 16.0f);
  zel::cBatch* batch = app_->GetRender();
  ASSERT_NE(batch, nullptr);

  // The sprite is 128 x 16 and centred on (500, 300), so it spans 436 to 564 and 292 to 308. At
  // 0.5 the bar ends at 436 + 64 = 500. A fraction of 0 still adds its quad, with no width, so the
  // vertex count is 12 each time.
  for (float fraction : {0.0f, 0.5f, 1.0f}) {
    batch->Clear();
    app_->DrawProgressBar(vec2{500.0f, 300.0f}, fraction);
    ASSERT_EQ(batch->GetVertexCount(), 12) << fraction;
    const zel::Vertex2D* v = batch->GetVertices();
    // The background: the whole sprite round the centre, frame 1's UV.
    EXPECT_EQ(v[0].x, 436.0f);
    EXPECT_EQ(v[1].x, 564.0f);
    EXPECT_EQ(v[0].y, 292.0f);
    EXPECT_EQ(v[5].y, 308.0f);
    EXPECT_EQ(v[0].v, sprite.frames[1].y);
    // The bar: as wide as the fraction, its UV cut by the same fraction.
    EXPECT_EQ(v[6].x, 436.0f);
    EXPECT_FLOAT_EQ(v[7].x, 436.0f + 128.0f * fraction);
    EXPECT_EQ(v[6].u, sprite.frames[0].x);
    EXPECT_FLOAT_EQ(v[7].u - v[6].u, sprite.frames[0].w * fraction);
    EXPECT_EQ(v[6].v, sprite.frames[0].y);
  }
}

TEST_F(ServicesTest, TheShadowSitsOnWholePixelsInItsColourAndNothingDrawsWithoutSprites) {
  zel::cBatch* batch = app_->GetRender();
  // No shared sprite has been loaded yet, so both draw calls must return without adding a quad.
  batch->Clear();
  app_->DrawShadow(vec2{100.0f, 50.0f}, 0x80000000u);
  app_->DrawProgressBar(vec2{100.0f, 50.0f}, 0.5f);
  EXPECT_EQ(batch->GetVertexCount(), 0);

  Texture(u"build00", 64, 64);
  MakeTextureInfo(u"build00")->AddGridNode(u"shadow", rect{0.0f, 0.0f, 0.5f, 0.25f}, 1, 1, 1.0f);
  app_->LoadSharedSprites();
  // Only the corner is rounded, and the size of 32 x 16 is kept: 84 + 32 = 116 and 42 + 16 = 58.
  app_->DrawShadow(vec2{100.7f, 50.2f}, 0x80000000u);
  ASSERT_EQ(batch->GetVertexCount(), 6);
  const zel::Vertex2D* v = batch->GetVertices();
  // 32 x 16 round (100.7, 50.2): from (84.7, 42.2), rounded down.
  EXPECT_EQ(v[0].x, 84.0f);
  EXPECT_EQ(v[0].y, 42.0f);
  EXPECT_EQ(v[5].x, 116.0f);
  EXPECT_EQ(v[5].y, 58.0f);
  EXPECT_EQ(v[0].colour, 0x80000000u);
  batch->Clear();
}

TEST_F(ServicesTest, ThePointerIsInGuiUnitsWithYUpwards) {
  Gui()->SetScreenRect(0, 0, 1024, 768);
  // The source counts rows from the top of the screen, while the GUI counts from the bottom: 768 -
  // 700 = 68.
  Gui()->SetPointerSource([](int32_t& x, int32_t& y) {
    x = 100;
    y = 700;
  });
  vec2 p = app_->GetMousePos();
  EXPECT_EQ(p.x, 100.0f);
  EXPECT_EQ(p.y, 68.0f);
}

// --- direction sectors -------------------------------------------------------------------

TEST_F(ServicesTest, DirectionSectorsStartOnThePositiveXAxisAndTurnCounterClockwise) {
  struct Case {
    vec2 direction;
    int32_t count;
    int32_t sector;
  };
  // Each sector is centred on its direction. With 8 sectors of 45 degrees, sector 0 reaches from
  // -22.5 to 22.5, so (1, -0.1) at about -6 degrees still belongs to it. For (1, -1), -45 + 22.5
  // wraps to 337.5, and 337.5 / 45 = 7.5 gives 7. With one sector, 180 + 180 makes a full turn and
  // must still give 0. A zero vector, a NaN and a count of 0 also give 0.
  const std::vector<Case> cases = {
      {{1.0f, 0.0f}, 8, 0},   {{0.0f, 1.0f}, 8, 2},    {{-1.0f, 0.0f}, 8, 4},
      {{0.0f, -1.0f}, 8, 6},  {{1.0f, -0.1f}, 8, 0},   {{1.0f, 1.0f}, 8, 1},
      {{-1.0f, -1.0f}, 8, 5}, {{1.0f, -1.0f}, 8, 7},   {{0.0f, 0.0f}, 8, 0},
      {{0.0f, 1.0f}, 4, 1},   {{-1.0f, 0.0f}, 1, 0},   {{1.0f, 0.0f}, 0, 0},
      {{NAN, 1.0f}, 8, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app_->GetDirectionIndex(c.direction, c.count), c.sector)
        << c.direction.x << "," << c.direction.y << " of " << c.count;
  }
}

TEST_F(ServicesTest, ADirectionAHairBelowTheLastSectorsEdgeIsStillTheLastSector) {
  // Directions whose angle lies just below -pi/8: a + 2*pi rounds to 2*pi in
  // single precision there.
  const double step = 6.2831854820251465 / 8.0;
  int tried = 0;
  float y = static_cast<float>(std::sin(-step / 2.0));
  const float x = static_cast<float>(std::cos(-step / 2.0));
  for (int i = 0; i < 64; ++i, y = std::nextafter(y, -1.0f)) {
    const float a = static_cast<float>(std::atan2(y, x) + step * 0.5);
    // Keeps only the angles that matter: slightly negative after the half step is added, and
    // rounding to a full turn once 2*pi is added. Dividing that full turn by the step gives 8, one
    // past the last sector, where 7 is expected.
    if (a >= 0.0f || static_cast<float>(a + 6.2831854820251465) != 6.2831854820251465f) continue;
    ++tried;
    EXPECT_EQ(app_->GetDirectionIndex(vec2{x, y}, 8), 7) << y;
  }
  // Without this check the test would pass even if the filter had skipped all 64 directions.
  EXPECT_GT(tried, 0);
  // And no direction at all reaches the count.
  for (int32_t count : {1, 3, 8, 16}) {
    for (int i = 0; i < 20000; ++i) {
      // Runs from -3.15 to just under 3.15, a little past pi on both sides, so the seam where
      // atan2 jumps from pi to -pi is covered.
      const double angle = -3.15 + 6.3 * i / 20000.0;
      const int32_t s = app_->GetDirectionIndex(
          vec2{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))}, count);
      ASSERT_GE(s, 0);
      ASSERT_LT(s, count);
    }
  }
}

// --- the sound table ---------------------------------------------------------------------

class SoundTableTest : public ServicesTest {
 protected:
  // A sample of that name with the sound of "click".
  int32_t AddSample(const std::string& name) {
    // Reads the same click.ogg for every name, since only names and indices matter here. The new
    // buffer enters the sound manager's list by being constructed, so its index is the last one.
    // That index is what the sound table has to hold.
    zel::SoundSampleRecord record;
    record.maxPlaybacks = 4;
    zel::cPath path(zel::FromOsPath(testaudio::AudioSink::DataFile("sound/click.ogg")));
    EXPECT_EQ(cDataManager::ReadSoundBuffer(&record, path), zel::FileOk);
    new zel::cSoundManager::cSoundBuffer(zel::cString::Utf8(name), record.handle);
    return zel::GetSoundManager()->SoundBufferCount() - 1;
  }

  // A member of the fixture is built before SetUp and destroyed after TearDown, so the sink is
  // there before the application is made and outlives it.
  testaudio::AudioSink sink_{false};
};

// The position in this list is the sound id, so the order must match the ids. An id added without
// a name here leaves a null entry at the end, which the string conversions below cannot take.
const char* const kNames[kSoundCount] = {
    "worker_in", "worker_out", "build", "res_income", "bar_stone", "bar_tree", "bar_road",
    "take", "respawn", "start_game", "heli_start", "heli_stop", "ship_start", "ship_stop",
    "task_done", "level_success", "achieve", "counter", "bonus_start", "bonus_stop",
    "salute00", "salute01", "salute02", "good", "stew", "people_joy", "explosion00",
    "explosion01", "explosion02", "alarm", "lighting", "storm", "doctor_start", "tremble",
    "meteor", "alert"};

TEST_F(SoundTableTest, TheTableHoldsEachGameSoundsSampleWhateverTheLoadingOrder) {
  std::vector<std::string> names(kNames, kNames + kSoundCount);
  // These two are left out on purpose. They stand at positions 34 and 35, the ids named by the
  // warnings below.
  names.erase(std::find(names.begin(), names.end(), "meteor"));
  names.erase(std::find(names.begin(), names.end(), "alert"));
  for (const char* extra : {"click", "typing", "mouse_in", "mystery"}) names.push_back(extra);
  // A fixed seed makes a failure repeatable, while the mixed order rules out a table that merely
  // copies the loading order.
  std::mt19937 shuffle(14);
  std::shuffle(names.begin(), names.end(), shuffle);
  std::map<std::string, int32_t> index;
  for (const std::string& name : names) index[name] = AddSample(name);
  // Has to be loaded before ParseSounds, which also picks up the menu music and starts it.
  sink_.LoadMusic(u"music3");

  app_->ParseSounds();
  const std::vector<int32_t>& table = app_->GetSoundTable();
  ASSERT_EQ(table.size(), static_cast<size_t>(kSoundCount));
  for (int32_t id = 0; id < kSoundCount; ++id) {
    const auto found = index.find(kNames[id]);
    // An id without a sample holds 0 in the table.
    EXPECT_EQ(table[id], found == index.end() ? 0 : found->second) << kNames[id];
  }
  // The unknown name once, the GUI's own sounds never, then the missing ids.
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"ParseSounds: unusable sound found: mystery",
                                                  "ParseResources: sound not loaded: 34",
                                                  "ParseResources: sound not loaded: 35"}));
  // The menu music loops, fades in and plays.
  ASSERT_NE(app_->GetMenuMusic(), nullptr);
  EXPECT_EQ(app_->GetMenuMusic()->GetName(), zel::cString(u"music3"));
  EXPECT_TRUE(app_->GetMenuMusic()->IsPlaying());
}

TEST_F(SoundTableTest, PlaySoundPlaysLoadedIdsAndNothingElse) {
  AddSample("build");
  AddSample("take");
  // The table is filled by this call, so samples added later would not be playable by id.
  app_->ParseSounds();
  PlaySound(kSoundBuild);
  PlaySound(kSoundBuild);
  app_->PlaySound(kSoundTake);
  // kSoundCount is the first id past the table, and kSoundAlert is a valid id without a sample.
  // None of the five may read outside the table or play something else, so the counts below stay
  // at 2 and 1.
  for (int32_t id : std::vector<int32_t>{kSoundCount, -1, kSoundAlert, 1000, INT32_MIN}) PlaySound(id);
  EXPECT_EQ(sink_.Plays(u"build"), 2u);
  EXPECT_EQ(sink_.Plays(u"take"), 1u);
}

// --- the start locale --------------------------------------------------------------------

class LocaleChoiceTest : public TolvarTest {
 protected:
  // The environment belongs to the whole process. A variable that did not exist before is removed
  // again instead of being set to an empty text.
  void TearDown() override {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const auto it = saved_.find(name);
      if (it == saved_.end()) {
        unsetenv(name);
      } else {
        setenv(name, it->second.c_str(), 1);
      }
    }
    TolvarTest::TearDown();
  }
  // Must run before a test changes the variables. Otherwise TearDown finds nothing saved and
  // removes all three. The values are copied into strings because a later setenv may invalidate
  // the pointer from getenv.
  void SaveEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      if (const char* v = std::getenv(name)) saved_[name] = v;
    }
  }
  std::map<std::string, std::string> saved_;
};

TEST_F(LocaleChoiceTest, TheScriptsLocaleWinsElseTheSystemLanguageElseEnglish) {
  SaveEnvironment();
  struct Case {
    const char* script;  // Lua assigning currentLocale
    const char* lcAll;
    const char* lang;
    const char* code;
  };
  // A non-empty string from the script is taken as it stands, even pt-BR. Anything else falls
  // through to the system language, where LC_ALL comes before LANG and only two letters are kept.
  // C, POSIX or no setting at all end in en.
  const std::vector<Case> cases = {
      {"currentLocale = 'de'", nullptr, "fr_FR.UTF-8", "de"},
      {"currentLocale = 'pt-BR'", nullptr, "fr", "pt-BR"},  // used unchanged
      {"currentLocale = nil", nullptr, "pt-BR", "pt"},
      {"currentLocale = 42", nullptr, "pt-BR", "pt"},       // no string
      {"currentLocale = {}", "es_ES.UTF-8", "fr", "es"},
      {"currentLocale = ''", nullptr, "it.UTF-8", "it"},
      {"currentLocale = nil", nullptr, "C", "en"},
      {"currentLocale = nil", nullptr, "POSIX", "en"},
      {"currentLocale = nil", nullptr, nullptr, "en"},
      {"currentLocale = nil", nullptr, "ast_ES", "as"},  // the first two letters
  };
  lua_State* L = GetScriptState();
  ASSERT_NE(L, nullptr);
  for (const Case& c : cases) {
    // The script state is shared by all cases, so each one assigns currentLocale, if only to nil,
    // to wipe out the value of the case before.
    ASSERT_EQ(luaL_dostring(L, c.script), 0);
    // A value inherited from the machine running the tests could otherwise decide the cases that
    // leave LC_ALL unset.
    unsetenv("LC_MESSAGES");
    if (c.lcAll) setenv("LC_ALL", c.lcAll, 1); else unsetenv("LC_ALL");
    if (c.lang) setenv("LANG", c.lang, 1); else unsetenv("LANG");
    EXPECT_EQ(ChooseStartLocale().Utf8String(), c.code) << c.script << " " << (c.lang ? c.lang : "");
  }
}

}  // namespace
}  // namespace gametest
