// The audio stand-in's mixer, run without a device: its rendered output is
// measured directly.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "backend/audio.h"
#include "tests/support/audio_sink.h"

namespace audio = backend::audio;
using testaudio::AudioSink;

namespace {

// The RMS of a sine is its amplitude over the square root of two, about 0.354 here. The level
// checks scale this figure by the gain they expect and allow a few percent of error.
constexpr double kToneRms = 0.5 / 1.41421356;  // the fixtures' 0.5 sine
constexpr uint64_t kSecond = 44100;

// With no device, the mixer advances only when a test calls Render, so time is counted in frames:
// 441 are 10 ms, 4410 are 100 ms. Positions and fades can therefore be checked exactly, whatever
// the speed of the machine.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Init refuses when the output is already running, so a test that left it running would make
    // the next one fail here. A fatal failure in SetUp skips the test body.
    ASSERT_TRUE(audio::Init(audio::kNoDevice, 44100));
    // The global volumes survive Free and Init, so a test that lowers them would quiet the tests
    // after it without this reset. 10000 is full volume.
    audio::SetConfig(audio::kConfigSampleVolume, 10000);
    audio::SetConfig(audio::kConfigStreamVolume, 10000);
    tone1_ = AudioSink::ReadFile(AudioSink::TestDataFile("sound/tone_1s.ogg"));
    tone5_ = AudioSink::ReadFile(AudioSink::TestDataFile("sound/tone_5s.ogg"));
    ASSERT_FALSE(tone1_.empty());
    ASSERT_FALSE(tone5_.empty());
  }
  void TearDown() override { audio::Free(); }

  // With kFlagOverPos, a playback beyond max_playbacks takes over the one that is furthest along.
  // Loaded without the flag, a full sample refuses instead.
  audio::Handle LoadTone(uint32_t max_playbacks = 1) {
    return audio::SampleLoad(tone1_.data(), tone1_.size(), max_playbacks, audio::kFlagOverPos);
  }
  audio::Handle LongStream() { return audio::StreamCreate(tone5_.data(), tone5_.size(), audio::kFlagPrescan); }
  // Frames are interleaved stereo, so the buffer holds two floats for each. The count is checked
  // with EXPECT because the ASSERT macros need a function that returns void.
  static std::vector<float> Render(size_t frames) {
    std::vector<float> out(frames * 2);
    EXPECT_EQ(audio::Render(out.data(), frames), frames);
    return out;
  }

  // Members of the fixture outlive TearDown, so the encoded bytes stay valid for as long as a
  // stream made from them can exist.
  std::vector<uint8_t> tone1_, tone5_;
};

TEST_F(MixerTest, SampleDecodesPlaysToItsEndAndPlaysAgainFromTheStart) {
  audio::Handle s = LoadTone();
  ASSERT_NE(s, 0u);
  EXPECT_EQ(audio::SampleGetLength(s), kSecond);
  audio::Handle c = audio::SampleGetChannel(s, false);
  ASSERT_NE(c, 0u);
  EXPECT_EQ(audio::ChannelIsActive(c), audio::kStopped);  // a new channel waits for Play
  EXPECT_EQ(AudioSink::Rms(Render(1000)), 0.0);

  ASSERT_TRUE(audio::ChannelPlay(c, false));
  // Renders 100 ms more than the sample holds: frames 0 to 44099 carry the tone and the last 4410
  // must be exact silence.
  std::vector<float> out = Render(kSecond + 4410);
  // The last two arguments are the first frame and the number of frames. The window lies well
  // inside the tone, clear of its start and end.
  EXPECT_NEAR(AudioSink::Rms(out, 4410, 22050), kToneRms, kToneRms * 0.03);
  EXPECT_EQ(AudioSink::Rms(out, kSecond, 4410), 0.0);
  EXPECT_EQ(audio::ChannelIsActive(c), audio::kStopped);
  // The position rests at the length once the sample has ended. Going back to 0 is the work of the
  // next ChannelPlay, not of the mixer reaching the end.
  EXPECT_EQ(audio::ChannelGetPosition(c), kSecond);

  // An ended channel plays again from its start.
  ASSERT_TRUE(audio::ChannelPlay(c, false));
  EXPECT_EQ(audio::ChannelGetPosition(c), 0u);
  Render(441);
  EXPECT_EQ(audio::ChannelGetPosition(c), 441u);
  EXPECT_EQ(audio::SampleGetPlayCount(s), 2u);
}

