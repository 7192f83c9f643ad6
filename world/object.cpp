/*
 * Implements what level objects share: state and layer, animation playback, geometry, work places,
 * the stored record and drawing. Setup names the object, and derived classes add their sprites
 * there; PlayAnimation copies one of them into the current slot, Update advances its counter, and
 * GetRect and Draw read both. Work places come in two forms, a list of nodes or, when that is
 * empty, the single occupant_, and the place methods handle both. Services and the drawing batch
 * come from Host() and may be null, so they are tested before use.
 */
#include "world/object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/text.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "game/services.h"
#include "world/base_widget.h"
#include "world/node.h"
#include "world/object_host.h"
#include "world/object_records.h"
#include "world/random.h"
#include "world/rect_util.h"

cObject::cObject(cBaseWidget* owner) : owner_(owner) {}

cObject::~cObject() = default;

// Returns a usable host even without an owner, so callers test only what the host hands out.
cObjectHost& cObject::Host() const {
  return owner_ != nullptr ? owner_->GetHost() : DetachedObjectHost();
}

// --- life ----------------------------------------------------------------------

void cObject::Setup(const zel::cString& name) {
  name_ = name;
  // Whoever held the own place before the object was set up (again) holds
  // no job here any more.
  occupant_ = nullptr;
}

bool cObject::OnStateChange(int32_t oldState, int32_t newState) {
  (void)oldState;
  (void)newState;
  return true;
}

// OnStateChange runs while state_ still holds the old value; if it refuses, nothing changes.
void cObject::SetState(int32_t state) {
  if (state != state_ && OnStateChange(state_, state)) state_ = state;
}

int32_t cObject::SetLayer(int32_t layer) {
  layer_ = owner_ != nullptr ? owner_->SetObjectLayer(this, layer) : ClampLayer(layer);
  return layer_;
}

void cObject::Update() {
  cFrameCounter& counter = animations_.Counter();
  counter.Update(kStep);
  // The countdown runs only while the animation stands still, so the pause is measured from its
  // end; a pause of 1 second lasts about 30 steps. The next pause is drawn at the restart and
  // waits for the next stop.
  if (shortestPause_ != 0.0f && longestPause_ != 0.0f && counter.mode == kFrameStopped) {
    restartCountdown_ -= kStep;
    if (restartCountdown_ <= 0.0f) {
      restartCountdown_ = RandomFloat(shortestPause_, longestPause_);
      counter.mode = kFrameOnce;
      counter.direction = 1;
      counter.time = 0.0f;
      counter.frame = 0;
    }
  }
  // The own work place frees itself once its worker has been given another
  // target, recalled or turned away, so the object can be clicked again.
  if (occupant_ != nullptr && occupant_->GetJobTarget() != this) occupant_ = nullptr;
}

// --- animations ------------------------------------------------------------------

bool cObject::AddAnimation(const zel::cString& alias, const zel::cString& texture,
                           const zel::cString& sprite) {
  cGameServices* services = Host().Services();
  if (services == nullptr) return false;
  SpriteInfo info = services->GetSpriteInfo(texture, sprite);
  // A missing sprite is not registered, so whatever the alias held before stays.
  if (!info.texture) return false;
  animations_.Add(alias, info);
  return true;
}

bool cObject::AddAnimationEx(const zel::cString& alias, const zel::cString& sprite) {
  cGameServices* services = Host().Services();
  if (services == nullptr) return false;
  SpriteInfo info = services->GetSpriteInfoEx(sprite);
  if (!info.texture) return false;
  animations_.Add(alias, info);
  return true;
}

// Switches replaying off first, so SetRandomRestart has to be called after this, not before.
void cObject::PlayAnimation(const zel::cString& alias, int32_t mode, bool restart) {
  SetRandomRestart(0.0f, 0.0f);
  const SpriteInfo* found = animations_.Find(alias);
  SpriteInfo& current = animations_.Current();
  current = found != nullptr ? *found : cAnimationSet::EmptySprite();
  cFrameCounter& counter = animations_.Counter();
  // Changing between two looping animations of equal rate and length, such as two headings of a
  // walk, keeps the current frame and the stride does not jump. One that has run out has the
  // stopped mode, so asking for kFrameOnce starts it again even without restart.
  if (mode != counter.mode || current.fps != counter.fps || current.count != counter.count ||
      restart) {
    counter.Init(mode, current.count, current.fps);
  }
}

void cObject::SetPlayMode(int32_t mode, bool rewind) {
  SetRandomRestart(0.0f, 0.0f);
  animations_.Counter().SetMode(mode, rewind);
}

