// The engine's sound layer over the audio output, run without a device.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "backend/audio.h"
#include "engine/core/log.h"
#include "engine/math/format.h"
#include "engine/sound/music.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_manager.h"
#include "tests/support/audio_sink.h"

namespace audio = backend::audio;
using testaudio::AudioSink;

namespace {

// Every log line as "sender: text" (warnings and information alike).
class LogRecorder : public zel::cLogSink {
 public:
  // The recorder listens for exactly as long as it exists, so its place among other objects
  // decides which lines it catches.
  LogRecorder() { zel::InstallLogSink(this); }
  ~LogRecorder() override { zel::UninstallLogSink(this); }
  // Formats at once, since the arguments are references that need not outlive the call.
  void WriteLog(const char16_t* tag, const char16_t* sender, const char16_t* format,
                const zel::FormatArg& a1, const zel::FormatArg& a2) override {
    zel::cString text;
    zel::Format(text, format, a1, a2);
    // Turning the tag into a string makes this a comparison of text, not of pointers. A warning
    // from cSound is stored as "W cSound: ..."; other tags get "I ".
    std::string kind = std::u16string(tag) == zel::LogWarning ? "W " : "I ";
    lines.push_back(kind + zel::cString(sender).Utf8String() + ": " + text.Utf8String());
  }
  // Prints are dropped so that the tests can count log lines exactly.
  void WritePrint(const char16_t*) override {}
  std::vector<std::string> lines;
};

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The global volumes outlive the output and the manager, so what an earlier test set would
    // still hold here.
    audio::SetConfig(audio::kConfigSampleVolume, 10000);
    audio::SetConfig(audio::kConfigStreamVolume, 10000);
    audio::SetConfig(audio::kConfigMusicVolume, 10000);
    // The manager already exists at this point, made while the fixture's members were constructed.
    ASSERT_NE(zel::GetSoundManager(), nullptr);
    manager_ = zel::GetSoundManager();
  }
  float Volume(uint32_t channel) {
    // -1 is no volume a channel can have, so a read that wrote nothing is not mistaken for
    // silence.
    float v = -1;
    audio::ChannelGetAttribute(channel, audio::kAttribVolume, &v);
    return v;
  }

  // Must be declared before sink_. Members are constructed in this order, and the first test
  // expects the recorder to have caught the line logged when the manager was created.
  LogRecorder log_;
  AudioSink sink_;
  zel::cSoundManager* manager_ = nullptr;
};

TEST_F(SoundTest, ManagerStartsWithPlaceholdersAndRefusesASecondOne) {
  EXPECT_EQ(log_.lines, std::vector<std::string>{"I CreateSoundManager: Ok"});
  // The three lists start with a placeholder at index 0. That lets the lookups use 0 for "not
  // found", and the first real entry gets index 1.
  for (int32_t n : {manager_->SoundBufferCount(), manager_->StreamBufferCount(), manager_->MusicCount()})
    EXPECT_EQ(n, 1);
  EXPECT_EQ(manager_->GetSoundBuffer(0)->GetName(), u"unnamed");
  EXPECT_EQ(manager_->GetStreamBuffer(0)->GetName(), u"unnamed");
  EXPECT_EQ(manager_->GetMusic(0)->GetName(), u"unnamed");
  EXPECT_EQ(manager_->GetSoundBuffer(0)->GetHandle(), 0u);
  // An index past the end or below zero gives null, not the placeholder.
  EXPECT_EQ(manager_->GetSoundBuffer(1), nullptr);
  EXPECT_EQ(manager_->GetMusic(-1), nullptr);
  EXPECT_FALSE(manager_->IsOutputPaused());

  EXPECT_FALSE(CreateSoundManager());
  EXPECT_EQ(zel::GetSoundManager(), manager_);
  EXPECT_EQ(log_.lines.back(), "W CreateSoundManager: Manager already exists");
}

