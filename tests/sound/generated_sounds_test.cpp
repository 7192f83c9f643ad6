// The game's generated sounds in data/: each decodes, has its length and its
// level, and the effects differ from each other in character; the tunes loop
// without a seam, each in its own key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backend/audio.h"
#include "tests/support/audio_sink.h"
#include "tests/support/game_sounds.h"

namespace audio = backend::audio;
using testaudio::AudioSink;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Amplitude of the component at hz in the mono mix (Goertzel over all of it).
double Component(const std::vector<float>& stereo, double hz) {
  double w = 2 * kPi * hz / 44100.0, coeff = 2 * std::cos(w), s1 = 0, s2 = 0;
  size_t frames = stereo.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    double s = 0.5 * (stereo[2 * i] + stereo[2 * i + 1]) + coeff * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coeff * s1 * s2)) / static_cast<double>(frames);
}

// The strongest component within a quarter tone of hz.
double Band(const std::vector<float>& stereo, double hz) {
  double best = 0;
  for (int k = -2; k <= 2; k += 2) best = std::max(best, Component(stereo, hz * std::pow(2.0, k / 144.0)));
  return best;
}

double Db(double ratio) { return 20 * std::log10(std::max(ratio, 1e-12)); }

// RMS of the mono mix below 250 Hz and above 2 kHz (two one-pole stages
// each): how much of a sound is rumble and how much is hiss and ring.
struct LowHigh {
  double low = 0, high = 0;
};
LowHigh Split(const std::vector<float>& stereo) {
  const double a_low = 1 - std::exp(-2 * kPi * 250 / 44100.0), a_high = 1 - std::exp(-2 * kPi * 2000 / 44100.0);
  double l1 = 0, l2 = 0, h1 = 0, h2 = 0, low = 0, high = 0;
  size_t frames = stereo.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    double x = 0.5 * (stereo[2 * i] + stereo[2 * i + 1]);
    l1 += a_low * (x - l1);
    l2 += a_low * (l1 - l2);
    h1 += a_high * (x - h1);
    double hp1 = x - h1;
    h2 += a_high * (hp1 - h2);
    double hp2 = hp1 - h2;
    low += l2 * l2;
    high += hp2 * hp2;
  }
  return {std::sqrt(low / frames), std::sqrt(high / frames)};
}

// Level of each of 9 bands an octave apart from 40 Hz, relative to the
// strongest, in dB: a coarse fingerprint of a sound's colour.
std::vector<double> Colour(const std::vector<float>& stereo) {
  std::vector<double> bands;
  for (int b = 0; b < 9; ++b) {
    double level = 0;
    for (int k = 0; k < 4; ++k) level = std::max(level, Band(stereo, 40.0 * std::pow(2.0, b + k / 4.0)));
    bands.push_back(level);
  }
  double top = *std::max_element(bands.begin(), bands.end());
  for (double& v : bands) v = std::max(-40.0, Db(v / top));
  return bands;
}

// Level over time in 16 slices, relative to the loudest, in dB.
std::vector<double> Shape(const std::vector<float>& stereo) {
  std::vector<double> slices;
  size_t frames = stereo.size() / 2, n = std::max<size_t>(1, frames / 16);
  for (size_t at = 0; at + n <= frames && slices.size() < 16; at += n) {
    slices.push_back(AudioSink::Rms(stereo, at, n));
  }
  double top = *std::max_element(slices.begin(), slices.end());
  for (double& v : slices) v = std::max(-40.0, Db(v / top));
  return slices;
}

double Distance(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) d += std::fabs(a[i] - b[i]);
  return d / static_cast<double>(std::min(a.size(), b.size()));
}

// The step from the last frame to the first is no larger than twice the
// largest step around it (the codec's own error at the file's ends stays
// well inside that; a note cut at the loop point does not).
void ExpectSeamlessLoop(const std::vector<float>& pcm) {
  for (size_t c = 0; c < 2; ++c) {
    SCOPED_TRACE(c == 0 ? "left" : "right");
    double around = 0;
    for (size_t i = 1; i < 200; ++i) {
      around = std::max<double>(around, std::fabs(pcm[2 * i + c] - pcm[2 * (i - 1) + c]));
      around = std::max<double>(around, std::fabs(pcm[pcm.size() - 2 * i + c] - pcm[pcm.size() - 2 * (i + 1) + c]));
    }
    double seam = std::fabs(pcm[pcm.size() - 2 + c] - pcm[c]);
    EXPECT_LE(seam, 2 * around + 1e-3) << "around " << around;
  }
}

class GeneratedSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(audio::Init(audio::kNoDevice, 44100));
    audio::SetConfig(audio::kConfigSampleVolume, 10000);
    audio::SetConfig(audio::kConfigStreamVolume, 10000);
  }
  void TearDown() override { audio::Free(); }

  // The whole decoded file as the mixer plays it at full volume.
  std::vector<float> Decode(const std::string& relative, bool stream, uint64_t* frames) {
    bytes_ = AudioSink::ReadFile(AudioSink::DataFile(relative));
    EXPECT_FALSE(bytes_.empty()) << relative;
    audio::Handle channel;
    if (stream) {
      channel = audio::StreamCreate(bytes_.data(), bytes_.size(), audio::kFlagPrescan);
      *frames = audio::ChannelGetLength(channel);
    } else {
      audio::Handle sample = audio::SampleLoad(bytes_.data(), bytes_.size(), 1, 0);
      channel = audio::SampleGetChannel(sample, false);
      *frames = audio::SampleGetLength(sample);
    }
    EXPECT_NE(channel, 0u) << relative;
    audio::ChannelPlay(channel, false);
    std::vector<float> out(static_cast<size_t>(*frames) * 2);
    audio::Render(out.data(), static_cast<size_t>(*frames));
    EXPECT_EQ(audio::ChannelIsActive(channel), audio::kStopped) << relative;  // played to its end
    return out;
  }

  // The stream last decoded is stereo at 44.1 kHz, loud and not clipped.
  void ExpectStereoTuneAtLevel(const std::vector<float>& music) {
    audio::ChannelInfo info;
    audio::Handle stream = audio::StreamCreate(bytes_.data(), bytes_.size(), 0);
    ASSERT_TRUE(audio::ChannelGetInfo(stream, &info));
    EXPECT_EQ(info.channels, 2u);
    EXPECT_EQ(info.frequency, 44100u);
    EXPECT_LT(AudioSink::Peak(music), 0.99);
    EXPECT_GT(AudioSink::Peak(music), 0.5);
  }

  std::vector<uint8_t> bytes_;
};

TEST_F(GeneratedSoundsTest, EffectsAreShortLevelAndDistinct) {
  struct Effect {
    const char* file;
    double seconds;
    double peak_db;
    std::vector<float> pcm;
  };
  Effect effects[] = {
      {"sound/click.ogg", 0.045, -3.0, {}},
      {"sound/mouse_in.ogg", 0.110, -9.0, {}},
      {"sound/typing.ogg", 0.028, -6.0, {}},
  };
  for (Effect& e : effects) {
    SCOPED_TRACE(e.file);
    uint64_t frames = 0;
    e.pcm = Decode(e.file, false, &frames);
    EXPECT_NEAR(static_cast<double>(frames), e.seconds * 44100, 2);
    EXPECT_NEAR(Db(AudioSink::Peak(e.pcm)), e.peak_db, 1.0);
    EXPECT_GT(Db(AudioSink::Rms(e.pcm)), -24.0);
    // Fades at both ends: no click at the start or the end of the effect.
    EXPECT_LT(std::fabs(e.pcm[0]), 0.05);
    EXPECT_LT(std::fabs(e.pcm[e.pcm.size() - 1]), 0.02);
  }
  const std::vector<float>& click = effects[0].pcm;
  const std::vector<float>& mouseIn = effects[1].pcm;
  const std::vector<float>& typing = effects[2].pcm;
  // click: bright, its strongest part near 2.6 kHz.
  EXPECT_GT(Band(click, 2600), 2 * Band(click, 880));
  // mouse_in: a clean tone gliding from 700 Hz to 1.1 kHz, nothing high or low.
  EXPECT_GT(Db(Band(mouseIn, 880) / Band(mouseIn, 2600)), 40.0);
  EXPECT_GT(Db(Band(mouseIn, 880) / Band(mouseIn, 150)), 40.0);
  // typing: a dull tap around 850 Hz with a low thump under it.
  EXPECT_GT(Band(typing, 880), 2 * Band(typing, 2600));
  EXPECT_GT(Db(Band(typing, 190) / Band(typing, 880)), -12.0);
}

