/*
 * Shows one looping sprite and moves it in one of two ways. Setup splits the name into texture and
 * sprite, and SetMotionFor turns the sprite's name into sway limits or a scroll speed. Update then
 * advances whichever applies, with scrolling taking precedence, and Draw picks the matching path.
 * Sways() is the shared test: unequal limits mean a sway, so everything else must leave them
 * equal.
 */
#include "world/decor.h"

#include <cmath>
#include <numbers>

#include "engine/math/string_util.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "world/object_host.h"
#include "world/random.h"

namespace {

bool StartsWith(const zel::cString& text, std::u16string_view prefix) {
  return text.Text().starts_with(prefix);
}

struct Sway {
  float from, to, speed;
};

}  // namespace

// --- set-up -----------------------------------------------------------------------

void cDecor::Setup(const zel::cString& name) {
  cObject::Setup(name);
  swayFrom_ = swayTo_ = swayPhase_ = 0.0f;
  swaySpeed_ = 1.0f;
  scrollU_ = scrollV_ = scrollSpeedU_ = scrollSpeedV_ = 0.0f;
  stretch_ = 0;
  if (StartsWith(name, u";")) {
    // The leading ";" is dropped and the rest is cut at the first one left: ";build00;palm" gives
    // texture "build00" and sprite "palm", while ";;palm" gives an empty texture and so an
    // extended sprite.
    const auto [texture, sprite] = zel::SplitFirst(zel::SubString(name, 1), u';');
    if (!texture.Text().empty()) {
      AddAnimation(u"life", texture, sprite);
    } else {
      AddAnimationEx(u"life", sprite);
    }
    SetMotionFor(sprite);
  } else if (name == zel::cString(u"finish")) {
    AddAnimation(u"life", u"icon00", u"finish");
  }
  PlayAnimation(u"life", kFrameLoop, true);
}

void cDecor::SetMotionFor(const zel::cString& sprite) {
  const std::u16string& s = sprite.Text();
  Sway sway{0.0f, 0.0f, 1.0f};
  bool sways = true;
  // These kinds match by prefix, so "palm01" sways too. Names such as "new_tree00" do not start
  // with "tree" and reach the exact comparisons further down.
  if (StartsWith(sprite, u"palm") || StartsWith(sprite, u"tree") || StartsWith(sprite, u"map_tree")) {
    sway = {kTreeFrom, kTreeTo, 0.3f};
  } else if (StartsWith(sprite, u"ach_tree")) {
    sway = {kTreeFrom, kTreeTo, 0.2f};
  } else if (s == u"ach_cloud") {
    // The cloud drifts its texture and never sways.
    scrollSpeedU_ = 0.01f;
    sways = false;
  } else if (s == u"new_tree00" || s == u"new_tree02" || s == u"new_tree04" || s == u"new_tree05" ||
             s == u"new_tree06" || s == u"new_tree07") {
    sway = {-kNewTreeNarrow, kNewTreeNarrow, 0.3f};
  } else if (s == u"new_tree01" || s == u"new_tree03") {
    sway = {-kNewTreeWide, kNewTreeWide, 0.3f};
  } else if (s == u"snowman") {
    sway = {-kSnowman, kSnowman, 0.7f};
    stretch_ = 1;
  } else {
    sways = false;
  }
  if (!sways) return;
  swayFrom_ = sway.from;
  swayTo_ = sway.to;
  swaySpeed_ = sway.speed;
  // Trees of one forest do not swing in step.
  swayPhase_ = RandomFloat(0.0f, 1.0f);
}

// --- the step ---------------------------------------------------------------------

void cDecor::Update() {
  if (GetState() == kStateNew) SetState(kStateActive);
  if (GetState() == kStateActive) {
    if (scrollSpeedU_ != 0.0f || scrollSpeedV_ != 0.0f) {
      scrollU_ += scrollSpeedU_ * kStep;
      scrollV_ += scrollSpeedV_ * kStep;
      // The wrap point is a whole number of texture widths, so on a repeating texture the reset is
      // not seen. At 0.01 a second it comes after about 1000 seconds.
      if (scrollU_ >= kScrollWrap) scrollU_ = 0.0f;
      if (scrollV_ >= kScrollWrap) scrollV_ = 0.0f;
    } else if (Sways()) {
      swayPhase_ += swaySpeed_ * kStep;
      if (swayPhase_ > 1.0f) {
        // Clamping before the reversal makes the next step move back inside the range, so the
        // speed does not flip again at once. At speed 0.3 one crossing takes about 3.3 seconds.
        swayPhase_ = 1.0f;
        swaySpeed_ = -swaySpeed_;
      } else if (swayPhase_ < 0.0f) {
        swayPhase_ = 0.0f;
        swaySpeed_ = -swaySpeed_;
      }
    }
  }
  cObject::Update();
}

// --- drawing ----------------------------------------------------------------------

void cDecor::Draw() {
  zel::cBatch* batch = Host().Batch();
  if (batch == nullptr) return;
  if (Sways()) {
    DrawSwaying(*batch);
    return;
  }
  if (scrollU_ == 0.0f && scrollV_ == 0.0f) {
    cObject::Draw();
    return;
  }
  const SpriteInfo& sprite = GetAnimation();
  if (!sprite.texture || sprite.frames == nullptr || GetFrame() < 0 || GetFrame() >= sprite.count) {
    return;
  }
  rect uv = sprite.frames[GetFrame()];
  uv.x += scrollU_;
  uv.y += scrollV_;
  if (Mirror() != 0) {
    // Mirroring starts at the frame's right edge and runs backwards: x 0.2 and width 0.1 become x
    // 0.3 and width -0.1.
    uv.x += uv.w;
    uv.w = -uv.w;
  }
  zel::DrawSprite(*batch, sprite.texture, GetRect(), uv, GetColour());
}

// The foot stays on the ground and the top swings: the two lower corners
// keep their place, the upper two turn about the sprite's middle.
void cDecor::DrawSwaying(zel::cBatch& batch) {
  rect uv;
  if (!CurrentFrameUV(GetFrame(), &uv)) return;
  const rect r = GetRect();
  const float theta = swayFrom_ + (swayTo_ - swayFrom_) * swayPhase_;
  // The height is 29/30 of normal at either end of the swing (cosine -1) and 31/30 in the middle
  // (cosine 1). The centre below uses the stretched half height, so the growth goes upwards from
  // the foot.
  const float k =
      stretch_ != 0 ? 1.0f + std::cos(2.0f * std::numbers::pi_v<float> * swayPhase_ -
                                      std::numbers::pi_v<float>) / 30.0f
                    : 1.0f;
  const float hw = r.w * 0.5f;
  const float hk = r.h * k * 0.5f;
  const vec2 centre(r.x + hw, r.y + hk);
  const float c = std::cos(theta), s = std::sin(theta);
  const auto turned = [&](float a, float b) { return centre + vec2(a * c - b * s, a * s + b * c); };
  const vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, turned(-hw, hk), turned(hw, hk)};
  const vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}};
  zel::Vertex2D* v = batch.Reserve(6, GetAnimation().texture);
  if (v == nullptr) return;
  // Two triangles share the diagonal between corners 1 and 2, which is why six vertices are
  // reserved for four corners.
  for (const int i : {0, 1, 2, 2, 1, 3}) {
    *v++ = zel::Vertex2D{corners[i].x, corners[i].y, 0.0f, GetColour(), uvs[i].x, uvs[i].y};
  }
}