TEST_F(SoundTest, LookupsAreExactAndAnswerZeroWhenAbsent) {
  int32_t click = sink_.LoadSound(u"click");
  int32_t typing = sink_.LoadSound(u"typing");
  ASSERT_EQ(click, 1);
  ASSERT_EQ(typing, 2);
  ASSERT_NE(sink_.LoadMusic(u"music3"), nullptr);
  EXPECT_EQ(manager_->FindSoundBuffer(u"typing"), 2);
  // The placeholder's own name also gives 0, so the answer is the same as for an unknown name.
  EXPECT_EQ(manager_->FindSoundBuffer(u"unnamed"), 0);
  // A different case, a shorter name and a trailing space all have to miss.
  EXPECT_EQ(manager_->FindSoundBuffer(u"Click"), 0);
  EXPECT_EQ(manager_->FindSoundBuffer(u"clic"), 0);
  EXPECT_EQ(manager_->FindSoundBuffer(u"click "), 0);
  EXPECT_EQ(manager_->FindStreamBuffer(u"music3"), 1);
  EXPECT_EQ(manager_->FindMusic(u"music3"), 1);
  EXPECT_EQ(manager_->FindMusic(u"music2"), 0);
  // A second music of a loaded stream shares its channel.
  zel::cMusic* again = sink_.LoadMusic(u"music3");
  // Two musics now carry this name, and the lookup answers with the one loaded first.
  EXPECT_EQ(manager_->FindMusic(u"music3"), 1);
  EXPECT_EQ(again->GetChannel(), manager_->GetMusic(1)->GetChannel());
  EXPECT_EQ(manager_->FindStreamBuffer(u"music3"), 1);
}

TEST_F(SoundTest, UnknownSoundWarnsAtConstructionAndOnceAtPlay) {
  {
    zel::cSound sound(u"nosuchsound");
    EXPECT_EQ(log_.lines.back(), "W cSound: constructor: sound buffer not found 'nosuchsound'");
    // Counted after the constructor's warning, so that only the lines from the loop are compared.
    size_t before = log_.lines.size();
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(sound.Play());
      EXPECT_FALSE(sound.Pause());
      EXPECT_FALSE(sound.IsPlaying());
      EXPECT_FALSE(sound.FadeIn(1.0f));
    }
    // Twelve failing calls add a single line. Play warns once for the object's lifetime so far,
    // and Pause, IsPlaying and FadeIn fail without a word.
    ASSERT_EQ(log_.lines.size(), before + 1);
    EXPECT_EQ(log_.lines.back(), "W cSound: Play: invalid sound (id = 0)");
  }
  // The placeholder's name is no error; Init with it stores nothing.
  size_t before = log_.lines.size();
  zel::cSound unnamed(u"unnamed");
  EXPECT_EQ(log_.lines.size(), before);
  zel::cSound byIndex;
  // Index 0 is the placeholder and 99 is out of range. Both leave the sound with index 0 and no
  // channel.
  byIndex.Init(0);
  byIndex.Init(99);
  EXPECT_EQ(byIndex.GetSampleIndex(), 0);
  EXPECT_EQ(byIndex.GetChannel(), 0u);
}

TEST_F(SoundTest, SoundByIndexPlaysAndEveryPlayTakesANewChannel) {
  // Room for three playbacks, so a and b can sound at once without one taking over the other.
  int32_t click = sink_.LoadSound(u"click", 3);
  zel::cSound a;
  a.Init(click);
  zel::cSound b(u"click");
  EXPECT_EQ(a.GetSampleIndex(), click);
  EXPECT_NE(a.GetChannel(), 0u);
  // Both sounds use the same sample but hold a channel each.
  EXPECT_NE(a.GetChannel(), b.GetChannel());
  EXPECT_TRUE(a.Play());
  EXPECT_TRUE(b.Play());
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_EQ(sink_.Plays(u"click"), 2u);
  EXPECT_GT(AudioSink::Peak(sink_.RenderMs(20)), 0.3);
  EXPECT_TRUE(a.Pause());
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(a.Play());  // on from where it paused
  EXPECT_TRUE(a.IsPlaying());
}

