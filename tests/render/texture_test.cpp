// Textures and the registry: device textures from images, the image copy
// kept while there is no device texture, and a mode switch that destroys and
// re-creates the device.
#include <cstring>
#include <memory>

#include "tests/render/render_fixture.h"

using Texts = std::vector<std::string>;

namespace {

// An image whose every byte of every level is a function of its place, so
// that lost, moved or mixed-up bytes show.
std::unique_ptr<zel::cImage> PatternImage(int32_t format, uint32_t w, uint32_t h,
                                          int32_t levels = 1, uint8_t seed = 1) {
  // PatternImage leaves sizing to cImage and fills whatever LevelCount and GetLevelSize report, so
  // it works for block-compressed formats as well as plain ones.
  auto image = std::make_unique<zel::cImage>(levels, format, w, h);
  for (int32_t l = 0; l < image->LevelCount(); ++l) {
    uint8_t* p = image->Level(l);
    for (size_t i = 0; i < image->GetLevelSize(l); ++i) {
      // The sum is kept modulo 256. As 7 is odd, bytes of one level repeat only after 256 places,
      // and neighbouring levels start 31 apart: with seed 1, byte 2 of level 1 is 1 + 14 + 31 =
      // 46.
      p[i] = static_cast<uint8_t>(seed + i * 7 + l * 31);
    }
  }
  return image;
}

// Returns a copy, so two levels compare by length and content with one EXPECT_EQ, and the result
// outlives the image.
std::vector<uint8_t> Bytes(const zel::cImage& image, int32_t level) {
  const uint8_t* p = image.Level(level);
  return std::vector<uint8_t>(p, p + image.GetLevelSize(level));
}

// The bytes of a level of a device texture (a read-only lock).
std::vector<uint8_t> DeviceBytes(const zel::cTexture& texture, int32_t level) {
  // The device texture is used without a check, so callers first assert that GetDeviceTexture is
  // not null.
  backend::IGfxTexture* gfx = texture.GetDeviceTexture()->GetGfxTexture();
  backend::GfxLockedRect locked;
  EXPECT_EQ(gfx->LockRect(static_cast<uint32_t>(level), &locked, true), backend::kGfxOk);
  // Each level halves the size but never goes below 1: level 4 of a 16x8 texture is 1x1, although
  // 8 >> 4 is 0.
  uint32_t w = std::max(gfx->GetWidth() >> level, 1u);
  uint32_t h = std::max(gfx->GetHeight() >> level, 1u);
  const auto* p = static_cast<const uint8_t*>(locked.bits);
  // Takes the level as one packed block starting at the locked bits. The copy has to be made
  // before the unlock below, as the pointer belongs to the lock.
  std::vector<uint8_t> out(p, p + backend::GfxLevelBytes(gfx->GetFormat(), w, h));
  gfx->UnlockRect(static_cast<uint32_t>(level));
  return out;
}

}  // namespace

TEST_F(RenderTest, ATextureMovesItsPixelsToTheDeviceAndDropsItsCopy) {
  // Three levels are given although 16x8 has a full chain of five: 16x8, 8x4, 4x2, 2x1 and 1x1.
  auto image = PatternImage(zel::ImageRgba8, 16, 8, 3);
  auto texture = zel::CreateTexture(u"tex", *image);
  ASSERT_NE(texture->GetDeviceTexture(), nullptr);
  EXPECT_EQ(texture->GetImage(), nullptr);
  EXPECT_EQ(texture->GetWidth(), 16u);
  EXPECT_EQ(texture->GetHeight(), 8u);
  // Several levels: linear filtering with point mips and the full chain.
  EXPECT_EQ(texture->GetDeviceTexture()->GetFilter(), 2);
  EXPECT_EQ(texture->GetDeviceTexture()->GetLevelCount(), 5);
  // The whole list is compared, so a second creation call would fail here too.
  EXPECT_EQ(device->Texts("CreateTexture"), Texts({"CreateTexture(16, 8, 0, 5)"}));
  // Only the three levels the image supplied are compared; the two smaller device levels have no
  // source bytes to check against.
  for (int32_t l = 0; l < 3; ++l) EXPECT_EQ(DeviceBytes(*texture, l), Bytes(*image, l)) << l;
  EXPECT_EQ(zel::GetTexture(u"tex"), texture);

  // A single level: linear filtering, one device level.
  auto single = zel::CreateTexture(u"single", *PatternImage(zel::ImageL8, 4, 4));
  EXPECT_EQ(single->GetDeviceTexture()->GetFilter(), 1);
  EXPECT_EQ(single->GetDeviceTexture()->GetLevelCount(), 1);
}

