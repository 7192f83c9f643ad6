/*
 * Loads two pictures per name and draws them as one 1024 x 768 image. Setup fills top_ and
 * bottom_, either of which may end up null, and Draw skips a null one. GetRect follows the stored
 * position, and Draw places both bands from it.
 */
#include "world/back.h"

#include "engine/core/log.h"
#include "engine/render/draw2d.h"
#include "engine/render/texture.h"
#include "world/object_host.h"

namespace {

constexpr float kWidth = 1024.0f;
constexpr float kHeight = 768.0f;
constexpr float kBottomHeight = 256.0f;
constexpr float kTopHeight = 512.0f;

}  // namespace

cBack::cBack(cBaseWidget* owner) : cObject(owner) {
  cObject::SetPosition(vec2(kCentreX, kCentreY));
}

cBack::~cBack() = default;

void cBack::Setup(const zel::cString& name) {
  if (name == GetName()) return;
  cObject::Setup(name);
  top_ = LoadBand(name, u"_t", u"back_t");
  bottom_ = LoadBand(name, u"_b", u"back_b");
}

std::shared_ptr<zel::cTexture> cBack::LoadBand(const zel::cString& name, const char16_t* suffix,
                                               const char16_t* texture) {
  const zel::cString path = zel::cString(u"{StaticPath}/texture/back/") + name + suffix;
  std::shared_ptr<zel::cTexture> band = Host().LoadTextureAs(path, texture);
  if (!band) {
    zel::Log(zel::LogWarning, u"cBack::Setup", u"Can't load the background picture %s", path);
    return nullptr;
  }
  zel::SetTextureClamp(band);
  return band;
}

rect cBack::GetRect() {
  const vec2 p = GetPosition();
  return {p.x - kCentreX, p.y - kCentreY, kWidth, kHeight};
}

void cBack::Move(vec2 delta) {
  (void)delta;
  cObject::SetPosition(vec2(kCentreX, kCentreY));
}

void cBack::SetPosition(vec2 position) {
  (void)position;
  // The qualified call reaches the base setter; an unqualified one would call this override again
  // without end.
  cObject::SetPosition(vec2(kCentreX, kCentreY));
}

void cBack::Draw() {
  zel::cBatch* batch = Host().Batch();
  if (batch == nullptr) return;
  const rect r = GetRect();
  const rect whole{0.0f, 0.0f, 1.0f, 1.0f};
  // With the centre at (512, 384) the rectangle starts at (0, 0): bottom_ covers y 0 to 256 and
  // top_ 256 to 768, so they meet without a gap.
  if (bottom_) zel::DrawSprite(*batch, bottom_, {r.x, r.y, kWidth, kBottomHeight}, whole, GetColour());
  if (top_) zel::DrawSprite(*batch, top_, {r.x, r.y + kBottomHeight, kWidth, kTopHeight}, whole, GetColour());
}
