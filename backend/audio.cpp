// The audio stand-in's mixer: SDL2's audio device calls Mix from its own
// thread; every public call takes the same lock. SDL calls are never made
// while the lock is held (SDL holds its device lock around the callback,
// which then waits for ours).
#include "backend/audio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace backend::audio {
namespace {

// SampleLoad holds the caller's limit within 1 to this number. With the spare idle channels below,
// a sample at the limit keeps at most 20 + 64 = 84 channels.
constexpr uint32_t kMaxPlaybacks = 20;
// Idle (stopped or ended) channels a sample keeps besides its playbacks
// before the one used least recently is dropped.
constexpr size_t kSpareIdleChannels = 64;

// ---- Ogg Vorbis from memory ------------------------------------------------

struct MemoryFile {
  // Borrowed, not copied: the block must stay in place for as long as a decoder reads from it.
  const uint8_t* data = nullptr;
  size_t size = 0;
  // Stays within 0 to size, so that the subtraction in MemRead cannot wrap around.
  size_t pos = 0;
};

// Follows fread: the result counts whole items, not bytes. With 10 bytes left, a request for 3
// items of 4 bytes copies 10 bytes and returns 2. An item size of 0 returns early because the last
// line divides by it.
size_t MemRead(void* ptr, size_t size, size_t nmemb, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  size_t want = size * nmemb;
  size_t left = f->size - f->pos;
  size_t n = std::min(want, left);
  std::memcpy(ptr, f->data + f->pos, n);
  f->pos += n;
  return n / size;
}

// Follows fseek: 0 on success, -1 on failure with the position unchanged. Seeking to exactly size
// is allowed, since vorbisfile goes to the end of the data to find its length.
int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(source);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<int64_t>(f->pos);
  else if (whence == SEEK_END) base = static_cast<int64_t>(f->size);
  else if (whence != SEEK_SET) return -1;
  int64_t to = base + offset;
  if (to < 0 || to > static_cast<int64_t>(f->size)) return -1;
  f->pos = static_cast<size_t>(to);
  return 0;
}

long MemTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->pos); }

// The close callback is null, so ov_clear releases the decoder's own memory but leaves the block
// to its owner.
const ov_callbacks kMemoryCallbacks = {MemRead, MemSeek, nullptr, MemTell};

// One open Vorbis decoder over a block of memory.
class Decoder {
 public:
  Decoder() = default;
  ~Decoder() {
    // A failed ov_open_callbacks leaves nothing to clear, so open_ is set only after it succeeds.
    // A file refused later by CheckLinks is still open and is cleared here.
    if (open_) ov_clear(&vf_);
  }
  // vf_ keeps the address of file_ and owns libvorbis allocations. A copy would read through the
  // other object's file_ and free the same memory twice.
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  bool Open(const void* data, size_t size) {
    if (data == nullptr || size == 0) return false;
    file_.data = static_cast<const uint8_t*>(data);
    file_.size = size;
    file_.pos = 0;
    if (ov_open_callbacks(&file_, &vf_, nullptr, 0, kMemoryCallbacks) != 0) {
      probe_ = ProbeResult::kNotVorbis;
      return false;
    }
    open_ = true;
    // Must come before the first Read, because decoding is what would use a broken set-up.
    probe_ = CheckLinks();
    if (probe_ != ProbeResult::kOk) return false;
    vorbis_info* info = ov_info(&vf_, -1);
    channels_ = info->channels;
    rate_ = static_cast<uint32_t>(info->rate);
    // ov_pcm_total gives a negative error code when it cannot tell the length; that becomes 0,
    // which MixChannel treats as unknown.
    ogg_int64_t total = ov_pcm_total(&vf_, -1);
    length_ = total > 0 ? static_cast<uint64_t>(total) : 0;
    return true;
  }

  // Decodes up to frames stereo frames into out (interleaved); 0 at the end
  // of the data or on a decoding error that cannot be skipped.
  size_t Read(float* out, size_t frames) {
    size_t got = 0;
    // Counts the errors of the whole call: good packets in between do not reset it. The ninth
    // error ends the call, which returns the frames decoded so far.
    int failures = 0;
    // ov_read_float returns at most what it has decoded at the moment, often far less than asked,
    // so it takes several calls to fill the block.
    while (got < frames) {
      float** pcm = nullptr;
      int section = 0;
      long n = ov_read_float(&vf_, &pcm, static_cast<int>(std::min<size_t>(frames - got, 4096)),
                             &section);
      if (n == 0) break;
      if (n < 0) {  // a hole in the data: go on unless it repeats
        if (++failures > 8) break;
        continue;
      }
      // Asked again after each read, because the next part of a chained file may have another
      // channel count.
      vorbis_info* info = ov_info(&vf_, -1);
      int ch = info ? info->channels : channels_;
      const float* l = pcm[0];
      // Mono goes to both sides; of more than two channels, the first two are used.
      const float* r = ch > 1 ? pcm[1] : pcm[0];
      float* o = out + got * 2;
      for (long i = 0; i < n; ++i) {
        o[2 * i] = l[i];
        o[2 * i + 1] = r[i];
      }
      got += static_cast<size_t>(n);
    }
    return got;
  }