// With 4 frames, asking for frame 9 shows frame 3, and a negative number shows frame 0. The pauses
// are left alone, so an object with replaying on will start moving again.
void cObject::SetFrame(int32_t frame) {
  cFrameCounter& counter = animations_.Counter();
  counter.mode = kFrameStopped;
  counter.time = 0.0f;
  if (frame <= 0 || counter.count <= 0) {
    counter.frame = 0;
  } else {
    counter.frame = std::min(frame, counter.count - 1);
  }
}

void cObject::SetRandomRestart(float shortest, float longest) {
  shortestPause_ = shortest;
  longestPause_ = longest;
  restartCountdown_ = RandomFloat(shortest, longest);
}

// --- geometry --------------------------------------------------------------------

rect cObject::GetRect() {
  const SpriteInfo& sprite = animations_.Current();
  const int32_t frame = GetFrame();
  // With the position at (100, 200), an offset of (20, 50) and a size of 40 x 60, the rectangle is
  // (80, 150, 40, 60). The frame is checked against the count because it indexes both arrays.
  if (sprite.offsets != nullptr && sprite.sizes != nullptr && frame >= 0 && frame < sprite.count) {
    return {position_.x - sprite.offsets[frame].x, position_.y - sprite.offsets[frame].y,
            sprite.sizes[frame].x, sprite.sizes[frame].y};
  }
  return {position_.x - sprite.width * 0.5f, position_.y - sprite.height * 0.5f, sprite.width,
          sprite.height};
}

// The height follows from the width, not from the frame's height: a frame 100 wide at (50, 80)
// gives (40, 75, 120, 80).
rect cObject::GetSelectRect() {
  const rect r = GetRect();
  return {r.x - 10.0f, r.y - 5.0f, r.w + 20.0f, 0.7f * r.w + 10.0f};
}

void cObject::SetHighlight(int32_t value) { highlight_ = std::clamp(value, 0, 1); }

// Moves along the straight line to the object and stops on the circle of the approach radius. From
// (0, 0) to an object at (30, 40) with radius 10 the distance is 50, the factor 0.8 and the result
// (24, 32). A worker already inside the circle stays where it is.
vec2 cObject::GetApproachPoint(float x, float y) const {
  const vec2 from(x, y);
  const float d = Distance(from, position_);
  if (approachRadius_ >= d) return from;
  // d > radius >= 0 here, so d is never 0.
  return from + (position_ - from) * ((d - approachRadius_) / d);
}

// --- work places -------------------------------------------------------------------

void cObject::AddPlace(cObject* place) {
  // The type test is what makes the cast below valid. The node is only borrowed: ClearPlaces
  // forgets it without deleting it.
  if (place == nullptr || !place->IsType(kTypeNode)) return;
  cNode* node = static_cast<cNode*>(place);
  node->SetOwnerObject(this);
  places_.push_back(node);
}

int32_t cObject::GetFreePlaces() const {
  // Without nodes the object counts as one place, so free and busy places add up to 1; with nodes
  // they add up to the length of the list.
  if (places_.empty()) return occupant_ == nullptr ? 1 : 0;
  return static_cast<int32_t>(
      std::count_if(places_.begin(), places_.end(), [](cNode* n) { return n->GetWorker() == nullptr; }));
}

int32_t cObject::GetBusyPlaces() const {
  if (places_.empty()) return occupant_ != nullptr ? 1 : 0;
  return static_cast<int32_t>(
      std::count_if(places_.begin(), places_.end(), [](cNode* n) { return n->GetWorker() != nullptr; }));
}

// Takes the first free node in the order they were added. The object itself is returned both for
// its own place and when all nodes are busy, so the result alone does not show whether a place was
// taken; ask GetFreePlaces first.
cObject* cObject::TakePlace(cObject* worker) {
  if (worker == nullptr || !worker->IsType(kTypeWorker)) return this;
  if (places_.empty()) {
    occupant_ = worker;
    return this;
  }
  for (cNode* node : places_) {
    if (node->GetWorker() == nullptr) {
      // A node shared with another object belongs, for this job, to the
      // object that handed it out: otherwise it would free itself under its
      // working worker and the same place would be given and paid twice.
      node->SetOwnerObject(this);
      node->SetWorker(worker);
      return node;
    }
  }
  return this;
}

// With nodes, only the one holding this worker is emptied. Without them the own place is emptied
// whichever worker is passed.
cObject* cObject::FreePlace(cObject* worker) {
  if (worker == nullptr || !worker->IsType(kTypeWorker)) return this;
  if (places_.empty()) {
    occupant_ = nullptr;
    return this;
  }
  for (cNode* node : places_) {
    if (node->GetWorker() == worker) {
      node->SetWorker(nullptr);
      return node;
    }
  }
  return this;
}

// --- records -----------------------------------------------------------------------

