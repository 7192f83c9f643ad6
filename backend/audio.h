// The audio stand-in: a small software mixer on the system's audio device.
//
// Samples are Ogg Vorbis files decoded into memory once; each playback of a
// sample is a channel of its own. Streams decode Ogg Vorbis on the fly from a
// block of memory that the caller keeps alive until the stream is freed; a
// stream is its own (single) channel. Every object is named by a 32-bit
// handle; 0 is never a valid handle and handles are never reused, so a stale
// handle fails and never touches a newer object.
//
// All calls are meant for the main thread. The mixer itself runs in the
// device's audio thread; the state they share is locked, and the mixer never
// calls back into the caller.
//
// Every call before Init and after Free fails (false, 0 or kError), except the
// global volume settings, which are kept at all times.
#pragma once

#include <cstddef>
#include <cstdint>

namespace backend::audio {

using Handle = uint32_t;

inline constexpr uint32_t kError = 0xFFFFFFFFu;

// Init devices: kDefaultDevice plays through the system's default output
// (falling back to a silent output when there is none); kNoDevice opens no
// device at all: the output then advances only through Render.
inline constexpr int32_t kNoDevice = 0;
inline constexpr int32_t kDefaultDevice = 1;

// Channel and sample flags.
enum Flags : uint32_t {
  kFlagLoop = 0x4,        // the channel starts over at its end
  kFlagOverPos = 0x10000, // a new playback of a full sample takes over the one played longest
  kFlagPrescan = 0x20000, // streams: measure the length when created (always done here)
};

// What ChannelIsActive reports.
enum Activity : int32_t {
  kStopped = 0,  // never played, stopped, ended, or not a valid channel
  kPlaying = 1,
  kPaused = 3,
};

// Global settings (values 0..10000).
enum Config : int32_t {
  kConfigSampleVolume = 4,  // every sample channel
  kConfigStreamVolume = 5,  // every stream
  kConfigMusicVolume = 6,   // kept and read back; no channel kind of ours uses it
};

enum Attribute : int32_t {
  kAttribVolume = 2,  // channel volume, 0..1
};

struct ChannelInfo {
  uint32_t frequency = 0;  // frames per second of the channel's data
  uint32_t channels = 0;   // 1 or 2 (as decoded; the mixer plays stereo)
  uint32_t flags = 0;      // Flags
  bool is_stream = false;
  Handle sample = 0;       // the sample a sample channel was taken from
};

// Lifecycle. Init opens the device (at frequency frames per second, stereo)
// and starts the output; a second Init without Free fails.
bool Init(int32_t device, uint32_t frequency);
bool Start();  // resumes the whole output after Pause
bool Pause();  // pauses the whole output: no channel advances
bool Free();   // closes the device and frees every sample, channel and stream
bool IsInitialized();
bool IsOutputPaused();
// True when Init had to fall back to the silent output.
bool IsSilentOutput();

// For tests and benchmarks: while set, Init opens no device whatever device
// it is asked for, so the output advances only through Render.
void ForceNoDevice(bool on);
// Mixes frames of stereo output (interleaved float, left then right) into
// out, advancing every channel, when no device was opened; the frames mixed
// (0 when a device runs the mixer, or before Init). A paused output renders
// silence and advances nothing.
size_t Render(float* out, size_t frames);

// The sample rates a file may have: outside them the mixer's resampling
// would take for ever (a claimed 4 GHz) or fill memory (1 Hz).
inline constexpr uint32_t kMinSampleRate = 8000;
inline constexpr uint32_t kMaxSampleRate = 192000;

// What Probe finds in an Ogg Vorbis file in memory.
enum class ProbeResult : int32_t {
  kOk = 0,
  kNotVorbis = 1,    // no Ogg Vorbis headers libvorbis accepts
  kBadRate = 2,      // a sample rate outside kMinSampleRate..kMaxSampleRate
  kBadSetup = 3,     // headers whose decoder set-up (codebooks) fails
};
// Checks a file before it is decoded, every chained part of it; the first
// part's rate goes to rate when not null. SampleLoad and StreamCreate refuse
// what this refuses.
ProbeResult Probe(const void* data, size_t size, uint32_t* rate);

// Samples: decoded from an Ogg Vorbis file in memory (copied; the caller may
// free it afterwards). The decoded frames grow as they come: nothing is
// reserved for a length the file claims. max_playbacks is held within 1..20. 0 on failure.
Handle SampleLoad(const void* data, size_t size, uint32_t max_playbacks, uint32_t flags);
bool SampleFree(Handle sample);
// A channel of the sample, stopped at its start. When the sample's playbacks
// (playing or paused channels) are all in use, the one played longest is
// taken over: it stops and its handle becomes stale; playing an idle channel
// of a full sample does the same. Without kFlagOverPos, or with only_new, a
// full sample gives 0 instead. Besides its playbacks a sample keeps up to 64
// idle (stopped or ended) channels; beyond that the one used least recently
// is dropped and its handle becomes stale.
Handle SampleGetChannel(Handle sample, bool only_new);
// Length of a sample's data in frames (0 when not a sample).
uint64_t SampleGetLength(Handle sample);
// How many times channels of the sample were started by ChannelPlay.
uint32_t SampleGetPlayCount(Handle sample);

// Streams: decoding from memory that stays the caller's and must outlive the
// stream. 0 when the data is not Ogg Vorbis.
Handle StreamCreate(const void* data, size_t size, uint32_t flags);
bool StreamFree(Handle stream);

// Channels (sample channels and streams).
// Plays a stopped or paused channel on from its position, an ended channel
// (or any, with restart) from its start.
bool ChannelPlay(Handle channel, bool restart);
bool ChannelPause(Handle channel);    // only a playing channel
bool ChannelStop(Handle channel);     // keeps the position; ends a slide
Activity ChannelIsActive(Handle channel);
bool ChannelGetInfo(Handle channel, ChannelInfo* info);
// Sets the flags selected by mask to those of flags; the new flags, or kError.
uint32_t ChannelFlags(Handle channel, uint32_t flags, uint32_t mask);
bool ChannelSetAttribute(Handle channel, Attribute attribute, float value);
bool ChannelGetAttribute(Handle channel, Attribute attribute, float* value);
// Slides the attribute to value over milliseconds of output. A volume slide
// to -1 slides to 0 and then stops the channel (its position kept). Setting
// the attribute ends a slide.
bool ChannelSlideAttribute(Handle channel, Attribute attribute, float value, uint32_t ms);
bool ChannelIsSliding(Handle channel, Attribute attribute);
// Position and length in frames of the channel's data (kError when invalid).
uint64_t ChannelGetPosition(Handle channel);
uint64_t ChannelGetLength(Handle channel);

// For the benchmark: decodes frames of the Ogg Vorbis data (starting over at
// its end) and throws them away, which is the decoder's own share of a
// stream's cost. Works without Init; the frames decoded.
size_t DecodeForBenchmark(const void* data, size_t size, size_t frames);

// Global volumes, 0..10000; SetConfig refuses other values (false).
bool SetConfig(Config option, uint32_t value);
uint32_t GetConfig(Config option);  // kError for an unknown option

}  // namespace backend::audio