TEST_F(MixerTest, MonoDataOfAnotherRateIsResampledToBothSides) {
  std::vector<uint8_t> mono = AudioSink::ReadFile(AudioSink::TestDataFile("sound/tone_mono_22k.ogg"));
  audio::Handle s = audio::SampleLoad(mono.data(), mono.size(), 1, 0);
  ASSERT_NE(s, 0u);
  // The length is counted in frames of the output rate, after resampling, so a frame or two of
  // rounding is allowed.
  EXPECT_NEAR(static_cast<double>(audio::SampleGetLength(s)), 44100.0, 2.0);
  audio::Handle stream = audio::StreamCreate(mono.data(), mono.size(), 0);
  ASSERT_NE(stream, 0u);
  // A sample channel and a stream of the same data go through the same checks, one after the
  // other.
  for (audio::Handle c : {audio::SampleGetChannel(s, false), stream}) {
    ASSERT_TRUE(audio::ChannelPlay(c, false));
    std::vector<float> out = Render(22050);
    EXPECT_NEAR(AudioSink::Rms(out, 2205, 11025), kToneRms, kToneRms * 0.03);
    // Index 20000 is the left value of frame 10000 and 20001 its right value.
    EXPECT_FLOAT_EQ(out[20000], out[20001]);  // left and right alike
    // Only half of the one-second tone has been rendered by now. Left running, the sample channel
    // would add to the stream measured in the next round.
    audio::ChannelStop(c);
  }
}