  bool Rewind() { return ov_pcm_seek(&vf_, 0) == 0; }

  int channels() const { return channels_; }
  ProbeResult probe() const { return probe_; }
  uint32_t rate() const { return rate_; }
  uint64_t length() const { return length_; }

 private:
  // Every chained part: channels and a rate in range, and a decoder set-up
  // that works. libvorbis builds its codebooks only when decoding starts, and
  // after a failed build a second attempt goes on with empty codebooks (and
  // divides by zero); so the set-up is tried here once on each part's
  // headers, and a file that fails it is never decoded.
  ProbeResult CheckLinks() {
    const long links = ov_streams(&vf_);
    for (long i = 0; i < std::max(links, 1L); ++i) {
      vorbis_info* info = ov_info(&vf_, static_cast<int>(i));
      if (info == nullptr || info->channels < 1) return ProbeResult::kNotVorbis;
      if (info->rate < static_cast<long>(kMinSampleRate) ||
          info->rate > static_cast<long>(kMaxSampleRate)) {
        return ProbeResult::kBadRate;
      }
      // A throwaway decoder state: it exists to make libvorbis build the codebooks, and is cleared
      // at once when that works.
      vorbis_dsp_state dsp;
      if (vorbis_synthesis_init(&dsp, info) != 0) return ProbeResult::kBadSetup;
      vorbis_dsp_clear(&dsp);
    }
    return ProbeResult::kOk;
  }

  // vf_ holds a pointer to this member, so a Decoder must stay at one address once opened.
  MemoryFile file_;
  ProbeResult probe_ = ProbeResult::kNotVorbis;
  OggVorbis_File vf_{};
  bool open_ = false;
  int channels_ = 0;
  uint32_t rate_ = 0;
  // In frames at the file's own rate; 0 when unknown.
  uint64_t length_ = 0;
};

// ---- Objects ---------------------------------------------------------------

struct Sample {
  Handle handle = 0;
  std::vector<float> pcm;  // stereo, interleaved, at the output rate
  // Half the number of floats in pcm. MixChannel relies on this to stay inside the buffer.
  uint64_t frames = 0;
  // What the file had, capped at 2, for ChannelGetInfo; pcm is stereo either way.
  uint32_t source_channels = 0;
  uint32_t max_playbacks = 1;
  uint32_t flags = 0;
  uint32_t play_count = 0;
  // Mirrors the entries of State::channels that point to this sample. RemoveChannel updates both,
  // so channels should be removed through it.
  std::vector<Handle> channels;  // oldest first
};

struct Stream {
  const void* data = nullptr;
  size_t size = 0;
  Decoder decoder;
  // Linear resampling when the data's rate is not the output's.
  bool resample = false;
  // For example 0.5 for data at 22050 on a 44100 output, and 2.0 for data at 88200.
  double step = 1.0;           // source frames per output frame
  // FetchStream takes whole units out of this by shifting next into prev and fetching a new next.
  double frac = 0.0;           // position between buf[0] and buf[1]
  float prev[2] = {0, 0};      // source frame at the current position
  float next[2] = {0, 0};      // the one after it
  // False until prev and next are filled; FetchStream then loads both before it interpolates.
  bool have_next = false;
  std::vector<float> buf;      // decoded frames not taken yet
  size_t buf_pos = 0;
  // How many frames of buf are valid after the last read; buf itself keeps its full size.
  size_t buf_frames = 0;
};

// A channel has either a sample or a stream, and the code tells the two kinds apart by which
// pointer is set.
struct Channel {
  Handle handle = 0;
  // Not owned: the sample lives in State::samples, so its channels have to go before it does.
  Sample* sample = nullptr;          // sample channels
  std::unique_ptr<Stream> stream;    // streams
  Activity state = kStopped;
  // Makes the next ChannelPlay start over, while a channel stopped by ChannelStop or a slide goes
  // on from pos.
  bool ended = false;                // stopped by reaching its end
  // The unit depends on the kind: output-rate frames for a sample, frames at the file's rate for a
  // stream.
  uint64_t pos = 0;                  // frames of the channel's data
  // Keeps growing across loops, unlike pos, so MakeRoom can compare how long looping channels have
  // really played.
  uint64_t played = 0;               // frames played since it last started from the start
  // A value of State::use_clock, so it gives an order of use and not a time.
  uint64_t last_use = 0;
  uint32_t flags = 0;
  float volume = 1.0f;
  bool sliding = false;
  float slide_from = 0, slide_to = 0;
  // Counted in output frames. While sliding is set, slide_done is below slide_total.
  uint64_t slide_total = 0, slide_done = 0;
  bool slide_stops = false;
};

