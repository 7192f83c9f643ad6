// The built data folder through the real loading list: conf/loading.lua
// queues every sound, stream and texture of the game, and each name the game
// looks up is there after loading, the textures with their atlas areas.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/loading.h"
#include "engine/app/texture_info.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/sound/sound_manager.h"
#include "gui/gui.h"
#include "tests/app/app_fixture.h"
#include "tests/support/game_sounds.h"
#include "tests/support/recording_device.h"

namespace {

using apptest::AppTest;
using apptest::CallLog;
using apptest::FakeApp;

// Sets up a recording graphics device, a GUI and a sound manager on top of the base fixture, then
// lets a test run the whole loading list against them. Each test calls LoadEverything first, looks
// its names up in the registries, and ends with ExpectNoComplaints, so that messages logged during
// the lookups count as well.
class GameDataTest : public AppTest {
 protected:
  void SetUp() override {
    // The base goes first: it saves the real static path before pointing it at the temporary
    // folder, and its TearDown restores that saved value, which also undoes the change made below.
    AppTest::SetUp();
    // The built data folder is the static folder here.
    zel::SetPathMacro(zel::PathMacro::StaticPath,
                      zel::FromOsPath(std::string(MOLVANE_BUILD_DIR) + "/data"));
    // A recording device takes the textures as the real one would.
    testing_gfx::InstallRecordingGfx();
    ASSERT_TRUE(DX8Create());
    CreateRender();
    ASSERT_TRUE(DX8CreateDevice(nullptr, false));
    GetRender()->SetHardwareDefaults();
    // Made once the device stands and dropped in TearDown before the device is released.
    gui_ = std::make_unique<cGUI>(1024.0f, 768.0f);
    ASSERT_TRUE(CreateSoundManager());
  }
  void TearDown() override {
    // The application goes first, while the sound manager, the GUI and the device still exist. In
    // a test that never loaded anything the pointer is empty and the reset does nothing.
    app_.reset();
    DestroySoundManager();
    gui_.reset();
    ClearTextureInfos();
    // The registry lets go of its textures while the device that took them is still there.
    zel::GetTextureRegistry().Clear();
    DX8ReleaseDevice();
    DestroyRender();
    DX8Destroy();
    testing_gfx::UninstallRecordingGfx();
    // Last, because the base ends the script state and the log, which stay available while the
    // engine parts above shut down.
    AppTest::TearDown();
  }

  // Runs the loading screen over the whole list until the end of loading.
  // The application lives on: its end empties the atlas descriptions.
  void LoadEverything() {
    app_ = std::make_unique<FakeApp>(&calls_);
    // The fake then only counts the end of loading and skips cMiddle's own handling, so the test
    // stops with the data loaded and goes no further into the game.
    app_->runBase = false;
    cLoadingWidget loading(app_.get());
    loading.OnFocus();
    // A lower bound on the queued work: a loading list that queued almost nothing fails here, not
    // later as a long row of missing names.
    ASSERT_GT(loading.GetTotal(), 40.0f);
    // At most 2000 steps of 1/30 s, about 67 simulated seconds, so a load that never finishes
    // fails the check below and does not hang the test.
    for (int frame = 0; frame < 2000 && app_->endLoadings == 0; ++frame) loading.Update(1.0f / 30.0f);
    ASSERT_EQ(app_->endLoadings, 1);
  }
  // Warnings and errors that name a file of the data folder or a script.
  void ExpectNoComplaints() const {
    for (const char16_t* tag : {zel::LogWarning, zel::LogError}) {
      for (const auto& e : log_->WithTag(tag)) {
        const std::string text = zel::cString(e.text).Utf8String();
        // The recording device's note on the GUI skin's odd-sized sheets
        // belongs to the skin, not to the data checked here.
        if (text.find("NPOT") != std::string::npos) continue;
        // A non-fatal failure for each message, so one run shows all the complaints at once.
        ADD_FAILURE() << text;
      }
    }
  }