TEST_F(MixerTest, VolumeSlideFromZeroToFullIsNearHalfAtHalfTime) {
  audio::Handle c = LongStream();
  // The slide starts from the volume the channel has at that moment, so 0 must be set first.
  ASSERT_TRUE(audio::ChannelSetAttribute(c, audio::kAttribVolume, 0.0f));
  ASSERT_TRUE(audio::ChannelSlideAttribute(c, audio::kAttribVolume, 1.0f, 100));
  ASSERT_TRUE(audio::ChannelPlay(c, false));
  // The slide lasts 4410 frames and the render twice that, so the second half shows the level
  // after it. The middle window below starts at frame 1985, which is 45 ms, and spans 441 frames
  // around the slide's midpoint, frame 2205.
  std::vector<float> out = Render(4410 * 2);  // 200 ms
  // 45..55 ms: the gain runs from 0.45 to 0.55.
  EXPECT_NEAR(AudioSink::Rms(out, 1985, 441), kToneRms * 0.5, kToneRms * 0.05);
  // Over the first 10 ms the gain climbs from 0 to 0.1. The RMS of such a ramp is about 0.058 of
  // the full level, under the limit of 0.1.
  EXPECT_LT(AudioSink::Rms(out, 0, 441), kToneRms * 0.1);
  EXPECT_NEAR(AudioSink::Rms(out, 4410 + 441, 2205), kToneRms, kToneRms * 0.03);
  EXPECT_FALSE(audio::ChannelIsSliding(c, audio::kAttribVolume));
  float v = 0;
  ASSERT_TRUE(audio::ChannelGetAttribute(c, audio::kAttribVolume, &v));
  EXPECT_FLOAT_EQ(v, 1.0f);
  // A volume that is no number is refused and changes nothing.
  const float nan = std::nanf("");
  // NaN needs a case of its own because it fails every ordered comparison: a check written as
  // "below the minimum or above the maximum" would let it pass.
  EXPECT_FALSE(audio::ChannelSetAttribute(c, audio::kAttribVolume, nan));
  EXPECT_FALSE(audio::ChannelSlideAttribute(c, audio::kAttribVolume, nan, 100));
  ASSERT_TRUE(audio::ChannelGetAttribute(c, audio::kAttribVolume, &v));
  EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(MixerTest, SlideToMinusOneStopsAndPlayResumesAtThePosition) {
  audio::Handle c = LongStream();
  ASSERT_TRUE(audio::ChannelPlay(c, false));
  Render(8820);  // 200 ms
  // A target of -1 fades to silence and then stops the channel, whereas a target of 0 would leave
  // it playing unheard.
  ASSERT_TRUE(audio::ChannelSlideAttribute(c, audio::kAttribVolume, -1.0f, 100));
  // Half of the fade's 4410 frames.
  Render(2205);
  EXPECT_EQ(audio::ChannelIsActive(c), audio::kPlaying);  // still fading
  // The first 2205 frames finish the fade. The 4410 after it must not move the position, which
  // stays at 8820 + 4410 = 13230.
  Render(2205 + 4410);
  EXPECT_EQ(audio::ChannelIsActive(c), audio::kStopped);
  EXPECT_EQ(audio::ChannelGetPosition(c), 8820u + 4410u);  // stopped where the fade ended

  ASSERT_TRUE(audio::ChannelPlay(c, false));
  EXPECT_EQ(audio::ChannelIsActive(c), audio::kPlaying);
  EXPECT_EQ(audio::ChannelGetPosition(c), 8820u + 4410u);
  // The fade left the volume at 0; a fade in brings it back.
  EXPECT_EQ(AudioSink::Rms(Render(441)), 0.0);
  // A duration of 0 puts the target in force at once, so the next render has the full level from
  // its first frame.
  audio::ChannelSlideAttribute(c, audio::kAttribVolume, 1.0f, 0);
  EXPECT_NEAR(AudioSink::Rms(Render(4410)), kToneRms, kToneRms * 0.03);
  // The 441 silent frames count too: a channel at volume 0 still advances. 13230 + 441 + 4410 =
  // 18081.
  EXPECT_EQ(audio::ChannelGetPosition(c), 8820u + 4410u + 441u + 4410u);
}

TEST_F(MixerTest, PauseKeepsThePositionAndAPausedOutputAdvancesNothing) {
  audio::Handle c = LongStream();
  ASSERT_TRUE(audio::ChannelPlay(c, false));
  Render(1000);
  ASSERT_TRUE(audio::ChannelPause(c));
  EXPECT_EQ(audio::ChannelIsActive(c), audio::kPaused);
  // Pausing a channel that is already paused reports failure and leaves it paused.
  EXPECT_FALSE(audio::ChannelPause(c));
  EXPECT_EQ(AudioSink::Rms(Render(1000)), 0.0);
  EXPECT_EQ(audio::ChannelGetPosition(c), 1000u);
  ASSERT_TRUE(audio::ChannelPlay(c, false));

  // This pauses the whole output, not one channel. Render still delivers the frames asked for, but
  // they are silent and no channel moves, while the channel's own state stays kPlaying.
  ASSERT_TRUE(audio::Pause());
  EXPECT_TRUE(audio::IsOutputPaused());
  EXPECT_EQ(AudioSink::Rms(Render(1000)), 0.0);
  EXPECT_EQ(audio::ChannelIsActive(c), audio::kPlaying);  // counts as playing
  EXPECT_EQ(audio::ChannelGetPosition(c), 1000u);
  ASSERT_TRUE(audio::Start());
  // 1000 frames hold just under ten periods of 440 Hz, so the RMS comes close to the full level
  // but is only held to a lower bound.
  EXPECT_GT(AudioSink::Rms(Render(1000)), kToneRms * 0.9);
  EXPECT_EQ(audio::ChannelGetPosition(c), 2000u);
}

TEST_F(MixerTest, AFullSampleTakesOverThePlaybackPlayedLongest) {
  audio::Handle s = LoadTone(2);
  audio::Handle first = audio::SampleGetChannel(s, false);
  ASSERT_TRUE(audio::ChannelPlay(first, false));
  // Gives the first playback a lead. When the third channel is asked for, first stands at 8820 and
  // second at 4410, so first is the one to go.
  Render(4410);
  audio::Handle second = audio::SampleGetChannel(s, false);
  ASSERT_TRUE(audio::ChannelPlay(second, false));
  Render(4410);
  // With true as the second argument a full sample answers 0 and takes nothing over, so both
  // playbacks go on.
  EXPECT_EQ(audio::SampleGetChannel(s, true), 0u);  // only a new one: none

  // The take-over happens in this call already, before third is played: first is stopped and its
  // handle is dead from here on.
  audio::Handle third = audio::SampleGetChannel(s, false);
  ASSERT_NE(third, 0u);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  EXPECT_EQ(audio::ChannelIsActive(first), audio::kStopped);
  EXPECT_FALSE(audio::ChannelPlay(first, false));  // taken over: stale
  EXPECT_EQ(audio::ChannelIsActive(second), audio::kPlaying);
  ASSERT_TRUE(audio::ChannelPlay(third, false));
  Render(441);
  // The surviving playback runs on undisturbed, from 4410 to 4851.
  EXPECT_EQ(audio::ChannelGetPosition(second), 4410u + 441u);
  EXPECT_EQ(audio::ChannelGetPosition(third), 441u);

}

TEST_F(MixerTest, PlayingAnIdleChannelOfAFullSampleTakesOverToo) {
  audio::Handle s = LoadTone(2);
  std::vector<audio::Handle> c;
  // The limit of two counts playbacks, not channels handed out, so three idle handles fit. It
  // takes effect at the third ChannelPlay instead.
  for (int i = 0; i < 3; ++i) c.push_back(audio::SampleGetChannel(s, false));  // all idle: room
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(audio::ChannelPlay(c[i], false));
    // Spreads the positions: when c[2] is played, c[0] stands at 200 and c[1] at 100, so c[0] is
    // taken over.
    Render(100);
  }
  EXPECT_EQ(audio::ChannelIsActive(c[0]), audio::kStopped);
  EXPECT_FALSE(audio::ChannelPlay(c[0], false));
  EXPECT_EQ(audio::ChannelIsActive(c[1]), audio::kPlaying);
  EXPECT_EQ(audio::ChannelIsActive(c[2]), audio::kPlaying);
  // A sample without the take-over flag refuses instead.
  audio::Handle strict = audio::SampleLoad(tone1_.data(), tone1_.size(), 1, 0);
  audio::Handle a = audio::SampleGetChannel(strict, false);
  ASSERT_TRUE(audio::ChannelPlay(a, false));
  // Even with false as the second argument the call answers 0, since the sample was loaded without
  // kFlagOverPos, and the playback under way is left alone.
  EXPECT_EQ(audio::SampleGetChannel(strict, false), 0u);
  EXPECT_EQ(audio::ChannelIsActive(a), audio::kPlaying);
}