struct State {
  // Guards the members below except the three atomic volumes.
  std::mutex mu;
  bool initialized = false;
  bool paused = false;
  bool silent = false;
  bool force_no_device = false;
  // 0 when no device is open, which is the condition for Render to do the mixing.
  SDL_AudioDeviceID device = 0;
  uint32_t frequency = 44100;
  Handle next_handle = 1;
  uint64_t use_clock = 0;
  std::map<Handle, std::unique_ptr<Sample>> samples;
  std::map<Handle, std::unique_ptr<Channel>> channels;  // sample channels and streams
  // Holds one stream's segment at a time; the streams can share it because they are mixed one
  // after another under the lock.
  std::vector<float> scratch;
  // The volumes are atomic so that SetConfig and GetConfig can work without the lock. Free leaves
  // them alone.
  std::atomic<uint32_t> volume_sample{10000};
  std::atomic<uint32_t> volume_stream{10000};
  std::atomic<uint32_t> volume_music{10000};
};

State& S() {
  static State* state = new State;  // lives to the process end: the audio thread may outlive statics
  return *state;
}

Handle NewHandle(State& s) {
  Handle h = s.next_handle++;
  // Skips 0 when the counter wraps, because 0 is the result that means failure.
  if (s.next_handle == 0) s.next_handle = 1;
  return h;
}

// The pointer is good only while the lock is held and until the channel is removed.
Channel* FindChannel(State& s, Handle h) {
  auto it = s.channels.find(h);
  return it == s.channels.end() ? nullptr : it->second.get();
}

// Destroys the channel after taking it off its sample's list, so any Channel pointer to it is
// invalid afterwards. A loop over that list must not call this from inside.
void RemoveChannel(State& s, Handle h) {
  auto it = s.channels.find(h);
  if (it == s.channels.end()) return;
  if (Sample* smp = it->second->sample) {
    auto& list = smp->channels;
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
  }
  s.channels.erase(it);
}

// A paused channel still takes up one of its sample's playbacks.
bool IsBusy(const Channel& c) { return c.state == kPlaying || c.state == kPaused; }

// Makes room for one more playback of the sample, taking over (removing) the
// playback that has played longest when all are in use. except is a channel
// that must stay. False when the sample is full and may not take over.
bool MakeRoom(State& s, Sample& smp, Handle except) {
  size_t busy = 0;
  Channel* longest = nullptr;
  for (Handle h : smp.channels) {
    Channel* c = FindChannel(s, h);
    // The exempt channel is not counted either. ChannelPlay passes the channel it is about to
    // start; SampleGetChannel passes 0, which matches no handle.
    if (c == nullptr || h == except || !IsBusy(*c)) continue;
    ++busy;
    // On a tie the channel created first is chosen, since the list is oldest first and the
    // comparison is strict.
    if (longest == nullptr || c->played > longest->played) longest = c;
  }
  if (busy < smp.max_playbacks) return true;
  // For example, with max_playbacks 2 and two busy channels that have played 500 and 900 frames,
  // the one with 900 is removed if the sample has kFlagOverPos; otherwise the request fails.
  if (!(smp.flags & kFlagOverPos) || longest == nullptr) return false;
  RemoveChannel(s, longest->handle);
  return true;
}

// Drops the idle channels of a sample used least recently beyond the spare
// count.
void TrimIdle(State& s, Sample& smp) {
  while (smp.channels.size() > smp.max_playbacks + kSpareIdleChannels) {
    Channel* oldest = nullptr;
    for (Handle h : smp.channels) {
      Channel* c = FindChannel(s, h);
      if (c == nullptr || IsBusy(*c)) continue;
      if (oldest == nullptr || c->last_use < oldest->last_use) oldest = c;
    }
    // Busy channels are not dropped to save space; without this return the loop would not end when
    // no idle one is left.
    if (oldest == nullptr) return;
    RemoveChannel(s, oldest->handle);
  }
}

// ---- Mixing ----------------------------------------------------------------