  CallLog calls_;
  std::unique_ptr<cGUI> gui_;
  std::unique_ptr<FakeApp> app_;
};

TEST_F(GameDataTest, EverySoundTheGameNamesLoadsOnceWithTheFourTunes) {
  LoadEverything();
  zel::cSoundManager* sounds = zel::GetSoundManager();
  std::set<std::string> loaded;
  // Buffers are walked from index 1, so index 0 is not looked at.
  for (int32_t i = 1; i < sounds->SoundBufferCount(); ++i) {
    const std::string name = sounds->GetSoundBuffer(i)->GetName().Utf8String();
    // insert reports false for a name already in the set, which is how a sound loaded twice shows
    // up.
    EXPECT_TRUE(loaded.insert(name).second) << name << " loaded twice";
  }
  for (const char* name : testaudio::kGameSounds) EXPECT_EQ(loaded.count(name), 1u) << name;
  for (const char* name : {"click", "typing", "mouse_in"}) EXPECT_EQ(loaded.count(name), 1u) << name;
  // The loops above proved that each expected name is present, so an equal size also rules out
  // extra sounds. The 3 stands for the interface sounds named just above, which must therefore not
  // appear in kGameSounds.
  EXPECT_EQ(loaded.size(), std::size(testaudio::kGameSounds) + 3);
  for (const char16_t* tune : {u"music0", u"music1", u"music2", u"music3"}) {
    // FindMusic's 0 is taken as "not found".
    EXPECT_NE(sounds->FindMusic(tune), 0) << zel::cString(tune).Utf8String();
  }
  ExpectNoComplaints();
}

TEST_F(GameDataTest, EveryTextureTheGameNamesLoadsWithItsAreas) {
  LoadEverything();
  struct Case {
    const char16_t* texture;
    const char16_t* area;
    int32_t frames;
    // A change to the atlas layout or to a picture's size has to be matched in this table.
    float width, height;  // of one frame, in pixels
  } cases[] = {
      {u"widescreen", u"base", 1, 128, 512},
      {u"cursor_pointer", u"base", 1, 32, 32},
      {u"icon_error", u"base", 1, 64, 64},
      {u"icon_info", u"base", 1, 64, 64},
      {u"icon_warning", u"base", 1, 64, 64},
      {u"icon_question", u"base", 1, 64, 64},
      {u"icon_head", u"base", 1, 64, 64},
      {u"icon00", u"progress", 2, 64, 12},
      {u"build00", u"shadow", 1, 96, 48},
      {u"gui_main", u"ach_back", 1, 320, 72},
      {u"gui_main", u"ach_top", 1, 320, 72},
      {u"gui_main", u"bonus_back", 1, 96, 96},
      {u"gui_main", u"bonus_timer", 1, 74, 74},
      {u"gui_main", u"bonus_glass", 1, 96, 96},
      {u"gui_cup", u"gold", 1, 128, 128},
      {u"gui_cup", u"silver", 1, 128, 128},
      {u"gui_cup", u"bronze", 1, 128, 128},
      {u"gui_cup", u"000", 1, 64, 64},
      {u"gui_cup", u"bonus_run", 1, 64, 64},
      {u"gui_cup", u"bonus_food", 1, 64, 64},
      {u"gui_cup", u"bonus_wood", 1, 64, 64},
      {u"gui_cup", u"bonus_money", 1, 64, 64},
      {u"gui_cup", u"bonus_helicopter", 1, 64, 64},
      {u"gui_cup", u"bonus_boat", 1, 64, 64},
      {u"editor", u"_button", 1, 64, 64},
      {u"editor", u"back", 1, 128, 64},
      {u"editor", u"_road", 1, 48, 48},
      {u"editor", u"_info", 1, 48, 48},
      {u"editor", u"_freeze", 1, 48, 48},
      {u"editor", u"_save", 1, 48, 48},
      {u"editor", u"_prev", 1, 48, 48},
      {u"editor", u"_next", 1, 48, 48},
      {u"part00", u"base", 1, 64, 64},
      {u"part01", u"base", 1, 64, 64},
      {u"part02", u"base", 8, 256, 32},
      {u"part03", u"base", 32, 64, 64},
      {u"part04", u"base", 1, 128, 16},
      {u"part05", u"base", 1, 64, 64},
      {u"part06", u"base", 32, 64, 64},
      {u"part07", u"base", 1, 32, 32},
      {u"firework", u"base", 16, 128, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zel::cString(c.texture).Utf8String());
    std::shared_ptr<zel::cTexture> texture = zel::GetTexture(c.texture);
    // Fatal, since the size checks below read through this pointer.
    ASSERT_TRUE(texture);
    SpriteInfo sprite;
    ASSERT_TRUE(GetGridSprite(c.texture, c.area, &sprite));
    // The area must refer to the very texture object the registry returns, not to a second copy of
    // the same picture.
    EXPECT_EQ(sprite.texture, texture);
    EXPECT_EQ(sprite.count, c.frames);
    // The first frame's size in pixels, as the game's sprite lookup reads it.
    EXPECT_FLOAT_EQ(sprite.frames[0].w * static_cast<float>(texture->GetWidth()), c.width);
    EXPECT_FLOAT_EQ(sprite.frames[0].h * static_cast<float>(texture->GetHeight()), c.height);
    // Frames lie inside the texture and do not overlap one another.
    for (int32_t i = 0; i < sprite.count; ++i) {
      const rect& f = sprite.frames[i];
      EXPECT_GE(f.x, 0.0f);
      EXPECT_GE(f.y, 0.0f);
      // The small allowance absorbs float rounding in x + w for frames that end exactly on the
      // texture's edge.
      EXPECT_LE(f.x + f.w, 1.0f + 1e-6f);
      EXPECT_LE(f.y + f.h, 1.0f + 1e-6f);
      // Only earlier frames are compared, so each pair is tested once: 32 frames make 496 pairs.
      for (int32_t j = 0; j < i; ++j) {
        const rect& g = sprite.frames[j];
        // Two frames are apart when one ends before the other begins on at least one axis; frames
        // that merely touch pass.
        bool apart = f.x + f.w <= g.x + 1e-6f || g.x + g.w <= f.x + 1e-6f || f.y + f.h <= g.y + 1e-6f ||
                     g.y + g.h <= f.y + 1e-6f;
        EXPECT_TRUE(apart) << "frames " << j << " and " << i;
      }
    }
  }
  // The progress bar: frame 0, the bar, above frame 1, its background.
  SpriteInfo bar;
  ASSERT_TRUE(GetGridSprite(u"icon00", u"progress", &bar));
  EXPECT_GT(bar.frames[0].y, bar.frames[1].y);
  ExpectNoComplaints();
}

TEST_F(GameDataTest, EverySpriteOfTheVehiclesThePeopleAndTheirHomesLoads) {
  LoadEverything();
  // Sprites chosen by heading have exactly one frame per heading.
  struct Case {
    const char16_t* texture;
    const char16_t* area;
    int32_t frames;
  } cases[] = {
      {u"boat", u"base", 8},           {u"helicopter", u"base", 8}, {u"helicopter", u"screw", 4},
      {u"helicopter", u"shadow", 1},   {u"screw", u"run", 4},       {u"heliport", u"broken", 1},
      {u"heliport", u"life", 1},       {u"fish00", u"idle", 8},     {u"fish00", u"action0", 8},
      {u"fish00", u"action1", 8},      {u"build00", u"seaport00", 1}, {u"build00", u"seaport00_br", 5},
      {u"decor00", u"boat_wood", 1},   {u"decor00", u"fire_tree", 4}, {u"decor00", u"done_tree", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zel::cString(c.texture).Utf8String() + " " + zel::cString(c.area).Utf8String());
    SpriteInfo sprite;
    ASSERT_TRUE(GetGridSprite(c.texture, c.area, &sprite));
    EXPECT_EQ(sprite.count, c.frames);
  }
  std::vector<std::u16string> extended = {u"hospital00", u"hospital00_br", u"doctor_hat",
                                          u"tower00", u"tower00_br", u"tunnelbuild00", u"tunnelbuild00_br",
                                          u"medic_wait270", u"medic_alert1_270", u"medic_alert2_270",
                                          u"worker_idle_270", u"man_idle_270", u"man_alert_270",
                                          u"woman_idle_270", u"woman_alert_270", u"man010_idle",
                                          u"man011_alert", u"man020_idle", u"man021_alert",
                                          u"man012_idle", u"man022_idle"};
  const char16_t* angles[] = {u"0", u"45", u"90", u"135", u"180", u"225", u"270", u"315"};
  // One name per heading, with the angle joined directly to the word, as in "medic_run45".
  for (int32_t d = 0; d < 8; ++d) {
    extended.push_back(std::u16string(u"medic_run") + angles[d]);
    extended.push_back(std::u16string(u"worker020_run") + angles[d]);
    // The walking sprites are split between two name prefixes: man013 holds headings 0 to 225 and
    // man014 holds 270 and 315.
    extended.push_back(std::u16string(d < 6 ? u"man013_m" : u"man014_m") + angles[d]);
    // The split falls one heading earlier here: man023 ends at 180 and man024 starts at 225.
    extended.push_back(std::u16string(d < 5 ? u"man023_w" : u"man024_w") + angles[d]);
  }
  // The work poses exist for four headings only and put an underscore before the angle, as in
  // "medic_work1_90".
  for (const char16_t* angle : {u"_0", u"_90", u"_180", u"_270"}) {
    extended.push_back(std::u16string(u"medic_work1") + angle);
    extended.push_back(std::u16string(u"medic_work2") + angle);
  }
  for (const std::u16string& name : extended) {
    SpriteInfo sprite;
    // Non-fatal, so one run lists every missing name among the 61 collected.
    EXPECT_TRUE(GetExSprite(zel::cString(name), &sprite)) << zel::cString(name).Utf8String();
  }
  for (const char16_t* name : {u"hospital00_br", u"tower00_br", u"tunnelbuild00_br"}) {
    SpriteInfo site;
    // Fatal here, because the count read next means nothing when the lookup fails.
    ASSERT_TRUE(GetExSprite(name, &site));
    EXPECT_EQ(site.count, 5) << "the five stages of a site";
  }
  ExpectNoComplaints();
}

}  // namespace