bool cObject::Load(zel::cByteStream& stream, uint32_t version) {
  BaseRecord record;
  ReadBaseRecord(stream, version, &record);
  id_ = static_cast<int32_t>(record.id);
  // Set directly: a class's own SetPosition (the pinned background) is not
  // asked, so a loaded object keeps its stored place.
  position_ = record.position;
  angle_ = record.angle;
  mirror_ = record.mirror;
  flags_ = record.flags;
  SetLayer(LayerFromRecord(record.layer));
  // Comes last so that a class's Setup already finds the id, position, angle and flags in place.
  // It also lets a class overrule the stored layer, as the medic does with layer 6.
  Setup(record.name);
  return true;
}

// Writes the fields that Load reads back. Animations and values of the kind are not stored,
// because Setup rebuilds them from the name.
bool cObject::Save(zel::cByteStream& stream) {
  BaseRecord record;
  record.id = static_cast<uint32_t>(id_);
  record.position = position_;
  record.angle = angle_;
  record.mirror = mirror_;
  record.layer = static_cast<uint32_t>(layer_);
  record.name = name_;
  record.flags = flags_;
  WriteBaseRecord(stream, record);
  return true;
}

// Leaves the stream where it is, matching SaveState, which writes nothing; a class that overrides
// one needs the other to agree.
bool cObject::LoadState(zel::cByteStream& stream, uint32_t version) {
  (void)stream;
  (void)version;
  return true;
}

bool cObject::SaveState(zel::cByteStream& stream) {
  (void)stream;
  return true;
}

zel::cString cObject::GetHint() { return zel::GetText(name_); }

// --- drawing ---------------------------------------------------------------------

bool cObject::CurrentFrameUV(int32_t frame, rect* uv) const {
  const SpriteInfo& sprite = animations_.Current();
  if (!sprite.texture || sprite.frames == nullptr || frame < 0 || frame >= sprite.count) {
    return false;
  }
  *uv = sprite.frames[frame];
  // Mirroring starts at the right edge and runs backwards: x 0.25 with width 0.25 becomes x 0.5
  // with width -0.25.
  if (mirror_ != 0) {
    uv->x += uv->w;
    uv->w = -uv->w;
  }
  return true;
}

void cObject::Draw() {
  zel::cBatch* batch = Host().Batch();
  rect uv;
  if (batch == nullptr || !CurrentFrameUV(GetFrame(), &uv)) return;
  const SpriteInfo& sprite = animations_.Current();
  // GetRect is virtual, so a class that shifts its rectangle shifts its picture too.
  const rect dst = GetRect();
  if (angle_ == 0.0f) {
    zel::DrawSprite(*batch, sprite.texture, dst, uv, colour_);
  } else {
    // Position and size are both rounded down to whole numbers for a turned sprite; 10.7 becomes
    // 10.
    const rect whole{std::floor(dst.x), std::floor(dst.y), std::floor(dst.w), std::floor(dst.h)};
    zel::DrawRotatedQuad(*batch, whole, angle_, sprite.texture, uv, colour_);
  }
}

void cObject::DrawDebug() {
  zel::cBatch* batch = Host().Batch();
  if (batch == nullptr) return;
  const rect r = GetRect();
  const rect none{0.0f, 0.0f, 1.0f, 1.0f};
  constexpr uint32_t kOutline = 0xFF000080;
  constexpr float kWidth = 2.0f;
  // The four strips lie inside the rectangle, so the outline does not make the object look larger
  // than it is.
  zel::DrawQuad(*batch, nullptr, {r.x, r.y, r.w, kWidth}, none, kOutline);
  zel::DrawQuad(*batch, nullptr, {r.x, r.y + r.h - kWidth, r.w, kWidth}, none, kOutline);
  zel::DrawQuad(*batch, nullptr, {r.x, r.y, kWidth, r.h}, none, kOutline);
  zel::DrawQuad(*batch, nullptr, {r.x + r.w - kWidth, r.y, kWidth, r.h}, none, kOutline);
  zel::DrawSector(*batch, position_.x, position_.y, RectHalfDiagonal(r), 16, 0.0f,
                  2.0f * std::numbers::pi_v<float>, none, 0x40000080, nullptr);
  if (flags_ == 0) return;
  zel::cString words;
  // Each word brings its own trailing space, so several flags read as one line, such as "tremble
  // ready ".
  if (HasFlag(kFlagTremble)) words += u"tremble ";
  if (HasFlag(kFlagMeteor)) words += u"meteor ";
  if (HasFlag(kFlagReady)) words += u"ready ";
  if (HasFlag(kFlagTarget)) words += u"target ";
  zel::DrawText(*batch, words, position_.x, position_.y, zel::FindFont(u"a_fontsystem14"),
                0xFF00FF00);
}