TEST_F(SoundTest, DestroyingAOneShotLetsItFinishALoopingOneStops) {
  sink_.LoadSound(u"mouse_in");  // 110 ms
  uint32_t oneShot = 0, looping = 0;
  {
    zel::cSound s(u"mouse_in");
    ASSERT_TRUE(s.Play());
    // The handle is copied out because the sound is destroyed at the end of the block, while its
    // channel is examined afterwards.
    oneShot = s.GetChannel();
  }
  {
    zel::cSound s(u"mouse_in");
    ASSERT_TRUE(s.SetLoop());
    ASSERT_TRUE(s.Play());
    looping = s.GetChannel();
  }
  // A looping channel would go on without end once nobody holds its handle, so the sound stops it
  // when it is destroyed. A one-shot ends by itself and is left to play.
  EXPECT_EQ(audio::ChannelIsActive(looping), audio::kStopped);
  EXPECT_EQ(audio::ChannelIsActive(oneShot), audio::kPlaying);
  std::vector<float> out = sink_.RenderMs(200);
  EXPECT_GT(AudioSink::Rms(out, 0, AudioSink::FramesOfMs(100)), 0.05);  // heard to its end
  // The sound lasts 110 ms. The window from 115 to 195 ms leaves a small gap after its end and
  // must be fully silent.
  EXPECT_EQ(AudioSink::Rms(out, AudioSink::FramesOfMs(115), AudioSink::FramesOfMs(80)), 0.0);
  EXPECT_EQ(audio::ChannelIsActive(oneShot), audio::kStopped);
}

TEST_F(SoundTest, FadeInSlidesFromSilenceToTheEffectVolume) {
  sink_.LoadSound(u"click");
  manager_->SetVolume(1, 0.5f);
  zel::cSound s(u"click");
  // The time is in seconds, so the slide takes 100 ms and aims at 0.5. After 50 ms the channel
  // stands near 0.25, and after 110 ms it has arrived.
  ASSERT_TRUE(s.FadeIn(0.1f));
  // Checked before anything is rendered: the volume must already be 0, or the sound would begin
  // with a burst at its old level.
  EXPECT_EQ(Volume(s.GetChannel()), 0.0f);
  EXPECT_TRUE(audio::ChannelIsSliding(s.GetChannel(), audio::kAttribVolume));
  sink_.RenderMs(50);
  EXPECT_NEAR(Volume(s.GetChannel()), 0.25f, 0.01f);
  sink_.RenderMs(60);
  EXPECT_FLOAT_EQ(Volume(s.GetChannel()), 0.5f);
}

