// The game's one particle system: nine pools of fixed capacity, each with its
// texture, its drawing pass and its particle shape, and one emitter factory
// per effect (sparkles and puffs, the trails of flying sprites, rotating
// light bars, smoke sheets, rain streaks, falling flakes, bursts). The game
// application owns it; screens advance it with the fixed step and draw it in
// their passes; objects keep the handles its factories return to move or
// stop their emitters.
//
//   cParticleSystem& ps = ...;
//   cEmitterHandle h = ps.AddEmitterP7({300, 200});   // smoke over a chimney
//   h.SetPosition(vec2{310, 200});                    // follows the building
//   ps.Update(1.0f / 30.0f);
//   ps.Render(ParticlePassAlpha);
//   h.Stop();                                         // gone at the next update
//
// Leaving or restarting a level clears the pools (Clear, or a single pool's
// ClearPool); every handle taken before reports gone afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/vec.h"
#include "engine/render/matrix.h"
#include "game/particle_emitter.h"
#include "game/particle_pools.h"

namespace zel {
class cTexture;
}

// The nine pools, in the order they are held; each entry names the effects
// drawn with it.
enum ParticlePoolId : int32_t {
  ParticlePool1 = 0,  // "part01": sparkles of AddEmitterSlow / AddEmitterFast (400)
  ParticlePool2 = 1,  // "part00": trails of flying sprites and bursts
  ParticlePool3 = 2,  // "part02": rotating light bars
  ParticlePool4 = 3,  // "part03": rising sheet smoke
  ParticlePool5 = 4,  // "part04": rain streaks
  ParticlePool6 = 5,  // "part07": falling flakes
  ParticlePool7 = 6,  // "part05": sinking puffs
  ParticlePool8 = 7,  // "part06": single sheet clouds
  ParticlePool9 = 8,  // "part06": sheet dust
  ParticlePoolCount = 9,
};

// The drawing passes of Render; any other pass draws nothing.
enum ParticlePass : int32_t {
  ParticlePassAlpha = 2,     // blended: P1, P4, P8, P7, P9
  ParticlePassAdditive = 3,  // additive: P3, P5, P6
  ParticlePassTop = 4,       // additive, drawn by the level above its GUI: P2
};

class cParticleSystem {
 public:
  cParticleSystem();
  ~cParticleSystem();
  cParticleSystem(const cParticleSystem&) = delete;
  cParticleSystem& operator=(const cParticleSystem&) = delete;

  // Looks the nine textures up in the texture registry and sets the sheet
  // grids (8 x 4 cells) of P4, P8 and P9; called at the end of loading.
  void LoadTextures();
  // Advances the pools in the order P1, P3, P2, P4 .. P9 in the basis of the
  // last Render.
  void Update(float seconds);
  // Takes the renderer's view x world matrix as the basis, then draws the
  // pools of the pass, each as one triangle list with its texture bound (a
  // pool whose texture is missing draws untextured). Afterwards the texture
  // stage is unbound and alpha blending is back. Nothing without a renderer.
  void Render(int32_t pass);
  // Empties every pool: all emitters deleted (their handles report gone),
  // every particle dead.
  void Clear();
  void ClearPool(ParticlePoolId id);

  // --- emitter factories (the look of each effect lives here) ---
  // Sparkles within 0.5 x size of the position the caller sets, one every
  // 0.25 s (Slow) or 0.05 s (Fast), fading in and out.
  cEmitterHandle AddEmitterSlow(float size);
  cEmitterHandle AddEmitterFast(float size);
  // The trail of a flying sprite: glowing dots that fall and fade.
  cEmitterHandle AddEmitterP2();
  // Light bars turning slowly about position; lingers after Stop until its
  // last bar has faded.
  cEmitterHandle AddSpinEmitter(float size, vec2 position);
  // Rising smoke from a sheet.
  cEmitterHandle AddSheetEmitterP4(vec2 position);
  // Rain over the whole screen.
  cEmitterHandle AddEmitterP5();
  // Flakes falling over the whole screen.
  cEmitterHandle AddEmitterP6();
  // Puffs sinking from position.
  cEmitterHandle AddEmitterP7(vec2 position);
  // Sheet dust around the position the caller sets.
  cEmitterHandle AddSheetEmitterP9();
  // count glowing particles at once in colour, fading to black; no handle.
  // A count below 1 makes nothing.
  void AddBurst(int32_t count, float spread, uint32_t colour, vec2 position);
  // One sheet cloud at position; no handle.
  void AddSheetEmitterP8(vec2 position);

  // --- for tests and tools ---
  const cQuadPool& GetPool(ParticlePoolId id) const { return *pools_[id]; }
  // The pool of particles of any pool but P3 (null for P3).
  cParticlePool* GetPlainPool(ParticlePoolId id) { return plain_[id]; }
  cSpinParticlePool& GetSpinPool() { return *spin_; }
  const std::shared_ptr<zel::cTexture>& GetTexture(ParticlePoolId id) const {
    return textures_[id];
  }
  // The two private generators (s = s x 69069 + 1), both 0 at first: one for
  // the spin pool, one for all the others.
  int32_t GetSeed() const { return seed_; }
  int32_t GetSpinSeed() const { return spinSeed_; }
  const zel::cMatrix& GetBasis() const { return basis_; }

 private:
  void DrawPool(ParticlePoolId id);
  cEmitterHandle AddTo(ParticlePoolId id, std::unique_ptr<cParticleEmitter> e);

  zel::cMatrix basis_;
  int32_t seed_ = 0;
  int32_t spinSeed_ = 0;
  std::array<std::unique_ptr<cQuadPool>, ParticlePoolCount> pools_;
  std::array<cParticlePool*, ParticlePoolCount> plain_{};
  cSpinParticlePool* spin_ = nullptr;
  std::array<cSheetParticlePool*, 3> sheets_{};  // P4, P8, P9
  std::array<std::shared_ptr<zel::cTexture>, ParticlePoolCount> textures_;
};
