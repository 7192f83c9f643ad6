#include "tests/app/app_fixture.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/app/loading.h"
#include "engine/math/string.h"
#include "engine/script/script.h"
#include "tests/support/harness.h"

namespace apptest {

void WritePng(const std::string& path, uint32_t width, uint32_t height, uint8_t r, uint8_t g,
              uint8_t b) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(width * 3);
  for (uint32_t x = 0; x < width; ++x) {
    row[x * 3] = r;
    row[x * 3 + 1] = g;
    row[x * 3 + 2] = b;
  }
  for (uint32_t y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

void WriteJpeg(const std::string& path, uint32_t width, uint32_t height, int components,
               uint8_t value) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(width * static_cast<uint32_t>(components), value);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
}

void WriteText(const std::string& path, const std::string& utf8) {
  if (!testing_shell::WriteUtf16File(path, utf8)) throw std::runtime_error("cannot write " + path);
}

cPlayerBase* FakeApp::CreatePlayer(const zel::cString& folder) {
  zel::cString name = folder;
  zel::cString realFolder = folder;
  if (folder.Empty()) {
    char folderName[32];
    std::snprintf(folderName, sizeof folderName, "plr%03u", GetPlayerCounter());
    realFolder = zel::cString::Utf8(folderName);
    name = u"Player";
  }
  const std::string key = realFolder.Utf8String();
  created.push_back(key);
  auto it = names.find(key);
  if (it != names.end()) name = zel::cString::Utf8(it->second);
  bool loads = true;
  for (const auto& bad : unreadable) loads = loads && bad != key;
  return new FakePlayer(calls, realFolder, name, loads);
}

void AppTest::SetUp() {
  savedApp_ = zel::GetPathMacro(zel::PathMacro::AppPath);
  savedStatic_ = zel::GetPathMacro(zel::PathMacro::StaticPath);
  std::filesystem::create_directories(App("profile"));
  std::filesystem::create_directories(Static("conf"));
  zel::SetPathMacro(zel::PathMacro::AppPath, temp_.Engine("app"));
  zel::SetPathMacro(zel::PathMacro::StaticPath, temp_.Engine("static"));
  log_ = std::make_unique<testing_log::RecordingLog>();
  ASSERT_TRUE(CreateScript());
  RegisterEngineScriptFunctions();
}

void AppTest::TearDown() {
  DestroyScript();
  log_.reset();
  zel::SetPathMacro(zel::PathMacro::AppPath, savedApp_);
  zel::SetPathMacro(zel::PathMacro::StaticPath, savedStatic_);
}

std::vector<uint8_t> AppTest::CounterBytes(uint32_t counter, const std::u16string& name) {
  std::vector<uint8_t> b;
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(counter >> (8 * i)));
  b.push_back(static_cast<uint8_t>(name.size()));
  b.push_back(static_cast<uint8_t>(name.size() >> 8));
  for (char16_t u : name) {
    b.push_back(static_cast<uint8_t>(u));
    b.push_back(static_cast<uint8_t>(u >> 8));
  }
  return b;
}

bool AppTest::LogHas(const std::u16string& text) const {
  for (const auto& e : log_->Entries()) {
    if (e.text.find(text) != std::u16string::npos) return true;
  }
  return false;
}

}  // namespace apptest
