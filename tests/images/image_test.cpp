/*
 * Checks image reading from file bytes to pixels: the format table, the in-memory operations of
 * cImage, and the PNG, JPEG and PVR readers behind ReadImage. Tests write files into a temporary
 * folder under host paths and read them back under engine paths, also from inside zip archives.
 * The malformed-file tests start from a good PNG and JPEG made in SetUp, damage copies of them and
 * expect a fixed result code with the target image unchanged. The last tests check what such
 * failures write to the log and that a false chunk length costs no memory.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/files/image.h"
#include "tests/images/image_fixtures.h"
#include "tests/support/files_temp_folder.h"
#include "tests/support/recording_log.h"

namespace {

using imagefixtures::PngSpec;
using imagefixtures::PvrFile;
using imagefixtures::WriteJpeg;
using imagefixtures::WritePng;
using testfiles::ReadOsFile;
using testfiles::WriteOsFile;
using zel::cImage;
using zel::cPath;

// Copies the level out, so a result taken earlier is not affected by later changes to the image.
std::vector<uint8_t> LevelBytes(const cImage& image, int32_t level = 0) {
  return std::vector<uint8_t>(image.Level(level), image.Level(level) + image.GetLevelSize(level));
}

// Every byte within tolerance of the repeated pattern.
void ExpectNear(const std::vector<uint8_t>& got, const std::vector<uint8_t>& pattern, int tolerance) {
  // An empty pattern must stop here, because the next line divides by its size. A failed ASSERT
  // leaves this helper only; the calling test goes on.
  ASSERT_FALSE(pattern.empty());
  ASSERT_EQ(got.size() % pattern.size(), 0u);
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_NEAR(got[i], pattern[i % pattern.size()], tolerance) << "byte " << i;
  }
}

class ImageTest : public ::testing::Test {
 protected:
  // P names a file for the readers and Os names the same file for the writers, so a test writes
  // Os("x.png") and reads P("x.png").
  cPath P(const std::string& relative) const { return cPath(tmp_.Engine(relative)); }
  std::string Os(const std::string& relative) const { return tmp_.Os(relative); }

  // Reads with ReadImage into a fresh image; the format id, or -result on failure.
  zel::FileResult Read(const std::string& relative, cImage& image) {
    // The reader's result is passed on as it is; format, size and pixels are asked of the image
    // afterwards.
    return cDataManager::ReadImage(&image, P(relative));
  }

  testfiles::TempFolder tmp_;
};

// Ids outside the table, such as 15 and -1, give the entry with id 0 instead of reading past its
// ends.
TEST(ImageFormats, TableAndLevelSizes) {
  EXPECT_EQ(zel::GetImageFormat(7).channels, 4);
  EXPECT_EQ(zel::GetImageFormat(7).alpha, 1);
  EXPECT_EQ(zel::GetImageFormat(8).compressed, 1);
  EXPECT_EQ(zel::GetImageFormat(15).id, 0);
  EXPECT_EQ(zel::GetImageFormat(-1).id, 0);

  struct Row {
    int32_t format;
    uint32_t w, h;
    size_t bytes;
  };
  // Compressed sizes round up to whole blocks: format 8 takes 8 bytes even for 1 x 1, and 16 x 8
  // is 4 x 2 blocks of 4 x 4 pixels, 64 bytes. Formats 11 and 13 show minimum sizes of 16 and 32
  // bytes for a single pixel. Format 0 has no size at all.
  const Row rows[] = {{0, 4, 4, 0},    {1, 3, 5, 15},   {2, 3, 5, 30},   {3, 3, 5, 30},
                      {4, 3, 5, 45},   {5, 3, 5, 30},   {6, 3, 5, 60},   {7, 3, 5, 60},
                      {8, 1, 1, 8},    {8, 16, 8, 64},  {9, 2, 2, 16},   {10, 8, 8, 64},
                      {11, 1, 1, 16},  {12, 16, 16, 64}, {13, 1, 1, 32}, {14, 16, 8, 64}};
  for (const Row& row : rows) {
    // LevelSize takes the format between width and height, so the two sizes are easily misplaced.
    EXPECT_EQ(cImage::LevelSize(row.w, zel::GetImageFormat(row.format), row.h), row.bytes)
        << "format " << row.format;
  }
  // The longer side sets the count: 256, 128, 64, 32, 16, 8, 4, 2, 1 makes nine levels. A size of
  // 0 x 0 still counts as one.
  EXPECT_EQ(zel::MipLevelCount(256, 64), 9);
  EXPECT_EQ(zel::MipLevelCount(0, 0), 1);
  EXPECT_EQ(zel::MipLevelCount(1, 1), 1);
  EXPECT_EQ(zel::MipLevelCount(1, 2), 2);
}

TEST(ImageObject, CreateCloneAndByteOrder) {
  // A default image is one grey pixel. The failure tests depend on this when they check that a
  // refused file left the image alone.
  cImage fresh;
  EXPECT_EQ(fresh.FormatId(), zel::ImageL8);
  EXPECT_EQ(fresh.Width(), 1u);
  EXPECT_EQ(fresh.LevelCount(), 1);

  // The first argument is the number of levels wanted; 0 gives one level, here 16 * 8 * 4 = 512
  // bytes.
  cImage one(0, 7, 16, 8);
  EXPECT_EQ(one.LevelCount(), 1);
  EXPECT_EQ(one.GetLevelSize(0), 512u);
  // Twenty levels are cut to the five the size allows: 16 x 8, 8 x 4, 4 x 2, 2 x 1 and 1 x 1.
  // Asking for the size of a level past the last gives 0.
  cImage mips(20, 7, 16, 8);
  ASSERT_EQ(mips.LevelCount(), 5);
  EXPECT_EQ(mips.GetLevelSize(1), 128u);
  EXPECT_EQ(mips.GetLevelSize(4), 4u);  // 1 x 1
  EXPECT_EQ(mips.GetLevelSize(5), 0u);
  // A size without pixels, or one too large, leaves an image with no levels. For 2^20 x 2^20 the
  // pixel count is 2^40, which would wrap to 0 in 32 bits.
  cImage none(1, 7, 0, 8);
  EXPECT_EQ(none.LevelCount(), 0);
  cImage huge(1, 7, 1u << 20, 1u << 20);
  EXPECT_EQ(huge.LevelCount(), 0);

  cImage rgb(1, zel::ImageRgb8, 2, 1);
  const uint8_t pixels[] = {1, 2, 3, 4, 5, 6};
  std::copy(pixels, pixels + 6, rgb.Level(0));
  // Cloned before the edits, so the last checks on copy show that the two images share no pixels.
  auto copy = rgb.Clone();
  rgb.SwapRedBlue();
  EXPECT_EQ(LevelBytes(rgb), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
  rgb.ExpandToRgba();
  EXPECT_EQ(rgb.FormatId(), zel::ImageRgbx8);
  // The added fourth byte is 255, yet the format reports no alpha: in Rgbx8 it is filler.
  EXPECT_EQ(rgb.Format().alpha, 0);
  EXPECT_EQ(LevelBytes(rgb), (std::vector<uint8_t>{3, 2, 1, 255, 6, 5, 4, 255}));
  EXPECT_EQ(copy->FormatId(), zel::ImageRgb8);
  EXPECT_EQ(LevelBytes(*copy), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));

  // Two channels hold no red and blue to swap and are not widened, so both calls must leave the
  // format and the bytes as they are.
  cImage grey(1, zel::ImageL8A8, 1, 1);
  grey.Level(0)[0] = 9;
  grey.Level(0)[1] = 8;
  grey.SwapRedBlue();
  grey.ExpandToRgba();
  EXPECT_EQ(grey.FormatId(), zel::ImageL8A8);
  EXPECT_EQ(LevelBytes(grey), (std::vector<uint8_t>{9, 8}));
}

TEST(ImageObject, MergeAlpha) {
  cImage alpha(1, zel::ImageL8A8, 2, 1);  // steps by its two channels
  // Only the first byte of each pixel is used as alpha: 10 and 20 reach the colour image, and a 99
  // there would mean a wrong step.
  const uint8_t a[] = {10, 99, 20, 99};
  std::copy(a, a + 4, alpha.Level(0));
  cImage colour(1, zel::ImageRgb8, 2, 1);
  const uint8_t c[] = {1, 2, 3, 4, 5, 6};
  std::copy(c, c + 6, colour.Level(0));
  cImage::MergeAlpha(alpha, colour);
  EXPECT_EQ(colour.FormatId(), zel::ImageRgba8);
  EXPECT_EQ(LevelBytes(colour), (std::vector<uint8_t>{1, 2, 3, 10, 4, 5, 6, 20}));

  // Other sizes, or a colour image without colour bytes, stay untouched.
  cImage wide(1, zel::ImageRgbx8, 3, 1);
  // Three pixels against the two of alpha, so the merge must be refused; the uniform 7s would show
  // a partial write.
  std::fill(wide.Level(0), wide.Level(0) + 12, 7);
  cImage::MergeAlpha(alpha, wide);
  EXPECT_EQ(wide.FormatId(), zel::ImageRgbx8);
  EXPECT_EQ(LevelBytes(wide), std::vector<uint8_t>(12, 7));
  cImage grey(1, zel::ImageL8, 2, 1);
  // The sizes agree here, so the refusal comes from the colour image's format alone.
  cImage::MergeAlpha(alpha, grey);
  EXPECT_EQ(grey.FormatId(), zel::ImageL8);
  // An alpha image without one byte per channel is not used.
  cImage packed(1, zel::ImageRgb565, 2, 1);
  // Again of equal size, so that only the packed format of the alpha image can stop the merge.
  cImage target(1, zel::ImageRgbx8, 2, 1);
  cImage::MergeAlpha(packed, target);
  EXPECT_EQ(target.FormatId(), zel::ImageRgbx8);
}

// Each case is written first, then all are read through one table. ReadImage delivers colour as
// blue, green, red, so the palette entry 10, 20, 30 is expected as 30, 20, 10.
TEST_F(ImageTest, PngColourTypes) {
  PngSpec palette_trns;
  palette_trns.width = 2;
  palette_trns.colour_type = PNG_COLOR_TYPE_PALETTE;
  palette_trns.rows = {0, 1};
  palette_trns.palette = {10, 20, 30, 40, 50, 60};
  // One alpha value for a palette of two colours: entry 0 gets 128 and entry 1, having none, reads
  // as 255.
  palette_trns.trns = {128};
  WritePng(Os("pal_trns.png"), palette_trns);

  PngSpec palette4 = palette_trns;
  palette4.bit_depth = 4;
  // Without transparency the same palette must give Rgbx8 with the fourth byte at 255.
  palette4.trns.clear();
  palette4.rows = {0x01};  // indices 0, 1
  WritePng(Os("pal4.png"), palette4);

  PngSpec grey;
  grey.width = 3;
  grey.rows = {0, 100, 255};
  WritePng(Os("grey.png"), grey);

  PngSpec grey1;
  grey1.width = 8;
  grey1.bit_depth = 1;
  // One-bit samples are spread over the whole range, so a set bit reads as 255 and not as 1.
  grey1.rows = {0xA0};  // 1 0 1 0 0 0 0 0
  WritePng(Os("grey1.png"), grey1);

  PngSpec grey_trns = grey;
  // Naming one grey value as transparent adds an alpha channel: the pixel of 100 becomes 100, 0
  // and the others keep alpha 255.
  grey_trns.trns_grey = true;
  grey_trns.trns_grey_value = 100;
  WritePng(Os("grey_trns.png"), grey_trns);

  PngSpec grey_alpha;
  grey_alpha.width = 2;
  grey_alpha.colour_type = PNG_COLOR_TYPE_GRAY_ALPHA;
  grey_alpha.rows = {5, 6, 7, 8};
  WritePng(Os("grey_alpha.png"), grey_alpha);

  PngSpec rgba16;
  rgba16.colour_type = PNG_COLOR_TYPE_RGBA;
  rgba16.bit_depth = 16;
  // Samples of 16 bits come down to their high byte: red 0x12, green 0xAB, blue 0xFF, alpha 0x80,
  // then red and blue change places.
  rgba16.rows = {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00, 0x80, 0x01};
  WritePng(Os("rgba16.png"), rgba16);

  PngSpec interlaced;
  // PNG interlacing works in tiles of 8 x 8, so 9 x 9 also covers tiles that are cut off. Red
  // depends on x and green on y, which gives each pixel its own colour and makes a misplaced one
  // visible.
  interlaced.width = 9;
  interlaced.height = 9;
  interlaced.colour_type = PNG_COLOR_TYPE_RGB;
  interlaced.interlaced = true;
  std::vector<uint8_t> expected_interlaced;
  for (uint32_t y = 0; y < 9; ++y) {
    for (uint32_t x = 0; x < 9; ++x) {
      uint8_t r = static_cast<uint8_t>(x * 20), g = static_cast<uint8_t>(y * 25),
              b = static_cast<uint8_t>(x * y);
      interlaced.rows.insert(interlaced.rows.end(), {r, g, b});
      expected_interlaced.insert(expected_interlaced.end(), {b, g, r, 255});
    }
  }
  WritePng(Os("interlaced.png"), interlaced);

  struct Row {
    const char* file;
    int32_t format;
    uint32_t width;
    std::vector<uint8_t> bytes;
  };
  const Row rows[] = {
      {"pal_trns.png", zel::ImageRgba8, 2, {30, 20, 10, 128, 60, 50, 40, 255}},
      {"pal4.png", zel::ImageRgbx8, 2, {30, 20, 10, 255, 60, 50, 40, 255}},
      {"grey.png", zel::ImageL8, 3, {0, 100, 255}},
      {"grey1.png", zel::ImageL8, 8, {255, 0, 255, 0, 0, 0, 0, 0}},
      {"grey_trns.png", zel::ImageL8A8, 3, {0, 255, 100, 0, 255, 255}},
      {"grey_alpha.png", zel::ImageL8A8, 2, {5, 6, 7, 8}},
      {"rgba16.png", zel::ImageRgba8, 1, {0xFF, 0xAB, 0x12, 0x80}},
      {"interlaced.png", zel::ImageRgbx8, 9, expected_interlaced},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    cImage image;
    ASSERT_EQ(Read(row.file, image), zel::FileOk);
    EXPECT_EQ(image.FormatId(), row.format);
    EXPECT_EQ(image.Width(), row.width);
    EXPECT_EQ(image.LevelCount(), 1);
    EXPECT_EQ(LevelBytes(image), row.bytes);
  }

  // The single reader keeps the file's channel order.
  cImage raw;
  // Red comes first here, unlike through ReadImage. The argument order differs too: the path comes
  // first in ReadPng, the image first in ReadImage.
  ASSERT_EQ(cDataManager::ReadPng(P("pal_trns.png"), &raw), zel::FileOk);
  EXPECT_EQ(LevelBytes(raw), (std::vector<uint8_t>{10, 20, 30, 128, 40, 50, 60, 255}));
}

TEST_F(ImageTest, PngGammaFromTheFile) {
  PngSpec spec;
  spec.rows = {128};
  WritePng(Os("plain.png"), spec);
  spec.gamma = 1.0;  // linear data, shown on a 2.2 screen
  WritePng(Os("linear.png"), spec);
  cImage plain, linear;
  ASSERT_EQ(Read("plain.png", plain), zel::FileOk);
  ASSERT_EQ(Read("linear.png", linear), zel::FileOk);
  EXPECT_EQ(plain.Level(0)[0], 128);
  // 255 * (128 / 255)^(1 / 2.2) is about 186. The file without a gamma entry must keep its 128.
  EXPECT_NEAR(linear.Level(0)[0], 186, 1);
}

TEST_F(ImageTest, JpegGreyRgbAndCmyk) {
  // Flat colours keep the loss of JPEG compression small enough for the narrow tolerances below.
  WriteJpeg(Os("grey.jpg"), 16, 16, 1, std::vector<uint8_t>(256, 100));
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 256; ++i) rgb.insert(rgb.end(), {200, 50, 20});
  WriteJpeg(Os("rgb.jpg"), 16, 16, 3, rgb);
  std::vector<uint8_t> cmyk;
  for (int i = 0; i < 64; ++i) cmyk.insert(cmyk.end(), {10, 20, 30, 40});
  WriteJpeg(Os("cmyk.jpg"), 8, 8, 4, cmyk);

  cImage grey;
  ASSERT_EQ(Read("grey.jpg", grey), zel::FileOk);
  EXPECT_EQ(grey.FormatId(), zel::ImageL8);
  EXPECT_EQ(grey.Width(), 16u);
  ExpectNear(LevelBytes(grey), {100}, 2);

  cImage colour;
  ASSERT_EQ(Read("rgb.jpg", colour), zel::FileOk);
  EXPECT_EQ(colour.FormatId(), zel::ImageRgbx8);
  // Written as 200, 50, 20 and read with red and blue swapped, plus the filler byte.
  ExpectNear(LevelBytes(colour), {20, 50, 200, 255}, 4);

  // Four components have no device format: format 0, which no texture takes.
  cImage four;
  ASSERT_EQ(Read("cmyk.jpg", four), zel::FileOk);
  EXPECT_EQ(four.FormatId(), zel::ImageNone);
  EXPECT_EQ(four.Width(), 8u);
  EXPECT_EQ(four.Height(), 8u);
}

TEST_F(ImageTest, AlphaCompanionMerge) {
  PngSpec spec;
  spec.width = 4;
  spec.height = 4;
  spec.colour_type = PNG_COLOR_TYPE_RGB;
  for (int i = 0; i < 16; ++i) spec.rows.insert(spec.rows.end(), {1, 2, 3});
  WritePng(Os("tex.png"), spec);
  // JPEG data under the extension "alpha", with one grey byte per pixel that serves as the alpha
  // value.
  WriteJpeg(Os("tex.alpha"), 4, 4, 1, std::vector<uint8_t>(16, 77));
  WriteJpeg(Os("big.alpha"), 8, 8, 1, std::vector<uint8_t>(64, 77));

  cImage colour, alpha, big;
  ASSERT_EQ(Read("tex.png", colour), zel::FileOk);
  // "alpha" is read like any JPEG.
  ASSERT_EQ(Read("tex.alpha", alpha), zel::FileOk);
  ASSERT_EQ(Read("big.alpha", big), zel::FileOk);
  EXPECT_EQ(alpha.FormatId(), zel::ImageL8);

  // The companion of the wrong size goes first, while the colour image is still Rgbx8, so a merge
  // that wrongly happened would show in the format.
  cImage::MergeAlpha(big, colour);
  EXPECT_EQ(colour.FormatId(), zel::ImageRgbx8);
  cImage::MergeAlpha(alpha, colour);
  EXPECT_EQ(colour.FormatId(), zel::ImageRgba8);
  ExpectNear(LevelBytes(colour), {3, 2, 1, 77}, 1);
}

TEST_F(ImageTest, PvrFiles) {
  // 16 x 16 pixels at 4 bits are 128 bytes. The rising values let the final comparison notice
  // moved or changed bytes.
  std::vector<uint8_t> data4(128);
  for (size_t i = 0; i < data4.size(); ++i) data4[i] = static_cast<uint8_t>(i);
  // The low byte of the flags gives the bit depth, 0x19 for 4 bits and 0x18 for 2, and a mask
  // other than 0 gives the Rgba format. The first file has a higher flag bit set but a mask of 0,
  // and so reads as Rgb.
  WriteOsFile(Os("a.pvr"), PvrFile(16, 16, 0x8019, 0, data4));
  WriteOsFile(Os("b.pvr"), PvrFile(16, 16, 0x19, 0xFF, data4));
  WriteOsFile(Os("c.pvr"), PvrFile(8, 16, 0x18, 0, std::vector<uint8_t>(32, 1)));
  WriteOsFile(Os("d.pvr"), PvrFile(16, 16, 0x10018, 1, std::vector<uint8_t>(64, 2)));
  struct Row {
    const char* file;
    int32_t format;
    uint32_t width, height;
  };
  const Row rows[] = {{"a.pvr", zel::ImagePvrtc4Rgb, 16, 16},
                      {"b.pvr", zel::ImagePvrtc4Rgba, 16, 16},
                      {"c.pvr", zel::ImagePvrtc2Rgb, 8, 16},
                      {"d.pvr", zel::ImagePvrtc2Rgba, 16, 16}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    cImage image;
    ASSERT_EQ(Read(row.file, image), zel::FileOk);
    EXPECT_EQ(image.FormatId(), row.format);
    EXPECT_EQ(image.Width(), row.width);
    EXPECT_EQ(image.Height(), row.height);
  }
  cImage image;
  ASSERT_EQ(Read("a.pvr", image), zel::FileOk);
  // The compressed data must arrive as it stands in the file, neither decoded nor reordered.
  EXPECT_EQ(LevelBytes(image), data4);
}

TEST_F(ImageTest, ExtensionsAndMissingFiles) {
  // All four files hold the same valid PNG, so only the name can decide whether one is read.
  PngSpec spec;
  WritePng(Os("x.png"), spec);
  WritePng(Os("x.PNG"), spec);
  WritePng(Os("x.bmp"), spec);
  WritePng(Os("noext"), spec);
  cImage image;
  // A mark that the six failing reads below must leave in place; it is checked once after them.
  image.Level(0)[0] = 42;
  EXPECT_EQ(Read("x.PNG", image), zel::FileBadData);  // compared exactly
  EXPECT_EQ(Read("x.bmp", image), zel::FileBadData);
  EXPECT_EQ(Read("noext", image), zel::FileBadData);
  EXPECT_EQ(Read("missing.png", image), zel::FileOpenFailed);
  EXPECT_EQ(Read("missing.jpg", image), zel::FileOpenFailed);
  EXPECT_EQ(Read("missing.pvr", image), zel::FileOpenFailed);
  EXPECT_EQ(image.Level(0)[0], 42);
  EXPECT_EQ(cDataManager::ReadImage(nullptr, P("x.png")), zel::FileInternal);
  EXPECT_EQ(cDataManager::ReadPng(P("x.png"), nullptr), zel::FileInternal);
  EXPECT_EQ(cDataManager::ReadJpeg(P("x.png"), nullptr), zel::FileInternal);
  EXPECT_EQ(cDataManager::ReadPvr(P("x.png"), nullptr), zel::FileInternal);
}

TEST_F(ImageTest, ImagesInsideAnArchive) {
  PngSpec spec;
  spec.width = 2;
  spec.rows = {7, 9};
  WritePng(Os("src/texture/Sub/a.png"), spec);
  WriteJpeg(Os("src/texture/b.jpg"), 8, 8, 1, std::vector<uint8_t>(64, 50));
  WriteOsFile(Os("src/texture/c.pvr"), PvrFile(8, 8, 0x19, 0, std::vector<uint8_t>(32, 3)));
  // Zip runs inside src, so the archive lands one folder up, where the reads below look for it.
  ASSERT_TRUE(testfiles::RunZip(Os("src"), "-r ../pack.zip texture"));
  cImage png, jpg, pvr;
  // The archive is addressed like a folder. Letter case is ignored for member names: Texture/sub
  // finds texture/Sub, whereas the extension itself is compared exactly.
  ASSERT_EQ(Read("pack.zip/Texture/sub/a.png", png), zel::FileOk);
  EXPECT_EQ(LevelBytes(png), (std::vector<uint8_t>{7, 9}));
  ASSERT_EQ(Read("pack.zip/texture/b.jpg", jpg), zel::FileOk);
  ExpectNear(LevelBytes(jpg), {50}, 2);
  ASSERT_EQ(Read("pack.zip/texture/c.pvr", pvr), zel::FileOk);
  EXPECT_EQ(LevelBytes(pvr), std::vector<uint8_t>(32, 3));
}

// ---- malformed files ----------------------------------------------------------

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

void PutBe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Rewrites the IHDR size and its checksum.
std::vector<uint8_t> WithPngSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
  // After the 8-byte signature come the chunk's length and type, which puts the width at 16 and
  // the height at 20. The checksum at 29 covers the type and 13 data bytes, 17 in all from offset
  // 12. It has to be renewed, or the file would be refused for its checksum and not for its size.
  PutBe32(png, 16, width);
  PutBe32(png, 20, height);
  PutBe32(png, 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
  return png;
}

// Offset of the first chunk of the type, or 0.
size_t FindPngChunk(const std::vector<uint8_t>& png, const char* type) {
  // Each step passes the length, type and checksum fields, 12 bytes, plus the data: from the
  // header chunk at 8 to 8 + 12 + 13 = 33. The bound keeps the reads of length and type inside the
  // file. 0 can mean "not found" because the signature stands there.
  for (size_t at = 8; at + 8 <= png.size();) {
    if (std::equal(type, type + 4, png.begin() + static_cast<long>(at) + 4)) return at;
    at += 12 + Be32(png, at);
  }
  return 0;
}

// Offset of the JPEG start-of-frame marker.
size_t FindSof(const std::vector<uint8_t>& jpg) {
  for (size_t i = 0; i + 1 < jpg.size(); ++i) {
    // 0xC0 marks a baseline frame and 0xC2 a progressive one. A JPEG opens with 0xFF 0xD8, so 0 is
    // free to mean "not found".
    if (jpg[i] == 0xFF && (jpg[i + 1] == 0xC0 || jpg[i + 1] == 0xC2)) return i;
  }
  return 0;
}

// The process's peak resident size so far.
long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // In kilobytes on Linux. The peak never falls, so callers compare two readings.
  return usage.ru_maxrss;
}

class MalformedImageTest : public ImageTest {
 protected:
  // Both files are read back as bytes, so that each test can damage its own copy.
  void SetUp() override {
    PngSpec spec;
    spec.width = 24;
    spec.height = 20;
    spec.colour_type = PNG_COLOR_TYPE_RGB_ALPHA;
    spec.interlaced = true;
    for (int i = 0; i < 24 * 20 * 4; ++i) spec.rows.push_back(static_cast<uint8_t>(i * 7));
    WritePng(Os("good.png"), spec);
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 32 * 24 * 3; ++i) pixels.push_back(static_cast<uint8_t>(i * 13));
    WriteJpeg(Os("good.jpg"), 32, 24, 3, pixels, 90);
    png_ = ReadOsFile(Os("good.png"));
    jpg_ = ReadOsFile(Os("good.jpg"));
  }

  // Reads bytes written as the file; the image must stay as it was unless 0.
  zel::FileResult ReadBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteOsFile(Os(name), bytes);
    cImage image;
    // The mark and the default 1 x 1 grey format together show whether a failed read touched the
    // image. EXPECT is used because gtest's ASSERT cannot be used in a function that returns a
    // value.
    image.Level(0)[0] = 42;
    zel::FileResult result = Read(name, image);
    if (result != zel::FileOk) {
      EXPECT_EQ(image.FormatId(), zel::ImageL8);
      EXPECT_EQ(image.Width(), 1u);
      EXPECT_EQ(image.Level(0)[0], 42);
    }
    return result;
  }

  // n must not exceed the size of bytes.
  std::vector<uint8_t> Cut(const std::vector<uint8_t>& bytes, size_t n) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n));
  }

  std::vector<uint8_t> png_;
  std::vector<uint8_t> jpg_;
};

TEST_F(MalformedImageTest, Png) {
  // A wrong or incomplete signature is FileBadData; once the signature is right, damage gives
  // FileInternal.
  EXPECT_EQ(ReadBytes("sig.png", std::vector<uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g', '!', 0}),
            zel::FileBadData);
  EXPECT_EQ(ReadBytes("empty.png", {}), zel::FileBadData);
  EXPECT_EQ(ReadBytes("short.png", Cut(png_, 5)), zel::FileBadData);
  // Starts after the intact signature. The added 1 keeps the step above zero and the number of
  // cuts at 23 or fewer.
  for (size_t n = 8; n < png_.size(); n += png_.size() / 23 + 1) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ReadBytes("cut.png", Cut(png_, n)), zel::FileInternal);
  }
  // A changed byte in the image data fails its checksum.
  std::vector<uint8_t> damaged = png_;
  size_t idat = FindPngChunk(png_, "IDAT");
  ASSERT_NE(idat, 0u);
  // Skips the chunk's length and type, then goes five bytes into its data.
  damaged[idat + 8 + 5] ^= 0x40;
  EXPECT_EQ(ReadBytes("crc.png", damaged), zel::FileInternal);
  // Sizes beyond the limit are refused before any pixel buffer exists.
  EXPECT_EQ(ReadBytes("wide.png", WithPngSize(png_, 100000, 20)), zel::FileInternal);
  // 0x7FFFFFFF is the largest side the PNG format permits, so the header is legal and only the
  // reader's own limit refuses it.
  EXPECT_EQ(ReadBytes("huge.png", WithPngSize(png_, 0x7FFFFFFF, 0x7FFFFFFF)), zel::FileInternal);
  // A size that disagrees with the data.
  EXPECT_EQ(ReadBytes("tall.png", WithPngSize(png_, 24, 4000)), zel::FileInternal);
  // Any damage gives a result, never a crash.
  for (size_t at = 8; at < png_.size(); at += 3) {
    // The signature is spared, which rules out FileBadData as a result. ReadBytes also checks
    // after each failure that the image is unchanged.
    std::vector<uint8_t> bytes = png_;
    bytes[at] ^= 0xA5;
    zel::FileResult result = ReadBytes("flip.png", bytes);
    EXPECT_TRUE(result == zel::FileOk || result == zel::FileInternal) << "byte " << at;
  }
}

TEST_F(MalformedImageTest, Jpeg) {
  // Unlike an empty PNG, which fails as FileBadData, an empty JPEG is FileInternal.
  EXPECT_EQ(ReadBytes("empty.jpg", {}), zel::FileInternal);
  EXPECT_EQ(ReadBytes("garbage.jpg", std::vector<uint8_t>(300, 0x37)), zel::FileInternal);
  std::vector<uint8_t> soi_garbage = {0xFF, 0xD8};
  soi_garbage.resize(500, 0x11);
  EXPECT_EQ(ReadBytes("soi.jpg", soi_garbage), zel::FileInternal);
  size_t sof = FindSof(jpg_);
  ASSERT_NE(sof, 0u);
  // Cut inside the headers: no image.
  for (size_t n : {size_t{1}, size_t{2}, size_t{10}, sof, sof + 6}) {
    SCOPED_TRACE(n);
    // The cut at sof + 6 falls between the two bytes of the frame height.
    EXPECT_EQ(ReadBytes("head.jpg", Cut(jpg_, n)), zel::FileInternal);
  }
  // Cut inside the scan: the library would make up the rest of the picture;
  // the file is refused instead of a half-grey image read as a success.
  for (size_t n = jpg_.size() - 2; n > jpg_.size() / 2; n -= 37) {
    SCOPED_TRACE(n);
    // The first cut takes off just the two-byte end marker, and even that must be refused. The
    // loop stays in the second half of the file, away from the headers.
    EXPECT_EQ(ReadBytes("tail.jpg", Cut(jpg_, n)), zel::FileInternal);
  }
  // A frame size beyond the limit.
  std::vector<uint8_t> huge = jpg_;
  // The frame stores height at 5 and width at 7 from its marker, high byte first, so both become
  // 0xFFF0 = 65520.
  huge[sof + 5] = 0xFF;
  huge[sof + 6] = 0xF0;
  huge[sof + 7] = 0xFF;
  huge[sof + 8] = 0xF0;
  EXPECT_EQ(ReadBytes("huge.jpg", huge), zel::FileInternal);
  // Begins after the two-byte start marker.
  for (size_t at = 2; at < jpg_.size(); at += 5) {
    std::vector<uint8_t> bytes = jpg_;
    bytes[at] ^= 0x5A;
    zel::FileResult result = ReadBytes("flip.jpg", bytes);
    EXPECT_TRUE(result == zel::FileOk || result == zel::FileInternal) << "byte " << at;
  }
}

TEST_F(MalformedImageTest, Pvr) {
  std::vector<uint8_t> good = PvrFile(16, 16, 0x19, 0, std::vector<uint8_t>(128, 9));
  EXPECT_EQ(ReadBytes("ok.pvr", good), zel::FileOk);
  EXPECT_EQ(ReadBytes("empty.pvr", {}), zel::FileBadData);
  // The header takes 52 bytes, so 40 cut it short, while the cut at 52 further down leaves it
  // whole with no data behind it.
  EXPECT_EQ(ReadBytes("header.pvr", Cut(good, 40)), zel::FileBadData);
  // Shorter than the header says: refused, never uninitialised pixels.
  EXPECT_EQ(ReadBytes("short.pvr", Cut(good, good.size() - 1)), zel::FileBadData);
  EXPECT_EQ(ReadBytes("nodata.pvr", Cut(good, 52)), zel::FileBadData);
  EXPECT_EQ(ReadBytes("tag.pvr", PvrFile(16, 16, 0x19, 0, std::vector<uint8_t>(128), 0x21525651)),
            zel::FileBadData);
  // 512 bytes are more than a 16 x 16 image needs at 2 or 4 bits, so the refusal is due to the
  // format and not to missing data.
  EXPECT_EQ(ReadBytes("fmt.pvr", PvrFile(16, 16, 0x12, 0, std::vector<uint8_t>(512))),
            zel::FileBadData);
  EXPECT_EQ(ReadBytes("zero.pvr", PvrFile(0, 16, 0x19, 0, std::vector<uint8_t>(128))),
            zel::FileBadData);
  // Multiplied in 32 bits these sides would wrap to 1 pixel, which 128 bytes could seem to
  // satisfy.
  EXPECT_EQ(ReadBytes("huge.pvr", PvrFile(0xFFFFFFFF, 0xFFFFFFFF, 0x19, 0, std::vector<uint8_t>(128))),
            zel::FileBadData);
  // 8192 x 8192 at 4 bits would need 32 MiB of data.
  EXPECT_EQ(ReadBytes("big.pvr", PvrFile(8192, 8192, 0x19, 0, std::vector<uint8_t>(128))),
            zel::FileBadData);
}

TEST_F(MalformedImageTest, DamagedArchiveMembers) {
  WriteOsFile(Os("src/good.png"), png_);
  WriteOsFile(Os("src/good.jpg"), jpg_);
  // Option -0 stores the members uncompressed, so a byte flipped in the archive is a byte of the
  // image file itself.
  ASSERT_TRUE(testfiles::RunZip(Os("src"), "-0 ../stored.zip good.png good.jpg"));
  std::vector<uint8_t> zip = ReadOsFile(Os("stored.zip"));
  // Flip bytes inside both stored members' data (after their local headers).
  size_t first = 30 + (zip[26] | (zip[27] << 8)) + (zip[28] | (zip[29] << 8));
  // A local header is 30 fixed bytes plus a name and an extra field, whose lengths stand
  // little-endian at 26 and 28. Stored data is as long as the file, so the second header follows
  // right after png_.size() bytes.
  size_t second = first + png_.size();
  size_t second_data = second + 30 + (zip[second + 26] | (zip[second + 27] << 8)) +
                       (zip[second + 28] | (zip[second + 29] << 8));
  zip[first + png_.size() / 2] ^= 0xFF;
  zip[second_data + jpg_.size() / 2] ^= 0xFF;
  WriteOsFile(Os("damaged.zip"), zip);
  cImage image;
  EXPECT_EQ(Read("damaged.zip/good.png", image), zel::FileInternal);
  // A checksum that fails is the same failure for every reader.
  EXPECT_EQ(Read("damaged.zip/good.jpg", image), zel::FileInternal);
  WriteOsFile(Os("cut.zip"), Cut(zip, zip.size() - 30));
  // The archive's closing record is at least 22 bytes long, so losing 30 destroys it: the archive
  // cannot be opened at all, which differs from a damaged member.
  EXPECT_EQ(Read("cut.zip/good.png", image), zel::FileOpenFailed);
}

}  // namespace

namespace {

// Every damaged file a reader refuses is named in the log with what was
// wrong; nothing goes to the standard error stream.
TEST_F(MalformedImageTest, DamagedFilesAreNamedInTheLog) {
  std::vector<uint8_t> pvr = PvrFile(16, 16, 0x19, 0, std::vector<uint8_t>(128, 9));
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char16_t* format;
    const char16_t* reason;  // in the second argument, when not null
  } kCases[] = {
      {"cut.jpg", Cut(jpg_, jpg_.size() - 40), u"Damaged JPEG file %s: %s",
       u"Premature end of JPEG file"},
      {"header.pvr", Cut(pvr, 40), u"Invalid PVR file %s: %s", u"the header is cut short"},
      {"short.pvr", Cut(pvr, pvr.size() - 1), u"Invalid PVR file %s: %s",
       u"less data than its header says"},
      {"tag.pvr", PvrFile(16, 16, 0x19, 0, std::vector<uint8_t>(128), 0x21525651),
       u"Invalid PVR file %s: %s", u"no PVR tag"},
      {"fmt.pvr", PvrFile(16, 16, 0x12, 0, std::vector<uint8_t>(512)), u"Invalid PVR file %s: %s",
       u"a pixel format other than PVRTC 2 or 4 bits"},
      {"huge.pvr", PvrFile(0xFFFFFFFF, 16, 0x19, 0, std::vector<uint8_t>(128)),
       u"Invalid PVR file %s: %s", u"a size of no pixels or beyond the largest texture"},
  };
  // Each file gets a fresh recorder, made after the file is written, so the single line expected
  // comes from the read alone.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteOsFile(Os(c.name), c.bytes);
    testfiles::LogRecorder log;
    // The JPEG library prints its messages to standard error by default, so an empty capture shows
    // that they went to the log instead.
    testing::internal::CaptureStderr();
    cImage image;
    EXPECT_NE(Read(c.name, image), zel::FileOk);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].sender, u"Data Manager");
    EXPECT_EQ(log.lines[0].format, c.format);
    EXPECT_EQ(log.lines[0].argument, P(c.name).FullPath().Text());
  }
  // The reason, through the whole log line.
  testing_log::RecordingLog log;
  cImage image;
  // The files still exist from the loop above. Reading them in table order makes entry i of the
  // log belong to case i, given the count checked next.
  for (const auto& c : kCases) Read(c.name, image);
  ASSERT_EQ(log.Entries().size(), std::size(kCases));
  for (size_t i = 0; i < std::size(kCases); ++i) {
    EXPECT_NE(log.Entries()[i].text.find(kCases[i].reason), std::u16string::npos)
        << log.Dump();
  }
}

// A text chunk claiming 2 GiB in a 44-byte file costs nothing: text chunks
// are skipped, never allocated by their declared length.
TEST_F(MalformedImageTest, APngTextChunksClaimedLengthIsNeverAllocated) {
  // 8 bytes of signature and 25 of header chunk: length, type, 13 data bytes and checksum.
  std::vector<uint8_t> tiny(png_.begin(), png_.begin() + 33);  // signature and header
  for (const char* type : {"tEXt", "zTXt", "iTXt"}) {
    SCOPED_TRACE(type);
    std::vector<uint8_t> bytes = tiny;
    // 0x7FFFFFF0 is just under the largest length PNG permits, so the length is not refused as
    // illegal. With type and three data bytes the file has 33 + 4 + 4 + 3 = 44 bytes.
    const uint8_t chunk[] = {0x7F, 0xFF, 0xFF, 0xF0};
    bytes.insert(bytes.end(), chunk, chunk + 4);
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), {'K', 'e', 'y'});
    ASSERT_EQ(bytes.size(), 44u);
    const long before = PeakResidentKilobytes();
    EXPECT_EQ(ReadBytes("text.png", bytes), zel::FileInternal);
    // 64 MiB leaves room for ordinary growth but lies far below the 2 GiB claimed.
    EXPECT_LT(PeakResidentKilobytes() - before, 64 * 1024) << "kB more at the peak";
  }
}

TEST_F(MalformedImageTest, FailuresAreLogged) {
  WriteOsFile(Os("sig.png"), std::string("not a png file"));
  WriteOsFile(Os("bad.jpg"), std::string("not a jpeg file"));
  // 60 bytes keep the signature and header whole and end inside what follows, so this file fails
  // later than the other two.
  std::vector<uint8_t> cut(png_.begin(), png_.begin() + 60);
  WriteOsFile(Os("cut.png"), cut);
  testfiles::LogRecorder log;
  cImage image;
  Read("sig.png", image);
  Read("bad.jpg", image);
  Read("cut.png", image);
  // One line per failed read, in the order of the calls; the count must hold before the lines are
  // indexed.
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0].sender, u"Data Manager");
  EXPECT_EQ(log.lines[0].format, u"Invalid PNG format: Unknown signature in file %s");
  EXPECT_EQ(log.lines[0].argument, P("sig.png").FullPath().Text());
  EXPECT_EQ(log.lines[1].format, u"Internal error in JPEG file: %s");
  EXPECT_EQ(log.lines[1].argument, P("bad.jpg").FullPath().Text());
  EXPECT_EQ(log.lines[2].sender, u"Data Manager");
  EXPECT_EQ(log.lines[2].argument, P("cut.png").FullPath().Text());
}

}  // namespace