// Source frames of a stream at the output rate, into out (stereo); fewer than
// frames only at the end of data that does not loop.
size_t FetchStream(Channel& c, float* out, size_t frames) {
  Stream& st = *c.stream;
  bool loop = (c.flags & kFlagLoop) != 0;
  if (!st.resample) {
    size_t got = 0;
    int empty_rewinds = 0;
    while (got < frames) {
      size_t n = st.decoder.Read(out + got * 2, frames - got);
      if (n > 0) {
        got += n;
        c.pos += n;
        // The count is of empty reads in a row, so a short looping stream may start over many
        // times within one call.
        empty_rewinds = 0;
        continue;
      }
      // A second empty read straight after a rewind means the data yields no frames; giving up
      // here keeps the audio thread from spinning.
      if (!loop || ++empty_rewinds > 1 || !st.decoder.Rewind()) break;
      c.pos = 0;
    }
    return got;
  }
  // Linear interpolation between the frame at the position and the next.
  auto take = [&](float* frame) -> bool {
    if (st.buf_pos >= st.buf_frames) {
      if (st.buf.size() < 2048 * 2) st.buf.resize(2048 * 2);
      st.buf_frames = st.decoder.Read(st.buf.data(), 2048);
      st.buf_pos = 0;
      // A looping stream refills from its start, so the interpolation runs from the last frame
      // straight into the first without a gap.
      if (st.buf_frames == 0 && loop && st.decoder.Rewind()) {
        c.pos = 0;
        st.buf_frames = st.decoder.Read(st.buf.data(), 2048);
      }
      if (st.buf_frames == 0) return false;
    }
    frame[0] = st.buf[st.buf_pos * 2];
    frame[1] = st.buf[st.buf_pos * 2 + 1];
    ++st.buf_pos;
    return true;
  };
  size_t got = 0;
  if (!st.have_next) {
    if (!take(st.prev)) return 0;
    // With a single frame of data there is no second one to move towards, so it is repeated.
    if (!take(st.next)) {
      st.next[0] = st.prev[0];
      st.next[1] = st.prev[1];
    }
    st.have_next = true;
  }
  bool at_end = false;
  while (got < frames && !at_end) {
    float t = static_cast<float>(st.frac);
    out[got * 2] = st.prev[0] + (st.next[0] - st.prev[0]) * t;
    out[got * 2 + 1] = st.prev[1] + (st.next[1] - st.prev[1]) * t;
    ++got;
    st.frac += st.step;
    // A loop and not a test, because step may exceed 1: at step 2.0 each output frame uses up two
    // source frames. At step 0.5 a source frame is taken on every second output frame.
    while (st.frac >= 1.0) {
      st.frac -= 1.0;
      ++c.pos;
      st.prev[0] = st.next[0];
      st.prev[1] = st.next[1];
      // The data has run out. The output frame written just before still counts, and clearing
      // have_next makes a later call load both frames afresh.
      if (!take(st.next)) {
        at_end = true;
        st.have_next = false;
        break;
      }
    }
  }
  return got;
}

void EndSlide(Channel& c) {
  c.sliding = false;
  // Sets the exact target, so no rounding from the steps remains.
  c.volume = c.slide_to;
  // ended is cleared so that the next ChannelPlay goes on from the kept position. The volume stays
  // at 0 until it is set or slid again.
  if (c.slide_stops) {
    c.volume = 0.0f;
    c.state = kStopped;
    c.ended = false;
  }
}

// Moves a slide on by frames of output without playing (a channel that is
// not playing, or the rest of a block after the channel stopped).
void AdvanceSlide(Channel& c, uint64_t frames) {
  if (!c.sliding) return;
  // Slides run on output time, whether or not the channel plays. From 1.0 to 0.0 over 1000 frames,
  // the volume after 250 frames is 0.75.
  c.slide_done += frames;
  if (c.slide_done >= c.slide_total) {
    EndSlide(c);
  } else {
    c.volume = c.slide_from + (c.slide_to - c.slide_from) *
                                  (static_cast<float>(c.slide_done) / static_cast<float>(c.slide_total));
  }
}

// Rewinding the decoder is not enough: frames already decoded into buf, prev and next would still
// be heard, so they are dropped too.
void RestartStream(Channel& c) {
  Stream& st = *c.stream;
  st.decoder.Rewind();
  st.frac = 0.0;
  st.have_next = false;
  st.buf_pos = st.buf_frames = 0;
  c.pos = 0;
}