TEST_F(MixerTest, ASampleKeepsSixtyFourIdleChannelsBesidesItsPlaybacks) {
  // Every fire-and-forget effect takes a channel of its own: the ones left
  // idle must not pile up without end.
  audio::Handle s = LoadTone(2);
  audio::Handle playing = audio::SampleGetChannel(s, false);
  ASSERT_TRUE(audio::ChannelPlay(playing, false));
  std::vector<audio::Handle> idle;
  // All 65 survive, since the channel just handed out comes on top of the sixty-four kept. The
  // playing channel does not count among them. One more request then drops idle[0].
  for (int i = 0; i < 65; ++i) idle.push_back(audio::SampleGetChannel(s, false));
  audio::ChannelInfo info;
  // The handles are queried in the order they were made, so idle[0] remains the least recently
  // used even if a query counts as a use.
  for (audio::Handle h : idle) EXPECT_TRUE(audio::ChannelGetInfo(h, &info));
  audio::Handle extra = audio::SampleGetChannel(s, false);
  ASSERT_NE(extra, 0u);
  EXPECT_FALSE(audio::ChannelGetInfo(idle[0], &info));  // used least recently: dropped
  EXPECT_TRUE(audio::ChannelGetInfo(idle[1], &info));
  EXPECT_TRUE(audio::ChannelGetInfo(extra, &info));
  EXPECT_EQ(audio::ChannelIsActive(playing), audio::kPlaying);
}

