// A thing placed on a level, on the world map or on the achievements screen:
// the base of every object class. An object belongs to one container
// (cBaseWidget), sits in one of its ten draw layers, advances in fixed steps
// of 1/30 s, shows the current frame of one of its named animations, answers
// hit tests and hover hints, may offer work places to workers, and writes
// its base record into the level object files.
//
// Everything outside the object (the screen, the application, particles) is
// reached through the owner's host (cObjectHost) alone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/texture_info.h"
#include "engine/math/byte_stream.h"
#include "engine/math/rect.h"
#include "engine/math/string.h"
#include "engine/math/vec.h"
#include "game/resources.h"
#include "world/animation_set.h"
#include "world/object_types.h"

class cBaseWidget;
class cNode;
class cObjectHost;

class cObject {
 public:
  // One fixed step of the game's logic.
  static constexpr float kStep = 0.033333335f;

  explicit cObject(cBaseWidget* owner);
  virtual ~cObject();
  cObject(const cObject&) = delete;
  cObject& operator=(const cObject&) = delete;

  // --- the virtual operations, in the order of their slots ---------------
  // One fixed step: the frame counter, the replay of a stopped animation
  // after its random pause, and the release of the own work place once its
  // worker has turned to another target.
  virtual void Update();
  // Nothing calls it; kept for the classes that declare it.
  virtual void UpdateFrame(int32_t value) { (void)value; }
  // The current frame into the frame rectangle, mirrored, rotated, tinted.
  virtual void Draw();
  // The editors' overlay: outline, reach disc and the set flags' words.
  virtual void DrawDebug();
  // The level's production cycle wrapped.
  virtual void CollectIncome() {}
  virtual uint32_t GetType() const { return 0; }
  bool IsType(uint32_t mask) const { return (mask & GetType()) != 0; }
  virtual int32_t GetId() const { return id_; }
  // Stores the kind name; a class also registers its animations and per-kind
  // values. The object's own work place becomes free again.
  virtual void Setup(const zel::cString& name);
  // May refuse a state change; the base allows every one.
  virtual bool OnStateChange(int32_t oldState, int32_t newState);
  // Changes the state when it differs and OnStateChange allows it.
  virtual void SetState(int32_t state);
  virtual int32_t GetState() const { return state_; }
  virtual int32_t GetLayer() const { return layer_; }
  // Moves the object to that layer of its owner (clamped to 0..9, appended at
  // the end of the layer's list) and returns the layer it is in.
  virtual int32_t SetLayer(int32_t layer);
  // The sprite of the texture's area under the alias; false when missing.
  virtual bool AddAnimation(const zel::cString& alias, const zel::cString& texture,
                            const zel::cString& sprite);
  // The extended sprite under the alias; false when missing.
  virtual bool AddAnimationEx(const zel::cString& alias, const zel::cString& sprite);
  // Makes the alias current (empty when unknown: the object shows nothing).
  // The frame counter restarts only when the mode, the frame rate or the
  // frame count differ or restart is set; replaying is switched off.
  virtual void PlayAnimation(const zel::cString& alias, int32_t mode, bool restart);
  virtual void SetPlayMode(int32_t mode, bool rewind);
  // Stops the counter and shows frame i, held within the frames.
  virtual void SetFrame(int32_t frame);
  virtual int32_t GetFrameCount() const { return animations_.Counter().count; }
  // A stopped animation replays after a random pause in [shortest, longest);
  // 0 in either switches replaying off. Draws the first pause at once.
  virtual void SetRandomRestart(float shortest, float longest);
  virtual void ClearPlaces() { places_.clear(); }
  // Only a work place (cNode) is taken; its owner becomes this object.
  virtual void AddPlace(cObject* place);
  // The flat footprint at the object's lower edge where the hover shows:
  // (x - 10, y - 5, w + 20, 0.7 w + 10) of the frame rectangle.
  virtual rect GetSelectRect();
  virtual int32_t GetHighlight() { return highlight_; }
  virtual void SetHighlight(int32_t value);
  // The base record of the object files (id, position, angle, mirror,
  // layer, name, flags from version 2). False: the record is damaged.
  virtual bool Load(zel::cByteStream& stream, uint32_t version);
  virtual bool Save(zel::cByteStream& stream);
  // The progress record's body (map.dat, achieve.dat); nothing in the base.
  virtual bool LoadState(zel::cByteStream& stream, uint32_t version);
  virtual bool SaveState(zel::cByteStream& stream);
  virtual vec2 GetPosition() const { return position_; }
  // The frame's rectangle: per-frame offset and size for extended sprites,
  // else the frame size centred on the position (size 0 without a sprite).
  virtual rect GetRect();
  virtual float GetAngle() const { return angle_; }
  virtual bool HitTest(vec2 point) {
    (void)point;
    return false;
  }
  // The float forms only forward, so a class overrides the vec2 forms alone
  // (and brings the float forms back with `using cObject::Move`).
  virtual void Move(vec2 delta) { position_ += delta; }
  void Move(float dx, float dy) { Move(vec2(dx, dy)); }
  virtual void SetPosition(vec2 position) { position_ = position; }
  void SetPosition(float x, float y) { SetPosition(vec2(x, y)); }
  virtual void SetAngle(float angle) { angle_ = angle; }
  uint8_t& Mirror() { return mirror_; }
  virtual int32_t GetFreePlaces() const;
  virtual int32_t GetBusyPlaces() const;
  // Where a worker goes for a job here: a free place, or the object itself.
  virtual cObject* TakePlace(cObject* worker);
  virtual cObject* FreePlace(cObject* worker);
  // The point at which a worker coming from (x, y) stops.
  virtual vec2 GetApproachPoint(float x, float y) const;
  // Counts work; true when the job is over (the base takes none).
  virtual bool DoWork(float seconds) {
    (void)seconds;
    return true;
  }
  virtual ResourceVector GetPrice() { return {}; }
  virtual ResourceVector GetProfit() { return {}; }
  virtual void ClearProfit() {}
  // The hover text: the localised text of the name.
  virtual zel::cString GetHint();
  virtual SpriteInfo GetAnimation() const { return animations_.Current(); }
  virtual int32_t GetFrame() const { return animations_.Counter().frame; }
  virtual bool IsAnimationStopped() const { return animations_.Counter().mode == 0; }
  // The object of the job a worker is on (null when it has none). Work
  // places ask it of their occupant to free themselves once the worker has
  // been sent elsewhere; only workers have jobs.
  virtual cObject* GetJobTarget() const { return nullptr; }