void MixChannel(State& s, Channel& c, float* out, size_t frames) {
  // Read once per block, so a new global volume takes effect with the next block. 10000 gives a
  // factor of 1.0 and 5000 gives 0.5.
  float global = static_cast<float>((c.stream ? s.volume_stream : s.volume_sample).load()) / 10000.0f;
  size_t i = 0;
  // Works in segments, each ending where the block, the slide or the sample's data ends. The state
  // is checked each time because a finished slide or the end of the data may stop the channel
  // halfway.
  while (i < frames && c.state == kPlaying) {
    size_t seg = frames - i;
    float g = c.volume;
    float dg = 0.0f;
    if (c.sliding) {
      // Ending the segment with the slide keeps the gain a single straight line within it.
      seg = static_cast<size_t>(std::min<uint64_t>(seg, c.slide_total - c.slide_done));
      float span = c.slide_to - c.slide_from;
      float total = static_cast<float>(c.slide_total);
      dg = span / total;
      // The +1 makes the last frame of the slide reach the target. From 1.0 to 0.0 over 4 frames,
      // the gains are 0.75, 0.5, 0.25 and 0.
      g = c.slide_from + span * (static_cast<float>(c.slide_done + 1) / total);
    }
    // Source frames for this segment.
    const float* src = nullptr;
    size_t got = 0;
    if (c.sample) {
      Sample& smp = *c.sample;
      // A looping sample wraps here at the start of the next segment. The test for frames above 0
      // keeps an empty sample from looping without progress.
      if (c.pos >= smp.frames) {
        if ((c.flags & kFlagLoop) && smp.frames > 0) {
          c.pos = 0;
        } else {
          c.state = kStopped;
          c.ended = true;
          break;
        }
      }
      got = static_cast<size_t>(std::min<uint64_t>(seg, smp.frames - c.pos));
      // Points straight into the decoded sample; only streams need the scratch buffer.
      src = smp.pcm.data() + c.pos * 2;
      c.pos += got;
    } else {
      if (s.scratch.size() < seg * 2) s.scratch.resize(seg * 2);
      got = FetchStream(c, s.scratch.data(), seg);
      src = s.scratch.data();
      if (got == 0) {
        c.state = kStopped;
        c.ended = true;
        break;
      }
    }
    float* o = out + i * 2;
    // Also taken by a slide whose start and target are equal.
    if (dg == 0.0f) {
      float k = g * global;
      for (size_t j = 0; j < got; ++j) {
        o[2 * j] += src[2 * j] * k;
        o[2 * j + 1] += src[2 * j + 1] * k;
      }
    } else {
      for (size_t j = 0; j < got; ++j) {
        // Worked out from j each time rather than added up, so rounding errors do not build up.
        // The result is added to what other channels have already put into the block.
        float k = (g + dg * static_cast<float>(j)) * global;
        o[2 * j] += src[2 * j] * k;
        o[2 * j + 1] += src[2 * j + 1] * k;
      }
    }
    c.played += got;
    i += got;
    if (c.sliding) AdvanceSlide(c, got);
    // Marks the end at once, so ChannelIsActive reports it without waiting for another block. The
    // state test keeps a channel that its slide has just stopped from counting as ended.
    if (c.sample && c.pos >= c.sample->frames && !(c.flags & kFlagLoop) && c.state == kPlaying) {
      c.state = kStopped;
      c.ended = true;
    }
    // A short fetch shows the end, but not when the data ends exactly with the segment; comparing
    // pos with a known length catches that case.
    if (c.stream && !(c.flags & kFlagLoop) &&
        (got < seg || (c.stream->decoder.length() > 0 && c.pos >= c.stream->decoder.length()))) {
      c.state = kStopped;
      c.ended = true;
    }
  }
  // Reached with frames left over when the channel stopped early; its slide, if one is still
  // running, covers the rest of the block.
  if (i < frames) AdvanceSlide(c, frames - i);
}

// The caller must hold the lock. While paused, the block is silent and neither positions nor
// slides move.
void MixLocked(State& s, float* out, size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  if (s.paused) return;
  // MixChannel changes a channel's state but does not remove it, so the map can be walked
  // directly.
  for (auto& [h, c] : s.channels) {
    if (c->state == kPlaying) {
      MixChannel(s, *c, out, frames);
    } else {
      AdvanceSlide(*c, frames);
    }
  }
  // Clamped after the sum, so channels may exceed the range in between and cancel each other out.
  for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SDLCALL DeviceCallback(void*, Uint8* stream, int len) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  // A stereo float frame takes 8 bytes, so a buffer of 8192 bytes is 1024 frames.
  MixLocked(s, reinterpret_cast<float*>(stream), static_cast<size_t>(len) / (2 * sizeof(float)));
}

// Opens SDL's audio device; falls back to the dummy driver (silent output).
SDL_AudioDeviceID OpenDevice(uint32_t frequency, bool* silent) {
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(frequency);
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = DeviceCallback;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt == 1) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec have{};
      // The final 0 allows no changes to the format: SDL converts if the hardware differs, so the
      // callback can count on stereo floats at the requested rate. The device starts out paused.
      SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (dev != 0) {
        const char* driver = SDL_GetCurrentAudioDriver();
        *silent = attempt == 1 || (driver != nullptr && std::strcmp(driver, "dummy") == 0);
        // The override was for this attempt only; if it stayed, a later Init would get the dummy
        // driver as well.
        if (attempt == 1) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return dev;
      }
      // Shuts the subsystem down so that the second attempt starts it again with the other driver.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return 0;
}

