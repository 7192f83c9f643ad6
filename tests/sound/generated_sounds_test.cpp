// The game's generated sounds in data/: each decodes, has its length and its
// level, and the effects differ from each other in character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backend/audio.h"
#include "tests/support/audio_sink.h"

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
  audio::ChannelInfo info;
  audio::Handle stream = audio::StreamCreate(bytes_.data(), bytes_.size(), 0);
  ASSERT_TRUE(audio::ChannelGetInfo(stream, &info));
  EXPECT_EQ(info.channels, 2u);
  EXPECT_EQ(info.frequency, 44100u);

  // Level: no gap anywhere, no clipping.
  EXPECT_LT(AudioSink::Peak(music), 0.99);
  EXPECT_GT(AudioSink::Peak(music), 0.5);
  for (size_t at = 0; at + 88200 <= frames; at += 88200) {
    SCOPED_TRACE(at);
    double db = Db(AudioSink::Rms(music, at, 88200));
    EXPECT_GT(db, -20.0);
    EXPECT_LT(db, -9.0);
  }
  // The loop point is seamless: the step from the last frame to the first is
  // like the steps around it (the notes ringing over the end go on at the start).
  for (size_t c = 0; c < 2; ++c) {
    double around = 0;
    size_t n = 0;
    for (size_t i = 1; i < 200; ++i, n += 2) {
      around += std::fabs(music[2 * i + c] - music[2 * (i - 1) + c]);
      around += std::fabs(music[music.size() - 2 * i + c] - music[music.size() - 2 * (i + 1) + c]);
    }
    around /= static_cast<double>(n);
    double seam = std::fabs(music[music.size() - 2 + c] - music[c]);
    EXPECT_LE(seam, 4 * around + 1e-3) << "around " << around;
  }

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

}  // namespace