TEST_F(SoundTest, SetVolumeRefusesOutOfRangeAndMusicVolumeReachesPlayingMusicsOnly) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int32_t kind;
    float volume;
    bool accepted;
    uint32_t stored;
  };
  // Kind 1 is the effects and kind 2 the music. Kind 3 is neither: it is taken without a warning
  // and changes nothing. An accepted volume is stored times 10000, so 0.25 becomes 2500.
  const Case cases[] = {
      {1, 1.5f, false, 10000}, {1, -0.1f, false, 10000}, {1, 0.0f, true, 0},     {1, 1.0f, true, 10000},
      {2, 1.5f, false, 10000}, {2, -0.1f, false, 10000}, {2, 0.0f, true, 0},     {2, 1.0f, true, 10000},
      {1, 0.25f, true, 2500},  {2, 0.33f, true, 3300},   {3, 0.5f, true, 10000},
      {1, kNaN, false, 10000}, {2, kNaN, false, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.volume));
    // Starting each row from 10000 makes a refused volume visible as an unchanged setting.
    audio::SetConfig(audio::kConfigSampleVolume, 10000);
    audio::SetConfig(audio::kConfigMusicVolume, 10000);
    audio::SetConfig(audio::kConfigStreamVolume, 10000);
    size_t before = log_.lines.size();
    manager_->SetVolume(c.kind, c.volume);
    if (!c.accepted) {
      ASSERT_EQ(log_.lines.size(), before + 1);
      EXPECT_EQ(log_.lines.back(), "W cSoundManager: SetVolume: volume invalid");
    } else {
      EXPECT_EQ(log_.lines.size(), before);
    }
    // Kind 3 falls to the music setting here, which must still read 10000.
    audio::Config option = c.kind == 1 ? audio::kConfigSampleVolume : audio::kConfigMusicVolume;
    EXPECT_EQ(audio::GetConfig(option), c.stored);
    // Music is played through streams, so its volume is written to both settings.
    if (c.kind == 2) {
      EXPECT_EQ(audio::GetConfig(audio::kConfigStreamVolume), c.stored);
    }
    if (c.kind == 1 && c.accepted) {
      EXPECT_FLOAT_EQ(manager_->GetVolume(1), c.stored / 10000.0f);
    }
  }

  // Two musics on two streams: only the playing one takes the new volume.
  zel::cMusic* playing = sink_.LoadMusic(u"music3");
  ASSERT_NE(playing, nullptr);
  zel::SoundStreamRecord second;
  second.bytes = AudioSink::ReadFile(AudioSink::TestDataFile("sound/tone_5s.ogg"));
  // The handle is made before the bytes are moved away in the next statement. Moving a vector
  // passes on its buffer, so the address given to StreamCreate stays valid.
  second.handle = audio::StreamCreate(second.bytes.data(), second.bytes.size(), 0);
  new zel::cSoundManager::cStreamBuffer(u"tone", second.handle, std::move(second.bytes));
  // Finds the stream by its name: the buffer created above has entered itself in the manager's
  // list.
  zel::cMusic* idle = new zel::cMusic(u"tone");
  ASSERT_TRUE(playing->Play());
  // A volume of its own, different from 0.4, shows whether SetVolume on the manager touches a
  // music that is not playing.
  ASSERT_TRUE(idle->SetVolume(0.9f));
  manager_->SetVolume(2, 0.4f);
  EXPECT_FLOAT_EQ(Volume(playing->GetChannel()), 0.4f);
  EXPECT_FLOAT_EQ(Volume(idle->GetChannel()), 0.9f);
  EXPECT_FLOAT_EQ(manager_->GetVolume(2), 0.4f);
  // The channel value sits on top of the global one: 0.4 x 0.4.
  playing->Pause();
  ASSERT_TRUE(idle->Play());
  // Repeated because idle was skipped the first time and still had 0.9. Now it is the one playing,
  // so its channel takes 0.4 as well.
  manager_->SetVolume(2, 0.4f);
  const double tone = 0.5 / 1.41421356;
  EXPECT_NEAR(AudioSink::Rms(sink_.RenderMs(100)), tone * 0.16, tone * 0.01);
}

TEST_F(SoundTest, MusicPlayedWhileTheOutputIsPausedSoundsOnResume) {
  zel::cMusic* music = sink_.LoadMusic(u"music3");
  ASSERT_NE(music, nullptr);
  // From here until ResumeOutput, Play has to start the music without waking the output.
  manager_->PauseOutput();
  EXPECT_TRUE(manager_->IsOutputPaused());
  EXPECT_TRUE(audio::IsOutputPaused());
  ASSERT_TRUE(music->Play());
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(manager_->IsOutputPaused());
  EXPECT_TRUE(audio::IsOutputPaused());
  EXPECT_EQ(AudioSink::Peak(sink_.RenderMs(300)), 0.0);
  // Nothing is lost while the output is paused: the music begins at its first frame on resuming.
  EXPECT_EQ(audio::ChannelGetPosition(music->GetChannel()), 0u);

  manager_->ResumeOutput();
  EXPECT_FALSE(manager_->IsOutputPaused());
  // The same render that was silent before now carries sound, without a second call to Play.
  EXPECT_GT(AudioSink::Rms(sink_.RenderMs(300)), 0.05);
  // Played with the output running, the flag stays as it was.
  ASSERT_TRUE(music->Pause());
  ASSERT_TRUE(music->Play());
  EXPECT_FALSE(manager_->IsOutputPaused());
}