// Converts decoded stereo at rate into the output rate (linear).
std::vector<float> Resample(const std::vector<float>& in, uint64_t frames, uint32_t rate, uint32_t out_rate,
                            uint64_t* out_frames) {
  if (rate == out_rate || frames == 0) {
    *out_frames = frames;
    return in;
  }
  double step = static_cast<double>(rate) / out_rate;
  // The last output frame must not lie beyond the last input frame. Three frames from 22050 to
  // 44100 give a step of 0.5 and floor(2 / 0.5) + 1 = 5 frames, at 0, 0.5, 1, 1.5 and 2.
  uint64_t n = static_cast<uint64_t>(std::floor(static_cast<double>(frames - 1) / step)) + 1;
  std::vector<float> out(n * 2);
  for (uint64_t i = 0; i < n; ++i) {
    double p = static_cast<double>(i) * step;
    uint64_t a = static_cast<uint64_t>(p);
    // At the last input frame there is no next one, so it is blended with itself.
    uint64_t b = std::min(a + 1, frames - 1);
    float t = static_cast<float>(p - static_cast<double>(a));
    for (int k = 0; k < 2; ++k) out[i * 2 + k] = in[a * 2 + k] + (in[b * 2 + k] - in[a * 2 + k]) * t;
  }
  *out_frames = n;
  return out;
}

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------

bool Init(int32_t device, uint32_t frequency) {
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mu);
    // The lock is released again after this check because OpenDevice makes SDL calls.
    if (s.initialized || frequency == 0) return false;
  }
  bool no_device = device == kNoDevice || s.force_no_device;
  bool silent = false;
  SDL_AudioDeviceID dev = 0;
  if (!no_device) {
    dev = OpenDevice(frequency, &silent);
    if (dev == 0) return false;
  }
  {
    std::lock_guard<std::mutex> lock(s.mu);
    s.initialized = true;
    s.paused = false;
    s.silent = silent;
    s.device = dev;
    s.frequency = frequency;
  }
  // Comes after the state is stored, so the first callback finds it complete.
  if (dev != 0) SDL_PauseAudioDevice(dev, 0);
  return true;
}

bool Start() {
  State& s = S();
  SDL_AudioDeviceID dev;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    if (!s.initialized) return false;
    s.paused = false;
    dev = s.device;
  }
  if (dev != 0) SDL_PauseAudioDevice(dev, 0);
  return true;
}

bool Pause() {
  State& s = S();
  SDL_AudioDeviceID dev;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    if (!s.initialized) return false;
    // The flag silences the mixer itself, which also covers Render when there is no device; the
    // SDL call below stops the callbacks.
    s.paused = true;
    dev = s.device;
  }
  if (dev != 0) SDL_PauseAudioDevice(dev, 1);
  return true;
}

bool Free() {
  State& s = S();
  SDL_AudioDeviceID dev;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    if (!s.initialized) return false;
    // Cleared first, so that other calls fail while the device is closing.
    s.initialized = false;
    dev = s.device;
    s.device = 0;
  }
  if (dev != 0) {
    SDL_CloseAudioDevice(dev);  // waits for the audio thread to leave the callback
    // Balances the SDL_InitSubSystem that OpenDevice left in effect.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::lock_guard<std::mutex> lock(s.mu);
  // Channels go before samples because they point into them. next_handle is not reset, so handles
  // from before do not match objects made after a new Init.
  s.channels.clear();
  s.samples.clear();
  s.scratch.clear();
  s.scratch.shrink_to_fit();
  s.paused = false;
  s.silent = false;
  return true;
}

bool IsInitialized() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.initialized;
}

bool IsOutputPaused() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.initialized && s.paused;
}

bool IsSilentOutput() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.initialized && s.silent;
}

void ForceNoDevice(bool on) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  s.force_no_device = on;
}

size_t Render(float* out, size_t frames) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  // With a device open, its callback does the mixing, and a second caller would make the channels
  // run ahead.
  if (!s.initialized || s.device != 0 || out == nullptr) return 0;
  MixLocked(s, out, frames);
  return frames;
}

// ---- Samples -------------------------------------------------------------------

ProbeResult Probe(const void* data, size_t size, uint32_t* rate) {
  // Uses a decoder of its own and no shared state, so it needs neither the lock nor Init.
  Decoder dec;
  const bool ok = dec.Open(data, size);
  if (ok && rate != nullptr) *rate = dec.rate();
  return ok ? ProbeResult::kOk : dec.probe();
}

Handle SampleLoad(const void* data, size_t size, uint32_t max_playbacks, uint32_t flags) {
  State& s = S();
  uint32_t out_rate;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    if (!s.initialized) return 0;
    out_rate = s.frequency;
  }
  // Decode outside the lock: the mixer goes on meanwhile.
  Decoder dec;
  if (!dec.Open(data, size)) return 0;
  std::vector<float> pcm;
  std::vector<float> block(4096 * 2);
  uint64_t frames = 0;
  for (;;) {
    size_t n = dec.Read(block.data(), 4096);
    if (n == 0) break;
    pcm.insert(pcm.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n * 2));
    frames += n;
  }
  // Valid headers with no audio behind them count as a failure.
  if (frames == 0) return 0;
  auto smp = std::make_unique<Sample>();
  smp->pcm = Resample(pcm, frames, dec.rate(), out_rate, &smp->frames);
  smp->source_channels = static_cast<uint32_t>(std::min(dec.channels(), 2));
  smp->max_playbacks = std::clamp<uint32_t>(max_playbacks, 1, kMaxPlaybacks);
  smp->flags = flags;
  std::lock_guard<std::mutex> lock(s.mu);
  // Checked again because the lock was free during decoding; the sample is discarded if the output
  // has been freed since.
  if (!s.initialized) return 0;
  Handle h = NewHandle(s);
  smp->handle = h;
  s.samples[h] = std::move(smp);
  return h;
}

