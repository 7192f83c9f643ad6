/*
 * Shows a level's medal picture on the map and stores what the point knows. Setup registers the
 * pictures and fetches the indicator sprite; Update picks the picture from the medal and the
 * pointer and advances the indicator, and Draw uses the frame reached there. Load and Save carry
 * the object record, LoadState and SaveState the progress, and each pair must keep the same order
 * of fields.
 */
#include "world/point.h"

#include "engine/core/text.h"
#include "engine/math/format.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "game/services.h"
#include "world/object_host.h"
#include "world/rect_util.h"

namespace {

// The picture of a medal and its hovered look.
struct MedalLook {
  const char16_t* alias;
  const char16_t* hovered;
};

// Indexed by Medal; a locked point plays an alias that is never registered.
constexpr MedalLook kLooks[] = {
    {u"none", u"none"},       {u"start", u"starth"}, {u"bronze", u"bronzeh"},
    {u"silver", u"silverh"},  {u"gold", u"goldh"},
};

constexpr struct {
  const char16_t* alias;
  const char16_t* sprite;
} kPictures[] = {
    {u"start", u"map03_start"},   {u"starth", u"map03_starth"},
    {u"bronze", u"map03_bronze"}, {u"bronzeh", u"map03_bronzeh"},
    {u"silver", u"map03_silver"}, {u"silverh", u"map03_silverh"},
    {u"gold", u"map03_gold"},     {u"goldh", u"map03_goldh"},
};

}  // namespace

cPoint::cPoint(cBaseWidget* owner) : cObject(owner) {
  SetStateField(kStateActive);
  indicatorFrames_.direction = 1;
}

cPoint::~cPoint() = default;

void cPoint::Setup(const zel::cString& name) {
  cObject::Setup(name);
  for (const auto& picture : kPictures) AddAnimationEx(picture.alias, picture.sprite);
  // Cleared first, so that without services the indicator has no texture and Draw leaves it out.
  indicator_ = SpriteInfo();
  if (cGameServices* services = Host().Services()) indicator_ = services->GetSpriteInfoEx(u"map04_current");
  if (indicator_.texture) indicatorFrames_.Init(kFrameLoop, indicator_.count, indicator_.fps);
  PlayAnimation(u"none", kFrameLoop, true);
}

void cPoint::Update() {
  cObject::Update();
  indicatorFrames_.Update(kStep);
  const zel::cString* alias = nullptr;
  zel::cString chosen;
  // The editor ignores the medal, so a locked point is visible there too.
  if (Host().IsEditor()) {
    chosen = u"start";
    alias = &chosen;
  } else if (medal >= kMedalLocked && medal <= kMedalGold) {
    // The range test above keeps this index inside the table.
    const MedalLook& look = kLooks[medal];
    chosen = Host().GetHovered() == this ? look.hovered : look.alias;
    alias = &chosen;
  }
  // Any other medal value keeps the picture it has.
  if (alias != nullptr) PlayAnimation(*alias, kFrameLoop, true);
}

void cPoint::Draw() {
  cObject::Draw();
  zel::cBatch* batch = Host().Batch();
  if (batch == nullptr) return;
  const int32_t frame = indicatorFrames_.frame;
  // The frame is checked against the sprite's count before it indexes the arrays. Missing offsets
  // count as zero, and missing sizes fall back to the sprite's own width and height.
  if (current && indicator_.texture && indicator_.frames != nullptr && frame >= 0 &&
      frame < indicator_.count) {
    const vec2 offset = indicator_.offsets != nullptr ? indicator_.offsets[frame] : vec2();
    const vec2 size = indicator_.sizes != nullptr ? indicator_.sizes[frame]
                                                  : vec2(indicator_.width, indicator_.height);
    const rect picture = GetRect();
    // The y is measured from the picture's far edge: a picture at y 100 with height 40 and an
    // offset of 10 gives 100 + 40 - 10 + 20 = 150.
    const rect dst{GetPosition().x - offset.x, picture.y + picture.h - offset.y + kIndicatorDrop,
                   size.x, size.y};
    zel::DrawSprite(*batch, indicator_.texture, dst, indicator_.frames[frame], GetColour());
  }
  if (Host().IsEditor()) {
    zel::cString text;
    zel::Format(text, u"%i", levelIndex);
    zel::DrawText(*batch, text, GetPosition().x, GetPosition().y,
                  zel::FindFont(u"a_fontsystem14"), 0xFFFFFFFF);
  }
}

bool cPoint::Load(zel::cByteStream& stream, uint32_t version) {
  if (!cObject::Load(stream, version)) return false;
  // The signed index travels as an unsigned word, so -1 is saved as 0xFFFFFFFF and comes back as
  // -1.
  levelIndex = static_cast<int32_t>(stream.ReadUInt32());
  return true;
}

bool cPoint::Save(zel::cByteStream& stream) {
  if (!cObject::Save(stream)) return false;
  stream.WriteUInt32(static_cast<uint32_t>(levelIndex));
  return true;
}

bool cPoint::LoadState(zel::cByteStream& stream, uint32_t version) {
  (void)version;
  // The body is five bytes, a word and a flag byte; StateBodyLength has to agree with it.
  medal = static_cast<int32_t>(stream.ReadUInt32());
  current = stream.ReadByte() != 0;
  return true;
}

bool cPoint::SaveState(zel::cByteStream& stream) {
  stream.WriteUInt32(static_cast<uint32_t>(medal));
  stream.WriteByte(current ? 1 : 0);
  return true;
}

bool cPoint::HitTest(vec2 point) { return PointInRect(point, GetRect()); }

zel::cString cPoint::GetHint() {
  zel::cString text;
  zel::Format(text, u"%s %i", zel::GetText(u"LevelNumber"), levelIndex + 1);
  return text;
}