TEST_F(MixerTest, PlaybackCountIsHeldWithinOneToTwenty) {
  struct Case {
    uint32_t asked;
    uint32_t held;
  };
  // Requests outside the range are moved to its nearest end: 0 becomes 1 and 50 becomes 20.
  for (Case k : {Case{0, 1}, Case{1, 1}, Case{20, 20}, Case{50, 20}}) {
    SCOPED_TRACE(k.asked);
    audio::Handle s = LoadTone(k.asked);
    std::vector<audio::Handle> channels;
    // The bound is inclusive, so one playback more than the sample holds is started. For 50 asked,
    // that makes 21.
    for (uint32_t i = 0; i <= k.held; ++i) {
      channels.push_back(audio::SampleGetChannel(s, false));
      ASSERT_TRUE(audio::ChannelPlay(channels.back(), false));
      // Keeps the first channel furthest along. With 20 held, it stands at 200 frames when the
      // 21st is played and the second at 190.
      Render(10);
    }
    // held playbacks fit; the one more took over the first.
    EXPECT_EQ(audio::ChannelIsActive(channels.front()), audio::kStopped);
    for (size_t i = 1; i < channels.size(); ++i) EXPECT_EQ(audio::ChannelIsActive(channels[i]), audio::kPlaying);
    audio::SampleFree(s);
  }
}

TEST_F(MixerTest, TwoStreamsPlayAtOnceAndCrossFade) {
  audio::Handle a = LongStream();
  audio::Handle b = LongStream();
  ASSERT_NE(a, b);
  ASSERT_TRUE(audio::ChannelPlay(a, false));
  // Stream b starts 4410 frames behind a. At 440 Hz that is 44 full periods, so the two tones are
  // in phase.
  Render(4410);
  ASSERT_TRUE(audio::ChannelPlay(b, false));
  Render(4410);
  EXPECT_EQ(audio::ChannelGetPosition(a), 8820u);
  EXPECT_EQ(audio::ChannelGetPosition(b), 4410u);

  // A second's cross-fade: a out (and stopped), b in.
  audio::ChannelSlideAttribute(a, audio::kAttribVolume, -1.0f, 1000);
  // Set before the slide, which would otherwise start from full volume and leave b with nothing to
  // fade in.
  audio::ChannelSetAttribute(b, audio::kAttribVolume, 0.0f);
  audio::ChannelSlideAttribute(b, audio::kAttribVolume, 1.0f, 1000);
  // Exactly the length of both slides, so at its end a has just stopped and b has just reached
  // full volume.
  std::vector<float> fade = Render(kSecond);
  EXPECT_EQ(audio::ChannelIsActive(a), audio::kStopped);
  EXPECT_EQ(audio::ChannelIsActive(b), audio::kPlaying);
  // The two are the same tone, 4410 frames apart: a whole number of periods
  // of 440 Hz, so the sum stays level through the fade.
  EXPECT_NEAR(AudioSink::Rms(fade, 20000, 4410), kToneRms, kToneRms * 0.05);
  EXPECT_NEAR(AudioSink::Rms(Render(4410)), kToneRms, kToneRms * 0.03);
  // a stays at the frame where its fade ended, 52920, although another 4410 frames have been
  // rendered since.
  EXPECT_EQ(audio::ChannelGetPosition(a), 8820u + kSecond);
  EXPECT_EQ(audio::ChannelGetPosition(b), 4410u + kSecond + 4410u);
}

TEST_F(MixerTest, LoopFlagPlaysPastTheEndAndStreamsEndWithout) {
  audio::Handle s = LoadTone();
  audio::Handle c = audio::SampleGetChannel(s, false);
  // The answer holds kFlagLoop alone, although the sample was loaded with kFlagOverPos.
  EXPECT_EQ(audio::ChannelFlags(c, audio::kFlagLoop, audio::kFlagLoop), static_cast<uint32_t>(audio::kFlagLoop));
  audio::ChannelInfo info;
  ASSERT_TRUE(audio::ChannelGetInfo(c, &info));
  EXPECT_TRUE(info.flags & audio::kFlagLoop);
  EXPECT_FALSE(info.is_stream);
  EXPECT_EQ(info.sample, s);
  audio::ChannelPlay(c, false);
  std::vector<float> out = Render(kSecond * 2 + 4410);
  EXPECT_EQ(audio::ChannelIsActive(c), audio::kPlaying);
  EXPECT_NEAR(AudioSink::Rms(out, kSecond * 2, 4410), kToneRms, kToneRms * 0.03);
  // The position is counted within the sample: after two full rounds, 92610 rendered frames leave
  // it at 4410.
  EXPECT_EQ(audio::ChannelGetPosition(c), 4410u);

  audio::Handle stream = audio::StreamCreate(tone1_.data(), tone1_.size(), 0);
  EXPECT_EQ(audio::ChannelGetLength(stream), kSecond);
  audio::ChannelPlay(stream, false);
  Render(kSecond + 100);
  EXPECT_EQ(audio::ChannelIsActive(stream), audio::kStopped);
  audio::ChannelFlags(stream, audio::kFlagLoop, audio::kFlagLoop);
  audio::ChannelPlay(stream, false);  // ended: from the start, now looping
  Render(kSecond + 100);
  EXPECT_EQ(audio::ChannelIsActive(stream), audio::kPlaying);
  // The play began at 0 because the stream had ended, ran through 44100 frames and wrapped once,
  // which leaves 100.
  EXPECT_EQ(audio::ChannelGetPosition(stream), 100u);
}