bool SampleFree(Handle sample) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  auto it = s.samples.find(sample);
  if (!s.initialized || it == s.samples.end()) return false;
  // A copy, because RemoveChannel erases from the sample's own list during the loop.
  std::vector<Handle> channels = it->second->channels;
  for (Handle h : channels) RemoveChannel(s, h);
  s.samples.erase(it);
  return true;
}

Handle SampleGetChannel(Handle sample, bool only_new) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  auto it = s.samples.find(sample);
  if (!s.initialized || it == s.samples.end()) return 0;
  Sample& smp = *it->second;
  // This branch counts and refuses; it does not go through MakeRoom, which might take over a
  // playback.
  if (only_new) {
    size_t busy = 0;
    for (Handle h : smp.channels) {
      Channel* c = FindChannel(s, h);
      if (c && IsBusy(*c)) ++busy;
    }
    if (busy >= smp.max_playbacks) return 0;
  } else if (!MakeRoom(s, smp, 0)) {
    return 0;
  }
  auto c = std::make_unique<Channel>();
  c->handle = NewHandle(s);
  c->sample = &smp;
  c->flags = smp.flags & kFlagLoop;
  // Gives the new channel the latest use, so the TrimIdle call below picks older idle ones first.
  c->last_use = ++s.use_clock;
  Handle h = c->handle;
  smp.channels.push_back(h);
  s.channels[h] = std::move(c);
  TrimIdle(s, smp);
  return h;
}

uint64_t SampleGetLength(Handle sample) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  auto it = s.samples.find(sample);
  if (!s.initialized || it == s.samples.end()) return 0;
  return it->second->frames;
}

uint32_t SampleGetPlayCount(Handle sample) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  auto it = s.samples.find(sample);
  if (!s.initialized || it == s.samples.end()) return 0;
  return it->second->play_count;
}

// ---- Streams -------------------------------------------------------------------

Handle StreamCreate(const void* data, size_t size, uint32_t flags) {
  State& s = S();
  uint32_t out_rate;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    if (!s.initialized) return 0;
    out_rate = s.frequency;
  }
  auto st = std::make_unique<Stream>();
  st->data = data;
  st->size = size;
  // Opened before the lock is taken, so reading the headers does not hold up the mixer.
  if (!st->decoder.Open(data, size)) return 0;
  st->resample = st->decoder.rate() != out_rate;
  st->step = static_cast<double>(st->decoder.rate()) / out_rate;
  auto c = std::make_unique<Channel>();
  c->stream = std::move(st);
  c->flags = flags & kFlagLoop;
  std::lock_guard<std::mutex> lock(s.mu);
  if (!s.initialized) return 0;
  c->handle = NewHandle(s);
  c->last_use = ++s.use_clock;
  Handle h = c->handle;
  s.channels[h] = std::move(c);
  return h;
}

bool StreamFree(Handle stream) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, stream);
  // A sample's channel is refused here: erasing it directly would leave its handle on the sample's
  // list.
  if (!s.initialized || c == nullptr || !c->stream) return false;
  s.channels.erase(stream);
  return true;
}

// ---- Channels --------------------------------------------------------------------

bool ChannelPlay(Handle channel, bool restart) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, channel);
  if (!s.initialized || c == nullptr) return false;
  bool was_playing = c->state == kPlaying;
  // Only a stopped channel needs room, since a paused one already counts as busy. Passing its own
  // handle ensures that c is not the channel removed.
  if (c->sample && c->state == kStopped && !MakeRoom(s, *c->sample, channel)) return false;
  if (restart || c->ended) {
    if (c->stream) RestartStream(*c);
    c->pos = 0;
    c->played = 0;
    c->ended = false;
  }
  c->state = kPlaying;
  c->last_use = ++s.use_clock;
  // Going on after a pause counts as a start; a restart while playing does not.
  if (c->sample && !was_playing) ++c->sample->play_count;
  return true;
}

bool ChannelPause(Handle channel) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, channel);
  if (!s.initialized || c == nullptr || c->state != kPlaying) return false;
  c->state = kPaused;
  return true;
}

bool ChannelStop(Handle channel) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, channel);
  if (!s.initialized || c == nullptr) return false;
  c->state = kStopped;
  // The volume stays where the slide had got to.
  c->sliding = false;
  return true;
}