TEST_F(GeneratedSoundsTest, MenuMusicIsAFortySecondLoopWithAMelodyOverChords) {
  uint64_t frames = 0;
  std::vector<float> music = Decode("music/music3.ogg", true, &frames);
  ASSERT_EQ(frames, 40u * 44100u);
  ExpectStereoTuneAtLevel(music);
  // Level: no gap anywhere.
  for (size_t at = 0; at + 88200 <= frames; at += 88200) {
    SCOPED_TRACE(at);
    double db = Db(AudioSink::Rms(music, at, 88200));
    EXPECT_GT(db, -20.0);
    EXPECT_LT(db, -9.0);
  }
  // The loop point is seamless: the notes ringing over the end go on at the start.
  ExpectSeamlessLoop(music);

  // Not a test tone: bass roots, and a melody of many pitches of C major.
  double strongest = 0;
  std::vector<double> levels;
  for (int midi = 36; midi <= 88; ++midi) {
    levels.push_back(Band(music, 440.0 * std::pow(2.0, (midi - 69) / 12.0)));
    strongest = std::max(strongest, levels.back());
  }
  // Many pitches sound in the melody's register (C4 to E6), and the
  // strongest pitch classes there are notes of C major.
  int present = 0;
  double by_class[12] = {};
  for (int midi = 60; midi <= 88; ++midi) {
    double db = Db(levels[static_cast<size_t>(midi - 36)] / strongest);
    if (db > -30) ++present;
    by_class[midi % 12] = std::max(by_class[midi % 12], levels[static_cast<size_t>(midi - 36)]);
  }
  EXPECT_GE(present, 12);
  std::vector<int> classes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::sort(classes.begin(), classes.end(), [&](int a, int b) { return by_class[a] > by_class[b]; });
  for (int i = 0; i < 5; ++i) {
    bool in_key = std::string("101011010101").at(static_cast<size_t>(classes[static_cast<size_t>(i)])) == '1';
    EXPECT_TRUE(in_key) << "pitch class " << classes[static_cast<size_t>(i)];
  }
  // The chord roots in the bass (C, A, F, G, D).
  for (double root : {65.41, 55.0, 43.65, 49.0, 73.42}) EXPECT_GT(Db(Band(music, root) / strongest), -30.0) << root;
}

// The game's sound table in id order: each a short effect, at a sound level,
// not clipped, without a click at its ends (the storm loops instead), and no
// two alike in colour and shape.
TEST_F(GeneratedSoundsTest, EveryGameSoundIsAShortCleanEffectUnlikeTheOthers) {
  struct Heard {
    std::string name;
    std::vector<double> colour, shape;
    double seconds;
  };
  std::vector<Heard> heard;
  std::vector<std::vector<float>> pcm;
  for (const char* name : testaudio::kGameSounds) {
    SCOPED_TRACE(name);
    uint64_t frames = 0;
    std::vector<float> p = Decode(std::string("sound/") + name + ".ogg", false, &frames);
    ASSERT_GT(frames, 0u);
    const double seconds = static_cast<double>(frames) / 44100.0;
    EXPECT_GE(seconds, 0.03);
    EXPECT_LE(seconds, 4.5);
    EXPECT_LT(AudioSink::Peak(p), 0.99);
    EXPECT_GT(Db(AudioSink::Peak(p)), -12.0);
    EXPECT_GT(Db(AudioSink::Rms(p)), -36.0);
    if (std::string(name) == "storm") {
      ExpectSeamlessLoop(p);
    } else {
      EXPECT_LT(std::fabs(p[0]), 0.05);
      EXPECT_LT(std::fabs(p[p.size() - 1]), 0.02);
    }
    heard.push_back({name, Colour(p), Shape(p), seconds});
    pcm.push_back(std::move(p));
  }
  for (size_t i = 0; i < heard.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      double apart = Distance(heard[i].colour, heard[j].colour) + Distance(heard[i].shape, heard[j].shape) +
                     10 * std::fabs(std::log2(heard[i].seconds / heard[j].seconds));
      EXPECT_GT(apart, 2.0) << heard[j].name << " and " << heard[i].name << " sound alike";
    }
  }
  // A few characters a player knows them by.
  auto at = [&](const char* name) -> const std::vector<float>& {
    for (size_t i = 0; i < heard.size(); ++i)
      if (heard[i].name == name) return pcm[i];
    return pcm[0];
  };
  // Booms and rumbles sit low; coins, picks and hiss sit high.
  for (const char* low : {"explosion00", "explosion01", "explosion02", "tremble", "lighting"}) {
    LowHigh split = Split(at(low));
    EXPECT_GT(split.low, 3 * split.high) << low;
  }
  for (const char* high : {"res_income", "bar_stone", "stew"}) {
    LowHigh split = Split(at(high));
    EXPECT_GT(split.high, 3 * split.low) << high;
  }
  // The ship's horn is a deep note (near G2); the siren sweeps through 600 Hz to 1.3 kHz.
  EXPECT_GT(Band(at("ship_start"), 98), 4 * Band(at("ship_start"), 1000));
  for (double hz : {650.0, 900.0, 1200.0}) EXPECT_GT(Db(Band(at("alarm"), hz) / Band(at("alarm"), 3000)), 0.0) << hz;
}