TEST_F(MixerTest, StaleHandlesFailAndNeverTouchNewerChannels) {
  audio::Handle s = LoadTone();
  audio::Handle old_channel = audio::SampleGetChannel(s, false);
  audio::Handle old_stream = LongStream();
  // Freeing the sample also ends the channels taken from it, so old_channel is stale from here on
  // as well.
  ASSERT_TRUE(audio::SampleFree(s));
  ASSERT_TRUE(audio::StreamFree(old_stream));
  EXPECT_FALSE(audio::SampleFree(s));
  EXPECT_FALSE(audio::StreamFree(old_stream));

  audio::Handle fresh_stream = LongStream();
  audio::Handle fresh_sample = LoadTone();
  audio::Handle fresh_channel = audio::SampleGetChannel(fresh_sample, false);
  // Samples, channels and streams share one range of numbers. A new handle may not equal an old
  // one of any kind, or a stale handle would act on the wrong object.
  for (audio::Handle h : {fresh_stream, fresh_sample, fresh_channel}) {
    EXPECT_NE(h, old_channel);
    EXPECT_NE(h, old_stream);
    EXPECT_NE(h, s);
  }
  audio::ChannelPlay(fresh_stream, false);
  audio::ChannelPlay(fresh_channel, false);
  // The arguments are such that a call reaching a fresh channel by mistake would be noticed: it
  // would mute, stop or pause it, and the checks after the loop would fail.
  for (audio::Handle stale : {old_channel, old_stream, s}) {
    audio::ChannelInfo info;
    float v;
    EXPECT_FALSE(audio::ChannelPlay(stale, true));
    EXPECT_FALSE(audio::ChannelPause(stale));
    EXPECT_FALSE(audio::ChannelStop(stale));
    // ChannelIsActive has no error value and answers kStopped for an unknown handle, while
    // ChannelFlags and ChannelGetPosition answer kError.
    EXPECT_EQ(audio::ChannelIsActive(stale), audio::kStopped);
    EXPECT_FALSE(audio::ChannelGetInfo(stale, &info));
    EXPECT_EQ(audio::ChannelFlags(stale, audio::kFlagLoop, audio::kFlagLoop), audio::kError);
    EXPECT_FALSE(audio::ChannelSetAttribute(stale, audio::kAttribVolume, 0.0f));
    EXPECT_FALSE(audio::ChannelSlideAttribute(stale, audio::kAttribVolume, -1.0f, 0));
    EXPECT_FALSE(audio::ChannelGetAttribute(stale, audio::kAttribVolume, &v));
    EXPECT_EQ(audio::ChannelGetPosition(stale), audio::kError);
  }
  EXPECT_EQ(audio::SampleGetChannel(old_channel, false), 0u);  // a channel is no sample
  Render(441);
  EXPECT_EQ(audio::ChannelIsActive(fresh_stream), audio::kPlaying);
  EXPECT_EQ(audio::ChannelIsActive(fresh_channel), audio::kPlaying);
  // Both channels start together with the same tone, so they are in phase and their amplitudes add
  // up to twice the level.
  EXPECT_NEAR(AudioSink::Rms(Render(4410)), 2 * kToneRms, kToneRms * 0.1);
}