Activity ChannelIsActive(Handle channel) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, channel);
  if (!s.initialized || c == nullptr) return kStopped;
  return c->state;
}

bool ChannelGetInfo(Handle channel, ChannelInfo* info) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, channel);
  if (!s.initialized || c == nullptr || info == nullptr) return false;
  info->flags = c->flags;
  info->is_stream = c->stream != nullptr;
  if (c->stream) {
    info->frequency = c->stream->decoder.rate();
    info->channels = static_cast<uint32_t>(std::min(c->stream->decoder.channels(), 2));
    info->sample = 0;
  } else {
    // Sample data was converted on loading, so its rate is the output's and not the file's.
    info->frequency = s.frequency;
    info->channels = c->sample->source_channels;
    info->sample = c->sample->handle;
  }
  return true;
}

uint32_t ChannelFlags(Handle channel, uint32_t flags, uint32_t mask) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, channel);
  if (!s.initialized || c == nullptr) return kError;
  // Only the loop flag belongs to a channel; the others are fixed at creation.
  mask &= kFlagLoop;
  // With mask kFlagLoop and flags 0, looping is switched off; with mask 0, nothing changes and the
  // current flags are returned.
  c->flags = (c->flags & ~mask) | (flags & mask);
  return c->flags;
}

bool ChannelSetAttribute(Handle channel, Attribute attribute, float value) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, channel);
  // NaN is refused because clamp would let it through into the mix.
  if (!s.initialized || c == nullptr || attribute != kAttribVolume || std::isnan(value)) return false;
  c->sliding = false;
  c->volume = std::clamp(value, 0.0f, 1.0f);
  return true;
}

bool ChannelGetAttribute(Handle channel, Attribute attribute, float* value) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, channel);
  if (!s.initialized || c == nullptr || attribute != kAttribVolume || value == nullptr) return false;
  *value = c->volume;
  return true;
}

bool ChannelSlideAttribute(Handle channel, Attribute attribute, float value, uint32_t ms) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, channel);
  if (!s.initialized || c == nullptr || attribute != kAttribVolume || std::isnan(value)) return false;
  // Any negative value asks for the stop, not just -1.
  c->slide_stops = value < 0.0f;
  // Starts from the current volume, so replacing a running slide makes no jump.
  c->slide_from = c->volume;
  c->slide_to = c->slide_stops ? 0.0f : std::min(value, 1.0f);
  // 500 ms at 44100 gives 22050 frames. The product is formed in 64 bits, as long times would
  // overflow 32.
  c->slide_total = static_cast<uint64_t>(ms) * s.frequency / 1000;
  c->slide_done = 0;
  c->sliding = true;
  // A slide shorter than one frame takes effect at once; MixChannel divides by slide_total, so it
  // must not see 0.
  if (c->slide_total == 0) EndSlide(*c);
  return true;
}

bool ChannelIsSliding(Handle channel, Attribute attribute) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, channel);
  return s.initialized && c != nullptr && attribute == kAttribVolume && c->sliding;
}

uint64_t ChannelGetPosition(Handle channel) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, channel);
  if (!s.initialized || c == nullptr) return kError;
  return c->pos;
}

uint64_t ChannelGetLength(Handle channel) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Channel* c = FindChannel(s, channel);
  if (!s.initialized || c == nullptr) return kError;
  // For a stream this is in frames at the file's rate and may be 0 when unknown; for a sample it
  // is in output-rate frames. Both match the unit of ChannelGetPosition.
  return c->stream ? c->stream->decoder.length() : c->sample->frames;
}

size_t DecodeForBenchmark(const void* data, size_t size, size_t frames) {
  Decoder dec;
  if (!dec.Open(data, size)) return 0;
  std::vector<float> block(1024 * 2);
  size_t done = 0;
  while (done < frames) {
    // The request is cut to what is still missing, so the total does not overshoot frames.
    size_t n = dec.Read(block.data(), std::min<size_t>(1024, frames - done));
    if (n == 0) {
      if (!dec.Rewind()) break;
      continue;
    }
    done += n;
  }
  return done;
}

// ---- Global volumes ----------------------------------------------------------------

bool SetConfig(Config option, uint32_t value) {
  // Checked before the option. Neither the lock nor Init is needed, so volumes can be set before
  // the output exists.
  if (value > 10000) return false;
  State& s = S();
  switch (option) {
    case kConfigSampleVolume: s.volume_sample = value; return true;
    case kConfigStreamVolume: s.volume_stream = value; return true;
    case kConfigMusicVolume: s.volume_music = value; return true;
  }
  return false;
}

uint32_t GetConfig(Config option) {
  State& s = S();
  switch (option) {
    case kConfigSampleVolume: return s.volume_sample;
    case kConfigStreamVolume: return s.volume_stream;
    case kConfigMusicVolume: return s.volume_music;
  }
  return kError;
}

}  // namespace backend::audio