TEST_F(RenderTest, ANonPowerOfTwoTextureWarnsAndIsStillCreated) {
  auto texture = zel::CreateTexture(u"npot", *PatternImage(zel::ImageRgbx8, 100, 64));
  EXPECT_NE(texture->GetDeviceTexture(), nullptr);
  // Only the width, 100, is no power of two; the height of 64 is, so exactly one message is
  // expected.
  EXPECT_EQ(LogTexts(), Texts({"OnCreateContext 'npot'. NPOT texture width"}));
}

// The device texture cannot be made: the texture keeps its pixels and says
// so, and a later device takes them.
TEST_F(RenderTest, ATextureWithoutDeviceTextureKeepsItsImageCopy) {
  // The name serves three times: as trace label, as the texture's registry name and as part of the
  // expected log line. The first two cases fail because of their format alone, the third because
  // the device is told to refuse.
  struct Case {
    const char* name;
    int32_t format;
    bool deviceFails;
  };
  const Case cases[] = {
      {"rgba4444", zel::ImageRgba4444, false},
      {"pvrtc", zel::ImagePvrtc4Rgba, false},
      {"device refuses", zel::ImageRgba8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // LogTexts is compared as a whole, so messages of the case before must be gone.
    log.Clear();
    // Has to be set before CreateTexture, which tries to make the device texture at once.
    device->failCreateTexture = c.deviceFails;
    auto image = PatternImage(c.format, 16, 16);
    auto texture = zel::CreateTexture(zel::cString::Utf8(c.name), *image);
    EXPECT_EQ(texture->GetDeviceTexture(), nullptr);
    ASSERT_NE(texture->GetImage(), nullptr);
    EXPECT_EQ(Bytes(*texture->GetImage(), 0), Bytes(*image, 0));
    EXPECT_EQ(texture->GetWidth(), 16u);
    EXPECT_EQ(LogTexts(),
              Texts({"OnCreateContext '" + std::string(c.name) + "'. Can't create texture"}));
    // A retry fails as long as the cause remains, so this must run before the refusal is switched
    // off below.
    EXPECT_FALSE(texture->OnCreateContext());
    device->failCreateTexture = false;
  }
  // Once the device can take it, the refused texture is made from its copy.
  auto refused = zel::GetTexture(u"device refuses");
  // The loop's own pointers are gone by now; the registry has kept this texture, and its pixels,
  // alive.
  EXPECT_TRUE(refused->OnCreateContext());
  ASSERT_NE(refused->GetDeviceTexture(), nullptr);
  // PatternImage depends on its arguments alone, so the same call rebuilds the bytes the loop's
  // image had.
  EXPECT_EQ(DeviceBytes(*refused, 0), Bytes(*PatternImage(zel::ImageRgba8, 16, 16), 0));
  EXPECT_EQ(refused->GetImage(), nullptr);
}

TEST_F(RenderTest, ATextureMadeBeforeTheDeviceIsCreatedWithIt) {
  // The fixture starts with a device, so it is released first to let the texture be created
  // without one.
  DX8ReleaseDevice();
  auto image = PatternImage(zel::ImageRgba8, 8, 8);
  auto early = zel::CreateTexture(u"early", *image);
  EXPECT_EQ(early->GetDeviceTexture(), nullptr);
  ASSERT_NE(early->GetImage(), nullptr);
  ASSERT_TRUE(DX8CreateDevice(nullptr, false));
  render->SetHardwareDefaults();
  // Comes after the device exists, since this is the step that turns kept image copies into device
  // textures.
  zel::CreateAllContexts();
  ASSERT_NE(early->GetDeviceTexture(), nullptr);
  EXPECT_EQ(DeviceBytes(*early, 0), Bytes(*image, 0));
}

TEST_F(RenderTest, AModeSwitchKeepsEveryTexturesPixels) {
  // The source image is held beside its texture as the reference, because the texture drops its
  // own copy once the device has the pixels.
  struct Made {
    std::shared_ptr<zel::cTexture> texture;
    std::unique_ptr<zel::cImage> image;
  };
  const struct {
    const char16_t* name;
    int32_t format;
    uint32_t w, h;
    int32_t levels;
  } specs[] = {
      {u"grey", zel::ImageL8, 8, 4, 1},          {u"greyalpha", zel::ImageL8A8, 4, 4, 1},
      {u"rgb565", zel::ImageRgb565, 16, 2, 1},   {u"rgb8", zel::ImageRgb8, 4, 4, 1},
      {u"rgbx", zel::ImageRgbx8, 32, 32, 1},     {u"rgba", zel::ImageRgba8, 16, 16, 5},
      {u"npot", zel::ImageRgba8, 100, 64, 1},    {u"dxt1", zel::ImageDxt1, 16, 16, 1},
      {u"dxt5", zel::ImageDxt5, 8, 8, 1},        {u"kept", zel::ImageRgba4444, 8, 8, 1},
  };
  std::vector<Made> made;
  uint8_t seed = 3;
  // Each texture gets its own seed, from 3 for "grey" to 12 for "kept", so pixels swapped between
  // two textures would show.
  for (const auto& s : specs) {
    Made m;
    m.image = PatternImage(s.format, s.w, s.h, s.levels, seed++);
    m.texture = zel::CreateTexture(s.name, *m.image);
    made.push_back(std::move(m));
  }
  testing_gfx::RecordingDevice* old = device;
  // Ten textures are made, but "kept" has a format without a device texture, which leaves nine.
  EXPECT_EQ(old->liveTextures, 9);

  // Windowed to full screen, as the engine core switches modes.
  zel::DeleteAllContexts();
  render->SetViewport(0, 0, 0, 0);
  // The contexts must be deleted before this, while the device still exists, because that is when
  // the pixels are brought back to memory.
  DX8ReleaseDevice();
  EXPECT_EQ(gfx->device, nullptr);
  for (const Made& m : made) {
    EXPECT_EQ(m.texture->GetDeviceTexture(), nullptr);
    ASSERT_NE(m.texture->GetImage(), nullptr);
  }
  ASSERT_TRUE(DX8CreateDevice(nullptr, true));
  render->SetHardwareDefaults();
  zel::CreateAllContexts();
  // The fixture's pointer still names the released device, so it is renewed before anything reads
  // through it.
  device = gfx->device;
  // One device came from the fixture and one from the switch.
  EXPECT_EQ(gfx->devicesCreated, 2);
  EXPECT_EQ(device->liveTextures, 9);

  for (const Made& m : made) {
    SCOPED_TRACE(m.texture->GetName().Utf8String());
    if (m.image->FormatId() == zel::ImageRgba4444) {
      // No device format: the pixels stay in memory through the switch.
      ASSERT_NE(m.texture->GetImage(), nullptr);
      EXPECT_EQ(Bytes(*m.texture->GetImage(), 0), Bytes(*m.image, 0));
      continue;
    }
    ASSERT_NE(m.texture->GetDeviceTexture(), nullptr);
    EXPECT_EQ(m.texture->GetImage(), nullptr);
    EXPECT_EQ(m.texture->GetWidth(), m.image->Width());
    EXPECT_EQ(m.texture->GetHeight(), m.image->Height());
    EXPECT_EQ(m.texture->GetDeviceTexture()->GetFormat().id, m.image->FormatId());
    // Switch back to memory once more to compare in the image's own layout.
    m.texture->OnDeleteContext();
    ASSERT_NE(m.texture->GetImage(), nullptr);
    // Covers all five levels of "rgba", so the smaller levels must survive the round trip as well
    // as the first.
    for (int32_t l = 0; l < m.image->LevelCount(); ++l) {
      EXPECT_EQ(Bytes(*m.texture->GetImage(), l), Bytes(*m.image, l)) << "level " << l;
    }
  }
}

TEST_F(RenderTest, RegistryLooksUpReplacesAndNeverEntersMissingNames) {
  // A reference to the live container, so the later checks see each change without fetching it
  // again.
  auto& textures = zel::GetTextureRegistry().Textures();
  EXPECT_EQ(zel::GetTexture(u"missing"), nullptr);
  // The failed lookup must not leave an empty entry behind, as operator[] of a standard map would.
  EXPECT_TRUE(textures.empty());
  // The two images differ in seed only; the later creation under the same name takes over the
  // entry.
  auto first = zel::CreateTexture(u"same", *PatternImage(zel::ImageL8, 4, 4, 1, 1));
  auto second = zel::CreateTexture(u"same", *PatternImage(zel::ImageL8, 4, 4, 1, 9));
  EXPECT_EQ(zel::GetTexture(u"same"), second);
  EXPECT_EQ(textures.size(), 1u);
  // The replaced texture lives on for those who hold it.
  EXPECT_NE(first->GetDeviceTexture(), nullptr);
  // The returned pointers are dropped, so the registry alone keeps these two. "b" goes in before
  // "a" to show that the walk below follows the names and not the order of creation.
  zel::CreateTexture(u"b", *PatternImage(zel::ImageL8, 4, 4));
  zel::CreateTexture(u"a", *PatternImage(zel::ImageL8, 4, 4));
  std::vector<std::string> names;
  for (const auto& [name, texture] : textures) names.push_back(name.Utf8String());
  EXPECT_EQ(names, Texts({"a", "b", "same"}));
}

TEST_F(RenderTest, SetImageReloadsAndContextCallsWarnWhenOutOfTurn) {
  auto texture = zel::CreateTexture(u"reload", *PatternImage(zel::ImageRgba8, 4, 4));
  log.Clear();
  // A create call while the device texture exists changes nothing: it returns false and logs one
  // message.
  EXPECT_FALSE(texture->OnCreateContext());
  EXPECT_EQ(LogTexts(), Texts({"OnCreateContext 'reload'. Device texture already exist."}));

  auto replacement = PatternImage(zel::ImageL8, 8, 2, 1, 77);
  // Format and size both change, so the old device texture cannot simply be refilled. SetImage has
  // the new one ready on return, without a context call.
  texture->SetImage(*replacement);
  ASSERT_NE(texture->GetDeviceTexture(), nullptr);
  EXPECT_EQ(texture->GetWidth(), 8u);
  EXPECT_EQ(texture->GetHeight(), 2u);
  EXPECT_EQ(DeviceBytes(*texture, 0), Bytes(*replacement, 0));

  texture->OnDeleteContext();
  // Cleared between the two deletes, so the message checked below can only come from the second.
  log.Clear();
  texture->OnDeleteContext();
  EXPECT_EQ(LogTexts(), Texts({"OnDeleteContext 'reload'. Device texture not found."}));
  // The surplus delete did not lose the image copy, so the texture can still be made from it.
  EXPECT_TRUE(texture->OnCreateContext());
}