  // --- fields ---------------------------------------------------------------
  cBaseWidget* GetOwner() const { return owner_; }
  // The owner's host (a detached one without owner).
  cObjectHost& Host() const;
  void SetId(int32_t id) { id_ = id; }
  const zel::cString& GetName() const { return name_; }
  uint32_t GetFlags() const { return flags_; }
  void SetFlags(uint32_t flags) { flags_ = flags; }
  bool HasFlag(uint32_t flag) const { return (flags_ & flag) != 0; }
  uint32_t GetColour() const { return colour_; }
  void SetColour(uint32_t argb) { colour_ = argb; }
  float GetApproachRadius() const { return approachRadius_; }
  void SetApproachRadius(float radius) { approachRadius_ = radius; }
  const std::vector<cNode*>& GetPlaces() const { return places_; }
  // The worker on the object's own work place (objects without nodes), or
  // null while it is free.
  cObject* GetOccupant() const { return occupant_; }
  bool IsOccupied() const { return occupant_ != nullptr; }
  float GetRestartCountdown() const { return restartCountdown_; }
  cAnimationSet& Animations() { return animations_; }

 protected:
  // The own work place is free again (a job here is over).
  void ReleaseOwnPlace() { occupant_ = nullptr; }
  void SetStateField(int32_t state) { state_ = state; }
  void SetLayerField(int32_t layer) { layer_ = layer; }
  void SetNameField(const zel::cString& name) { name_ = name; }
  // The UV rectangle of the frame, mirrored when the flag is set; false
  // without a texture or a frame to show.
  bool CurrentFrameUV(int32_t frame, rect* uv) const;

 private:
  friend class cBaseWidget;

  cBaseWidget* owner_;
  int32_t id_ = 0;
  int32_t state_ = kStateNew;
  vec2 position_;
  float angle_ = 0.0f;
  uint8_t mirror_ = 0;
  uint32_t colour_ = 0xFFFFFFFF;
  int32_t layer_ = kLayerCount - 1;
  zel::cString name_;
  float approachRadius_ = 0.0f;
  int32_t highlight_ = 0;
  float restartCountdown_ = 0.0f;
  float shortestPause_ = 0.0f;
  float longestPause_ = 0.0f;
  cAnimationSet animations_;
  std::vector<cNode*> places_;
  cObject* occupant_ = nullptr;
  uint32_t flags_ = 0;
};
