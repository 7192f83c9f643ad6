// Builds the seed corpora of the fuzz targets: files of the data build (the
// level and layout files among them) and the content sources, sorted by the
// reader that takes them, the committed
// hand-made seeds, and a few seeds made here because they are binary (PVR
// headers, zip archives, "counter.dat" records, the alpha-merge pairs, and
// the profile's files, written by the game's own writers).
//
// usage: molvane_fuzz_seeds <data dir> <test-data dir> <content dir>
//                           <hand-made seeds dir> <corpus dir>
#include <minizip/zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/data_manager.h"
#include "engine/files/path.h"
#include "engine/math/byte_stream.h"
#include "game/player.h"
#include "game/settings.h"
#include "screens/achieve_widget.h"
#include "screens/map_widget.h"
#include "world/achieve.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Data files above this size make a fuzz step slow for little gain.
constexpr uintmax_t kMaxSeed = 100 * 1024;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

void PutLe32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Every file under root with that extension and at most kMaxSeed bytes.
std::vector<fs::path> Files(const fs::path& root, const std::string& extension) {
  std::vector<fs::path> out;
  if (!fs::is_directory(root)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == extension &&
        entry.file_size() <= kMaxSeed) {
      out.push_back(entry.path());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

void CopyAll(const std::vector<fs::path>& files, const fs::path& target) {
  fs::create_directories(target);
  for (const fs::path& f : files) {
    fs::copy_file(f, target / f.filename(), fs::copy_options::overwrite_existing);
  }
}

// A PVR version 2 header (PVRTC 2 or 4 bits a pixel) and its data.
Bytes Pvr(uint32_t width, uint32_t height, uint32_t flags, uint32_t alphaMask, size_t dataSize) {
  Bytes b;
  PutLe32(b, 52);
  PutLe32(b, height);
  PutLe32(b, width);
  PutLe32(b, 0);  // mip levels
  PutLe32(b, flags);
  PutLe32(b, static_cast<uint32_t>(dataSize));
  for (int i = 0; i < 4; ++i) PutLe32(b, 0);  // bit count, red, green, blue masks
  PutLe32(b, alphaMask);
  PutLe32(b, 0x21525650);  // "PVR!"
  PutLe32(b, 1);           // surfaces
  for (size_t i = 0; i < dataSize; ++i) b.push_back(static_cast<uint8_t>(i * 37));
  return b;
}

// "counter.dat": the next profile number and the remembered name.
Bytes Counter(uint32_t counter, const std::u16string& name, int claimedUnits = -1) {
  Bytes b;
  PutLe32(b, counter);
  const uint32_t units = claimedUnits < 0 ? static_cast<uint32_t>(name.size()) : claimedUnits;
  b.push_back(static_cast<uint8_t>(units));
  b.push_back(static_cast<uint8_t>(units >> 8));
  for (char16_t u : name) {
    b.push_back(static_cast<uint8_t>(u));
    b.push_back(static_cast<uint8_t>(u >> 8));
  }
  return b;
}

// A texture and its alpha companion in the alpha-merge target's layout.
Bytes AlphaPair(uint8_t kind, const Bytes& colour, const Bytes& alpha) {
  Bytes b{kind};
  PutLe32(b, static_cast<uint32_t>(colour.size()));
  b.insert(b.end(), colour.begin(), colour.end());
  b.insert(b.end(), alpha.begin(), alpha.end());
  return b;
}

// The file picks of profile_fuzz.cpp.
constexpr uint8_t kPlayerSeed = 0, kMapSeed = 1, kAchieveSeed = 2, kSettingsSeed = 3;

Bytes BytesOf(const zel::cByteStream& stream) {
  return Bytes(stream.Data(), stream.Data() + stream.Size());
}

Bytes Picked(uint8_t pick, const Bytes& content) {
  Bytes b{pick};
  b.insert(b.end(), content.begin(), content.end());
  return b;
}

Bytes PlayerRecord(const std::u16string& name, int32_t bank, bool seasoned) {
  cPlayer player(zel::cString(), nullptr);
  player.SetName(zel::cString(name));
  player.bank = bank;
  if (seasoned) {
    player.introPending = false;
    player.showHints = false;
    player.goldTotal = 123456;
    player.fires = 40;
    player.pictures = 12;
    player.buildings = 300;
    player.people = 900;
    player.bankTotal = 250000;
    for (size_t i = 0; i < player.achievements.size(); i += 3) player.achievements[i] = 1;
  }
  zel::cByteStream out;
  player.WriteRecord(out);
  return BytesOf(out);
}

template <class Screen>
Bytes ProgressRecord(Screen& screen) {
  zel::cByteStream out;
  screen.SaveProgressState(out);
  return BytesOf(out);
}

// The profile's seeds, written by the game's own writers (the layouts of
// the screens come from the data build). Each starts with the byte that
// picks its file (see profile_fuzz.cpp). The progress records also seed
// "object_file", which reads them as the containers' state.
bool ProfileSeeds(const fs::path& data, const fs::path& corpus) {
  zel::SetPathMacro(zel::PathMacro::StaticPath, zel::FromOsPath(data.string()));
  bool ok = true;
  auto seed = [&](const char* target, const std::string& name, const Bytes& bytes) {
    ok = ok && WriteFile(corpus / target / name, bytes);
  };

  seed("profile", "player_new", Picked(kPlayerSeed, PlayerRecord(u"", 0, false)));
  seed("profile", "player_named", Picked(kPlayerSeed, PlayerRecord(u"Ann", 1500, false)));
  seed("profile", "player_seasoned",
       Picked(kPlayerSeed, PlayerRecord(u"Gr\u00FC\u00DF \u4E16", 98765, true)));

  // A screen's record of a new game and of one under way ("played").
  auto progress = [&](auto& screen, uint8_t pick, const std::string& name, auto play) {
    screen.ResetProgress();
    const Bytes fresh = ProgressRecord(screen);
    play();
    const Bytes played = ProgressRecord(screen);
    ok = ok && !fresh.empty();
    seed("profile", name + "_new", Picked(pick, fresh));
    seed("profile", name + "_played", Picked(pick, played));
    seed("object_file", name + "_new.dat", fresh);
    seed("object_file", name + "_played.dat", played);
    screen.Clear();
  };
  cMapWidget map;
  progress(map, kMapSeed, "map", [&] {
    for (int32_t level = 0; level < 12; ++level) map.SetMedal(level, kMedalBronze + level % 3);
    map.SetCurrentLevel(12);
  });
  cAchieveWidget achieve;
  progress(achieve, kAchieveSeed, "achieve", [&] {
    int32_t n = 0;
    for (cObject* object : achieve.Trophies()) {
      static_cast<cAchieve*>(object)->SetMode(n++ % 2 == 0 ? kAchieveShown : kAchieveUnlocking);
    }
  });

  // The settings as the options write them (UTF-16 with its mark).
  GameSettings settings;
  settings.fullScreen = false;
  settings.soundVolume = 7500;
  settings.musicVolume = 2500;
  settings.locale = zel::cString(u"en");
  const zel::cPath written(zel::FromOsPath((corpus / "settings.tmp").string()));
  ok = ok && cDataManager::WriteText(written, FormatSettings(settings)) == zel::FileOk;
  seed("profile", "settings", Picked(kSettingsSeed, ReadFile(corpus / "settings.tmp")));
  std::error_code ignored;
  fs::remove(corpus / "settings.tmp", ignored);
  return ok;
}

bool Zip(const fs::path& path, const std::vector<std::pair<std::string, Bytes>>& members,
         int level) {
  fs::create_directories(path.parent_path());
  zipFile zip = zipOpen(path.string().c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const auto& [name, bytes] : members) {
    zip_fileinfo info{};
    ok = ok && zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   level == 0 ? 0 : Z_DEFLATED, level) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: molvane_fuzz_seeds <data dir> <test-data dir> <content dir> "
                 "<seeds dir> <corpus dir>\n");
    return 2;
  }
  const fs::path data = argv[1], testData = argv[2], content = argv[3], seeds = argv[4];
  const fs::path corpus = argv[5];
  std::error_code ignored;
  fs::remove_all(corpus, ignored);

  const auto png = Files(data, ".png");
  const auto jpg = Files(data, ".jpg");
  const auto ogg = Files(data, ".ogg");
  const auto tones = Files(testData, ".ogg");
  const auto text = Files(data, ".lua");
  if (png.empty() || jpg.empty() || ogg.empty() || text.empty()) {
    std::fprintf(stderr, "molvane_fuzz_seeds: the data build in %s is missing files\n", argv[1]);
    return 1;
  }

  CopyAll(png, corpus / "png");
  CopyAll(jpg, corpus / "jpeg");
  CopyAll(ogg, corpus / "ogg_sample");
  CopyAll(tones, corpus / "ogg_sample");
  CopyAll(ogg, corpus / "ogg_stream");
  CopyAll(tones, corpus / "ogg_stream");
  CopyAll(text, corpus / "utf16_text");
  CopyAll(Files(data / "conf", ".txt"), corpus / "utf16_text");
  CopyAll(Files(content, ".lua"), corpus / "lua_chunk");
  CopyAll(Files(data / "comics", ".CMX"), corpus / "cmx");
  const auto levels = Files(data / "level", ".lvl");
  const auto layouts = Files(data / "level", ".lvx");
  if (levels.empty() || layouts.empty()) {
    std::fprintf(stderr, "molvane_fuzz_seeds: no level files in %s/level\n", argv[1]);
    return 1;
  }
  CopyAll(levels, corpus / "object_file");
  CopyAll(layouts, corpus / "object_file");
  for (const char* target : {"lua_chunk", "atlas"}) {
    CopyAll(Files(seeds / target, ".lua"), corpus / target);
  }

  bool ok = true;
  ok = ok && WriteFile(corpus / "pvr/pvrtc4.pvr", Pvr(16, 16, 0x8019, 0, 128));
  ok = ok && WriteFile(corpus / "pvr/pvrtc4_alpha.pvr", Pvr(16, 16, 0x19, 0xFF, 128));
  ok = ok && WriteFile(corpus / "pvr/pvrtc2.pvr", Pvr(8, 16, 0x18, 0, 32));
  ok = ok && WriteFile(corpus / "pvr/short.pvr", Pvr(64, 64, 0x19, 0, 10));

  const Bytes smallPng = ReadFile(png.front());
  const Bytes smallJpg = ReadFile(jpg.front());
  ok = ok && WriteFile(corpus / "alpha_merge/png_jpg", AlphaPair(0, smallPng, smallJpg));
  ok = ok && WriteFile(corpus / "alpha_merge/jpg_jpg", AlphaPair(1, smallJpg, smallJpg));
  ok = ok && WriteFile(corpus / "alpha_merge/pvr_jpg", AlphaPair(2, Pvr(16, 16, 0x19, 0, 128), smallJpg));

  const std::vector<Bytes> counters = {
      Counter(1, u"Player"), Counter(0, u""), Counter(0xFFFFFFFFu, u"x"),
      Counter(7, u"Gr\u00FC\u00DF", 0x7FFF), Bytes{1, 0, 0}};
  for (size_t i = 0; i < counters.size(); ++i) {
    ok = ok && WriteFile(corpus / "counter" / ("counter" + std::to_string(i) + ".dat"), counters[i]);
    ok = ok && WriteFile(corpus / "byte_stream" / ("counter" + std::to_string(i) + ".dat"), counters[i]);
  }
  CopyAll(Files(data / "conf", ".lua"), corpus / "byte_stream");

  const std::vector<std::pair<std::string, Bytes>> members = {
      {"m.bin", counters[0]},
      {"dir/m.bin", counters[3]},
      {"t.lua", ReadFile(text.front())},
      {"i.png", smallPng},
      {"i.jpg", smallJpg}};
  ok = ok && Zip(corpus / "zip_member/stored.zip", members, 0);
  ok = ok && Zip(corpus / "zip_member/deflated.zip", members, 6);
  ok = ok && ProfileSeeds(data, corpus);
  if (!ok) {
    std::fprintf(stderr, "molvane_fuzz_seeds: cannot write the corpus in %s\n", argv[5]);
    return 1;
  }
  return 0;
}
