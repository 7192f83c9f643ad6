/*
 * Builds the nine particle pools, advances and draws them, and holds the settings of each effect.
 * The pools are owned through their common base, while typed pointers to the same objects let the
 * factories add emitters and LoadTextures set the sheet grids. A factory fills in an emitter,
 * hands it to a pool and, for lasting effects, returns a handle. Render stores the view basis and
 * the next Update builds quads in it, so what is drawn uses the basis of an earlier Render.
 */
#include "game/particles.h"

#include "engine/render/render.h"
#include "engine/render/texture.h"

namespace {

struct PoolSpec {
  const char16_t* texture;
  int32_t capacity;
};

// Indexed by ParticlePoolId, so the rows must keep the order of that enum. The last two pools
// share a texture but keep separate slots.
constexpr PoolSpec kPools[ParticlePoolCount] = {
    {u"part01", 400},  {u"part00", 1000}, {u"part02", 1000},
    {u"part03", 1000}, {u"part04", 1000}, {u"part07", 1000},
    {u"part05", 1000}, {u"part06", 1000}, {u"part06", 1000},
};

// Each pool must appear exactly once, or it would be skipped or advanced twice. All but
// ParticlePool3 draw from seed_, so reordering those changes the random values each one gets.
constexpr ParticlePoolId kUpdateOrder[ParticlePoolCount] = {
    ParticlePool1, ParticlePool3, ParticlePool2, ParticlePool4, ParticlePool5,
    ParticlePool6, ParticlePool7, ParticlePool8, ParticlePool9};

// Drawn in this order, so a later pool blends over the earlier ones. ParticlePool2 is in neither
// list, as it has a pass of its own.
constexpr ParticlePoolId kAlphaPass[] = {ParticlePool1, ParticlePool4, ParticlePool8,
                                         ParticlePool7, ParticlePool9};
constexpr ParticlePoolId kAdditivePass[] = {ParticlePool3, ParticlePool5, ParticlePool6};

constexpr float kPi = 3.14159265359f;

ParticleVec At(vec2 p) { return {p.x, p.y, 0.0f}; }

}  // namespace

cParticleSystem::cParticleSystem() {
  for (int32_t i = 0; i < ParticlePoolCount; ++i) {
    const int32_t capacity = kPools[i].capacity;
    switch (i) {
      case ParticlePool3: {
        // Has its own generator, so light bars do not disturb the random sequence of the other
        // pools. plain_ stays null for this id.
        auto spin = std::make_unique<cSpinParticlePool>(capacity, &spinSeed_);
        spin_ = spin.get();
        pools_[i] = std::move(spin);
        break;
      }
      case ParticlePool4:
      case ParticlePool8:
      case ParticlePool9: {
        auto sheet = std::make_unique<cSheetParticlePool>(capacity, &seed_);
        // The raw pointers here and in the other cases only observe; pools_ owns the object.
        sheets_[i == ParticlePool4 ? 0 : i == ParticlePool8 ? 1 : 2] = sheet.get();
        plain_[i] = sheet.get();
        pools_[i] = std::move(sheet);
        break;
      }
      case ParticlePool5: {
        auto streak = std::make_unique<cStreakParticlePool>(capacity, &seed_);
        plain_[i] = streak.get();
        pools_[i] = std::move(streak);
        break;
      }
      default: {
        auto plain = std::make_unique<cParticlePool>(capacity, &seed_);
        plain_[i] = plain.get();
        pools_[i] = std::move(plain);
        break;
      }
    }
  }
  // The basis is all 0 until the first Render gives it the view's.
  for (auto& row : basis_.m) {
    // Quads built by an Update before the first Render therefore collapse to points.
    for (float& v : row) v = 0.0f;
  }
}

cParticleSystem::~cParticleSystem() {
  for (auto& t : textures_) t.reset();
  for (int32_t i = ParticlePoolCount - 1; i >= 0; --i) pools_[i].reset();
}