// The three level tunes: each at least 40 s of stereo at 44.1 kHz, never
// silent or clipped, looping without a seam, in its own key and unlike the
// others.
TEST_F(GeneratedSoundsTest, LevelTunesAreThreeDifferentLoopsOfFortySecondsOrMore) {
  struct Tune {
    const char* file;
    const char* key;  // pitch classes from C: 1 in the key
    int mark, foreign;  // a note of the key that sounds more than a note outside it
    std::vector<double> chroma;
  } tunes[] = {
      {"music/music0.ogg", "101010110101", 6, 5, {}},   // G major: F sharp, not F
      {"music/music1.ogg", "101011010110", 10, 11, {}},  // F major: B flat, not B
      {"music/music2.ogg", "101011011101", 8, 6, {}},   // A minor with its G sharp
  };
  for (Tune& t : tunes) {
    SCOPED_TRACE(t.file);
    uint64_t frames = 0;
    std::vector<float> music = Decode(t.file, true, &frames);
    EXPECT_GE(frames, 40u * 44100u);
    ExpectStereoTuneAtLevel(music);
    for (size_t at = 0; at + 88200 <= frames; at += 88200) {
      double db = Db(AudioSink::Rms(music, at, 88200));
      EXPECT_GT(db, -22.0) << at;
      EXPECT_LT(db, -8.0) << at;
    }
    ExpectSeamlessLoop(music);
    // The pitch classes of the melody's register: the five strongest are in the key.
    t.chroma.assign(12, 0.0);
    for (int midi = 55; midi <= 88; ++midi) {
      double level = Band(music, 440.0 * std::pow(2.0, (midi - 69) / 12.0));
      t.chroma[static_cast<size_t>(midi % 12)] += level;
    }
    std::vector<int> classes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::sort(classes.begin(), classes.end(), [&](int a, int b) { return t.chroma[a] > t.chroma[b]; });
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(t.key[classes[static_cast<size_t>(i)]], '1') << "pitch class " << classes[static_cast<size_t>(i)];
    }
    EXPECT_GT(t.chroma[static_cast<size_t>(t.mark)], 2 * t.chroma[static_cast<size_t>(t.foreign)]);
    double top = *std::max_element(t.chroma.begin(), t.chroma.end());
    for (double& v : t.chroma) v /= top;
  }
  // Each pair differs clearly in which notes it dwells on.
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = 0; j < i; ++j) {
      double d = 0;
      for (size_t k = 0; k < 12; ++k) d += std::fabs(tunes[i].chroma[k] - tunes[j].chroma[k]);
      EXPECT_GT(d, 1.0) << tunes[j].file << " and " << tunes[i].file;
    }
  }
}

}  // namespace