TEST_F(MixerTest, GlobalVolumesScaleTheirKindAndAreKeptWithoutInit) {
  audio::Handle c = audio::SampleGetChannel(LoadTone(), false);
  audio::Handle stream = LongStream();
  audio::ChannelPlay(c, false);
  // Set while the channel plays, and heard from the next render on: 5000 of 10000 halves the
  // level.
  ASSERT_TRUE(audio::SetConfig(audio::kConfigSampleVolume, 5000));
  EXPECT_NEAR(AudioSink::Rms(Render(4410)), kToneRms * 0.5, kToneRms * 0.03);
  // Stopped so that the stream is measured alone.
  audio::ChannelStop(c);
  audio::ChannelPlay(stream, false);
  ASSERT_TRUE(audio::SetConfig(audio::kConfigStreamVolume, 2500));
  // A quarter, not an eighth: the sample volume of 5000 has no effect on a stream.
  EXPECT_NEAR(AudioSink::Rms(Render(4410)), kToneRms * 0.25, kToneRms * 0.03);
  EXPECT_FALSE(audio::SetConfig(audio::kConfigMusicVolume, 10001));
  ASSERT_TRUE(audio::SetConfig(audio::kConfigMusicVolume, 1234));

  // The settings belong to the process, not to a running output: they can be read and changed
  // after Free, and Init does not reset them.
  audio::Free();
  EXPECT_EQ(audio::GetConfig(audio::kConfigSampleVolume), 5000u);
  EXPECT_EQ(audio::GetConfig(audio::kConfigStreamVolume), 2500u);
  EXPECT_EQ(audio::GetConfig(audio::kConfigMusicVolume), 1234u);
  EXPECT_TRUE(audio::SetConfig(audio::kConfigMusicVolume, 10000));
  EXPECT_EQ(audio::GetConfig(audio::kConfigMusicVolume), 10000u);
  EXPECT_EQ(audio::GetConfig(static_cast<audio::Config>(99)), audio::kError);
  ASSERT_TRUE(audio::Init(audio::kNoDevice, 44100));
  EXPECT_EQ(audio::GetConfig(audio::kConfigSampleVolume), 5000u);
}

TEST_F(MixerTest, EveryCallFailsAfterFreeAndBeforeInit) {
  audio::Handle s = LoadTone();
  audio::Handle c = audio::SampleGetChannel(s, false);
  audio::Handle stream = LongStream();
  ASSERT_TRUE(audio::Free());
  for (int round = 0; round < 2; ++round) {  // after Free, then after a second Free
    SCOPED_TRACE(round);
    float out[4] = {1, 1, 1, 1};
    float v;
    audio::ChannelInfo info;
    EXPECT_FALSE(audio::IsInitialized());
    EXPECT_FALSE(audio::Free());
    EXPECT_FALSE(audio::Start());
    EXPECT_FALSE(audio::Pause());
    EXPECT_EQ(audio::Render(out, 2), 0u);
    EXPECT_EQ(audio::SampleLoad(tone1_.data(), tone1_.size(), 1, 0), 0u);
    EXPECT_EQ(audio::StreamCreate(tone5_.data(), tone5_.size(), 0), 0u);
    EXPECT_EQ(audio::SampleGetChannel(s, false), 0u);
    EXPECT_EQ(audio::SampleGetLength(s), 0u);
    EXPECT_FALSE(audio::SampleFree(s));
    EXPECT_FALSE(audio::StreamFree(stream));
    EXPECT_FALSE(audio::ChannelPlay(c, false));
    EXPECT_FALSE(audio::ChannelPlay(stream, false));
    EXPECT_EQ(audio::ChannelIsActive(stream), audio::kStopped);
    EXPECT_FALSE(audio::ChannelGetInfo(c, &info));
    EXPECT_FALSE(audio::ChannelSetAttribute(stream, audio::kAttribVolume, 1.0f));
    EXPECT_FALSE(audio::ChannelGetAttribute(stream, audio::kAttribVolume, &v));
    EXPECT_FALSE(audio::ChannelSlideAttribute(stream, audio::kAttribVolume, 1.0f, 10));
    EXPECT_EQ(audio::ChannelFlags(c, 0, 0), audio::kError);
  }
  // Handles stay unique across a new start.
  ASSERT_TRUE(audio::Init(audio::kNoDevice, 44100));
  EXPECT_FALSE(audio::Init(audio::kNoDevice, 44100));  // already running
  audio::Handle again = LongStream();
  // Numbering goes on from where it was instead of starting over, so a handle kept from before
  // Free cannot name a new channel.
  EXPECT_GT(again, stream);
  EXPECT_FALSE(audio::ChannelPlay(stream, false));
}