void cParticleSystem::LoadTextures() {
  for (int32_t i = 0; i < ParticlePoolCount; ++i) textures_[i] = zel::GetTexture(kPools[i].texture);
  // The cell size is one over the grid: 8 x 0.125 and 4 x 0.25 both make 1. Until this runs the
  // sheet pools treat the whole texture as one cell.
  for (cSheetParticlePool* sheet : sheets_) sheet->SetGrid(8, 4, 0.125f, 0.25f);
}

void cParticleSystem::Update(float seconds) {
  BillboardBasis basis;
  for (int k = 0; k < 3; ++k) {
    // The view's right and up axes are the first two columns of the matrix, hence the row index k
    // running first.
    basis.right[k] = basis_.m[k][0];
    basis.up[k] = basis_.m[k][1];
  }
  for (ParticlePoolId id : kUpdateOrder) pools_[id]->Update(seconds, basis);
}

void cParticleSystem::DrawPool(ParticlePoolId id) {
  cRender* render = GetRender();
  const cQuadPool& pool = *pools_[id];
  if (pool.GetQuadCount() <= 0) return;
  // A pool without its texture draws untextured rather than with whatever
  // texture the pool before it left bound.
  const std::shared_ptr<zel::cTexture>& texture = textures_[id];
  render->SetTexture(texture ? texture->GetDeviceTexture() : nullptr);
  // Two triangles and six vertices per quad: 3 quads make 6 triangles from 18 vertices.
  render->DrawPrimitives(pool.GetQuadCount() * 2, pool.GetQuadCount() * 6, pool.GetVertices(),
                         nullptr);
}

void cParticleSystem::Render(int32_t pass) {
  cRender* render = GetRender();
  if (render == nullptr) return;
  // Taken for any pass value, even one that draws nothing. It does not affect the quads drawn
  // below, which were built in the last Update.
  basis_ = render->GetViewWorldMatrix();
  render->SetMaterialColor(1.0f, 1.0f, 1.0f, 1.0f);
  render->SetVertexFormat(zel::kVertexFormat2D);
  switch (pass) {
    case ParticlePassAlpha:
      render->SetBlend(zel::BlendSrcAlpha, zel::BlendInvSrcAlpha);
      for (ParticlePoolId id : kAlphaPass) DrawPool(id);
      break;
    case ParticlePassAdditive:
      render->SetBlend(zel::BlendSrcAlpha, zel::BlendOne);
      for (ParticlePoolId id : kAdditivePass) DrawPool(id);
      break;
    case ParticlePassTop:
      render->SetBlend(zel::BlendSrcAlpha, zel::BlendOne);
      DrawPool(ParticlePool2);
      break;
    default:
      break;
  }
  render->SetTexture(nullptr);
  render->SetBlend(zel::BlendSrcAlpha, zel::BlendInvSrcAlpha);
}

void cParticleSystem::Clear() {
  for (auto& pool : pools_) pool->Clear();
}

void cParticleSystem::ClearPool(ParticlePoolId id) {
  // An id outside the table, ParticlePoolCount included, is ignored.
  if (id >= 0 && id < ParticlePoolCount) pools_[id]->Clear();
}

cEmitterHandle cParticleSystem::AddTo(ParticlePoolId id, std::unique_ptr<cParticleEmitter> e) {
  // Must not be called with ParticlePool3, whose plain_ entry is null; spin emitters go in through
  // spin_.
  return plain_[id]->Add(std::move(e));
}