TEST_F(SoundTest, MusicFadesLoopsAndWarnsWhenItHasNoStream) {
  zel::cMusic* music = sink_.LoadMusic(u"music3");
  ASSERT_NE(music, nullptr);
  manager_->SetVolume(2, 0.8f);
  ASSERT_TRUE(music->SetLoop());
  audio::ChannelInfo info;
  ASSERT_TRUE(audio::ChannelGetInfo(music->GetChannel(), &info));
  EXPECT_TRUE(info.flags & audio::kFlagLoop);
  // Set up before Play, so that the music is silent from its first frame. The slide then rises to
  // the music volume of 0.8.
  ASSERT_TRUE(music->Fade(true, 0.2f));
  EXPECT_EQ(Volume(music->GetChannel()), 0.0f);
  ASSERT_TRUE(music->Play());
  sink_.RenderMs(250);
  EXPECT_FLOAT_EQ(Volume(music->GetChannel()), 0.8f);
  // A fade out also stops the music at its end: at 100 of 200 ms it still plays, and after 250 ms
  // it no longer does.
  ASSERT_TRUE(music->Fade(false, 0.2f));
  sink_.RenderMs(100);
  EXPECT_TRUE(music->IsPlaying());
  sink_.RenderMs(150);
  EXPECT_FALSE(music->IsPlaying());
  // Kept for comparison: Play must continue from this frame and not start the music over.
  uint64_t stoppedAt = audio::ChannelGetPosition(music->GetChannel());
  EXPECT_GT(stoppedAt, 0u);
  ASSERT_TRUE(music->Play());  // on from the fade's end
  EXPECT_EQ(audio::ChannelGetPosition(music->GetChannel()), stoppedAt);

  // No stream of that name: Play warns every time; the rest is silent.
  zel::cMusic* missing = new zel::cMusic(u"music9");
  EXPECT_EQ(missing->GetStreamIndex(), 0);
  // The music is entered in the list even though it has no stream, at the very end.
  EXPECT_EQ(manager_->FindMusic(u"music9"), manager_->MusicCount() - 1);
  size_t before = log_.lines.size();
  EXPECT_FALSE(missing->Play());
  EXPECT_FALSE(missing->Play());
  EXPECT_FALSE(missing->Pause());
  EXPECT_FALSE(missing->IsPlaying());
  EXPECT_FALSE(missing->SetVolume(1.0f));
  EXPECT_FALSE(missing->SetLoop());
  EXPECT_FALSE(missing->Fade(true, 1.0f));
  EXPECT_FALSE(manager_->GetMusic(0)->Play());
  // Three calls to Play give three warnings, two for the missing music and one for the
  // placeholder. Unlike a cSound, a music warns again on repeated calls.
  ASSERT_EQ(log_.lines.size(), before + 3);
  EXPECT_EQ(log_.lines[before], "W cMusic: Play: invalid music 'music9'");
  EXPECT_EQ(log_.lines[before + 2], "W cMusic: Play: invalid music 'unnamed'");
}

TEST(SoundManagerLifecycleTest, DestroyFreesEverythingAndLaterSoundsDoNothing) {
  LogRecorder log;
  // Passing false leaves the manager to be created and destroyed by the test itself, as the
  // failing DestroySoundManager shows.
  AudioSink sink(false);
  EXPECT_FALSE(DestroySoundManager());
  EXPECT_EQ(log.lines.back(), "W DestroySoundManager: Manager does not exist");
  ASSERT_TRUE(CreateSoundManager());
  sink.LoadSound(u"typing");
  uint32_t sample = zel::GetSoundManager()->GetSoundBuffer(1)->GetHandle();
  // Held by a plain pointer so that the test can delete it after the manager is gone.
  auto* looping = new zel::cSound(u"typing");
  looping->SetLoop();
  looping->Play();
  ASSERT_TRUE(DestroySoundManager());
  EXPECT_EQ(log.lines.back(), "I DestroySoundManager: Ok");
  EXPECT_EQ(zel::GetSoundManager(), nullptr);
  // Destroying the manager also shuts down the audio output, so the sample handle taken earlier no
  // longer has a length.
  EXPECT_FALSE(audio::IsInitialized());
  EXPECT_EQ(audio::SampleGetLength(sample), 0u);
  // A sound outliving the manager (the GUI goes after it at shutdown).
  size_t before = log.lines.size();
  // The destructor of a looping sound wants to stop its channel, but the manager is gone and the
  // handle is stale. It has to get through this without logging.
  delete looping;
  zel::cSound late(u"typing");
  EXPECT_FALSE(late.Play());
  EXPECT_EQ(log.lines.size(), before + 2);  // not found, then invalid: no crash
}

}  // namespace