TEST_F(MixerTest, DataThatIsNotVorbisIsRefused) {
  // The text begins with the mark of an Ogg page, so a look at the first four bytes alone would
  // accept it.
  const char junk[] = "OggS but not really a vorbis file at all, just text";
  EXPECT_EQ(audio::SampleLoad(junk, sizeof junk, 1, 0), 0u);
  EXPECT_EQ(audio::StreamCreate(junk, sizeof junk, 0), 0u);
  EXPECT_EQ(audio::SampleLoad(nullptr, 0, 1, 0), 0u);
  // 100 bytes of a valid file end before the Vorbis headers are complete, so there is nothing to
  // decode with.
  EXPECT_EQ(audio::StreamCreate(tone1_.data(), 100, 0), 0u);  // cut short
}

TEST(MixerDeviceTest, OpensTheDeviceOrItsSilentFallbackAndRendersNothingItself) {
  // The tests run with SDL's dummy driver: a device opens, silently.
  ASSERT_TRUE(audio::Init(audio::kDefaultDevice, 44100));
  // Silence is only demanded when the dummy driver was chosen. With another driver the output may
  // be a real one.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver != nullptr && std::string(driver) == "dummy") {
    EXPECT_TRUE(audio::IsSilentOutput());
  }
  float out[4];
  EXPECT_EQ(audio::Render(out, 2), 0u);  // the device runs the mixer
  EXPECT_TRUE(audio::Pause());
  EXPECT_TRUE(audio::Start());
  EXPECT_TRUE(audio::Free());
}

TEST(MixerDeviceTest, TheDeviceThreadMixesWhileTheMainThreadChangesEverything) {
  std::vector<uint8_t> tone = AudioSink::ReadFile(AudioSink::TestDataFile("sound/tone_5s.ogg"));
  ASSERT_TRUE(audio::Init(audio::kDefaultDevice, 44100));
  audio::Handle stream = audio::StreamCreate(tone.data(), tone.size(), 0);
  ASSERT_TRUE(audio::ChannelPlay(stream, false));
  audio::Handle sample = audio::SampleLoad(tone.data(), tone.size(), 4, audio::kFlagOverPos);
  // 400 ms are about 17640 frames. The check at the end asks for more than 4410, which leaves room
  // for device buffers and a slow machine.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  int rounds = 0;
  while (std::chrono::steady_clock::now() < until) {
    // Streams and channels come and go under the running mixer.
    audio::Handle s = audio::StreamCreate(tone.data(), tone.size(), 0);
    audio::ChannelPlay(s, false);
    // The fade takes 5 ms but the stream is freed after about 2, so it usually goes while its
    // slide is still under way.
    audio::ChannelSlideAttribute(s, audio::kAttribVolume, -1.0f, 5);
    // The sample runs for five seconds and allows four playbacks, so from the fifth round on a
    // playback is taken over while the mixer may be reading it.
    audio::Handle c = audio::SampleGetChannel(sample, false);
    audio::ChannelPlay(c, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    audio::StreamFree(s);
    if (++rounds % 50 == 0) {
      audio::Pause();
      audio::Start();
    }
  }
  // The dummy device consumes the output in real time.
  EXPECT_GT(audio::ChannelGetPosition(stream), 4410u);
  // The first stream is still playing here, so Free has to shut down an output that is in use.
  EXPECT_TRUE(audio::Free());
}

TEST(MixerDeviceTest, FallsBackToTheSilentOutputWithoutAUsableDriver) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because the pointer from getenv may become invalid once setenv changes the variable.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Both results are kept and checked only after the output is freed and the variable restored, so
  // a failure leaves nothing behind for other tests.
  bool ok = audio::Init(audio::kDefaultDevice, 44100);
  bool silent = audio::IsSilentOutput();
  audio::Free();
  // A variable that was not set is removed again, not left empty, since the two can mean different
  // things to SDL.
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(ok);
  EXPECT_TRUE(silent);
}

}  // namespace