namespace {

// The sparkles of AddEmitterSlow and AddEmitterFast.
std::unique_ptr<cParticleEmitter> Sparkles(float size, float period) {
  // Size 32 gives a spread of 16 and particles of 4 to 8, which grow by 8 a second. White stays
  // constant while alpha goes 0, 255, 0, so a sparkle living 2 s is brightest after 1 s.
  auto e = std::make_unique<cParticleEmitter>();
  e->period = period;
  e->spread = 0.5f * size;
  e->lifeLow = 1.0f;
  e->lifeHigh = 3.0f;
  e->sizeLow = 0.125f * size;
  e->sizeHigh = 0.25f * size;
  e->sizeGrowth = 8.0f;
  e->velocityLow = {-1.0f, -1.0f, 0.0f};
  e->velocityHigh = {1.0f, 1.0f, 0.0f};
  e->fadeMode = ParticleFadeGradient;
  e->startColour = 0x00FFFFFFu;
  e->middleColour = 0xFFFFFFFFu;
  e->endColour = 0x00FFFFFFu;
  return e;
}

// A sheet emitter: every cell of the 8 x 4 sheet once (32 cells at 25 a
// second is 1.28 s).
std::unique_ptr<cParticleEmitter> Sheet(float period, float spread, float sizeLow,
                                        float sizeHigh, float growth) {
  auto e = std::make_unique<cParticleEmitter>();
  e->period = period;
  e->spread = spread;
  // Equal bounds let each particle play the sheet exactly once. No colour or fade mode is set,
  // because the sheet pool draws in plain white.
  e->lifeLow = e->lifeHigh = 1.28f;
  e->sizeLow = sizeLow;
  e->sizeHigh = sizeHigh;
  e->sizeGrowth = growth;
  return e;
}

// Weather over the whole screen (rain and flakes): 300 particles a second
// anywhere within 768 of the centre, each living 1.5 to 2 s.
std::unique_ptr<cParticleEmitter> ScreenWide() {
  auto e = std::make_unique<cParticleEmitter>();
  // 300 a second living at most 2 s is about 600 particles, which fits the 1000 slots of a pool;
  // two such emitters in one pool could fill it.
  e->period = 1.0f / 300.0f;
  e->position = {512.0f, 384.0f, 0.0f};
  e->spread = 768.0f;
  e->lifeLow = 1.5f;
  e->lifeHigh = 2.0f;
  return e;
}

}  // namespace

cEmitterHandle cParticleSystem::AddEmitterSlow(float size) {
  return AddTo(ParticlePool1, Sparkles(size, 0.25f));
}

cEmitterHandle cParticleSystem::AddEmitterFast(float size) {
  // 20 a second living up to 3 s is about 60 particles, so several of these can share the pool's
  // 400 slots.
  return AddTo(ParticlePool1, Sparkles(size, 0.05f));
}

cEmitterHandle cParticleSystem::AddEmitterP2() {
  auto e = std::make_unique<cParticleEmitter>();
  e->period = 1.0f / 45.0f;
  e->spread = 6.0f;
  e->lifeLow = 3.0f;
  e->lifeHigh = 5.0f;
  e->sizeLow = 1.0f;
  e->sizeHigh = 4.0f;
  // The smallest dot, size 1, reaches 0 after 5 s, the longest life, so none vanishes before its
  // time.
  e->sizeGrowth = -0.2f;
  e->velocityLow = {-5.0f, -5.0f, -5.0f};
  e->velocityHigh = {5.0f, 5.0f, 5.0f};
  e->acceleration = {0.0f, -7.0f, 0.0f};
  e->fadeMode = ParticleFadeLastSecond;
  return AddTo(ParticlePool2, std::move(e));
}

cEmitterHandle cParticleSystem::AddSpinEmitter(float size, vec2 position) {
  auto e = std::make_unique<cSpinEmitter>();
  e->period = 1.0f / 3.0f;
  e->position = At(position);
  e->size = size;
  e->angularSpeedLow = -kPi / 512.0f;
  e->angularSpeedHigh = kPi / 512.0f;
  e->startRadius = 15.0f;
  // A bar reaches 15 + 2 x 5.5 = 26 to each side at most.
  e->radiusGrowth = 2.0f;
  e->lifeLow = 3.5f;
  e->lifeHigh = 5.5f;
  // Lingering depends on the emitter's live count, which each bar lowers as it dies.
  e->flags = EmitterFlags::Linger;
  return spin_->Add(std::move(e));
}

cEmitterHandle cParticleSystem::AddSheetEmitterP4(vec2 position) {
  auto e = Sheet(0.1f, 5.0f, 8.0f, 12.0f, 2.0f);
  e->position = At(position);
  // Over its 1.28 s a puff climbs between 38.4 and 76.8 units.
  e->velocityLow = {-20.0f, 30.0f, 0.0f};
  e->velocityHigh = {20.0f, 60.0f, 0.0f};
  return AddTo(ParticlePool4, std::move(e));
}

cEmitterHandle cParticleSystem::AddEmitterP5() {
  auto e = ScreenWide();
  e->sizeLow = e->sizeHigh = 1.0f;
  // The x and y bounds run from the slower to the faster fall, so low is above high; RandomBetween
  // interpolates either way. The streak's angle comes from this velocity, down and to the left.
  e->velocityLow = {-100.0f, -300.0f, 0.0f};
  e->velocityHigh = {-110.0f, -360.0f, 0.0f};
  e->lengthFactor = 60.0f;
  return AddTo(ParticlePool5, std::move(e));
}

cEmitterHandle cParticleSystem::AddEmitterP6() {
  auto e = ScreenWide();
  e->sizeLow = 3.0f;
  e->sizeHigh = 5.0f;
  e->velocityLow = {-50.0f, -80.0f, 0.0f};
  e->velocityHigh = {50.0f, -50.0f, 0.0f};
  e->fadeMode = ParticleFadeLastSecond;
  return AddTo(ParticlePool6, std::move(e));
}

cEmitterHandle cParticleSystem::AddEmitterP7(vec2 position) {
  auto e = std::make_unique<cParticleEmitter>();
  e->period = 0.1f;
  e->position = At(position);
  e->spread = 10.0f;
  e->lifeLow = 2.0f;
  e->lifeHigh = 4.0f;
  e->sizeLow = e->sizeHigh = 5.0f;
  e->sizeGrowth = 1.0f;
  // Sinking 10 to 20 a second for 2 to 4 s carries a puff 20 to 80 units down, while its size
  // grows from 5 to at most 9.
  e->velocityLow = {-1.0f, -20.0f, 0.0f};
  e->velocityHigh = {1.0f, -10.0f, 0.0f};
  e->fadeMode = ParticleFadeLastSecond;
  return AddTo(ParticlePool7, std::move(e));
}

cEmitterHandle cParticleSystem::AddSheetEmitterP9() {
  auto e = Sheet(1.0f / 15.0f, 10.0f, 25.0f, 35.0f, 2.0f);
  e->velocityLow = {-15.0f, -15.0f, 0.0f};
  e->velocityHigh = {15.0f, 15.0f, 0.0f};
  return AddTo(ParticlePool9, std::move(e));
}

void cParticleSystem::AddBurst(int32_t count, float spread, uint32_t colour, vec2 position) {
  // A burst of nothing would be a one-shot that never finishes.
  if (count < 1) return;
  auto e = std::make_unique<cParticleEmitter>();
  // The count is carried by the period alone: 50 particles give 0.02 s. A count of 0 would divide
  // by zero here.
  e->period = 1.0f / static_cast<float>(count);
  e->position = At(position);
  e->spread = spread;
  e->lifeLow = 2.0f;
  e->lifeHigh = 4.0f;
  e->sizeLow = 2.0f;
  e->sizeHigh = 8.0f;
  // Size 2 reaches 0 after 4 s, the longest life.
  e->sizeGrowth = -0.5f;
  e->velocityLow = {-20.0f, -20.0f, -20.0f};
  e->velocityHigh = {20.0f, 20.0f, 20.0f};
  e->acceleration = {0.0f, -15.0f, 0.0f};
  e->flags = EmitterFlags::OneShot;
  e->fadeMode = ParticleFadeGradient;
  e->startColour = colour;
  // Same as the start, so the colour holds for the first half of the life and then runs to black,
  // which adds nothing in the additive pass. The blend uses source alpha, so colour needs its
  // alpha byte set to show from the start.
  e->middleColour = colour;
  e->endColour = 0xFF000000u;
  AddTo(ParticlePool2, std::move(e));
}

void cParticleSystem::AddSheetEmitterP8(vec2 position) {
  // A one-shot with period 1 is the same pattern as a burst of one. Spread 0 puts the cloud
  // exactly at position, and growth 0 keeps its size.
  auto e = Sheet(1.0f, 0.0f, 18.0f, 32.0f, 0.0f);
  e->position = At(position);
  e->flags = EmitterFlags::OneShot;
  AddTo(ParticlePool8, std::move(e));
}
