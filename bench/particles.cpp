// Particle benchmark: all nine pools of the particle system kept full (8,400
// particles) by emitters of every factory, timing one fixed step of
// cParticleSystem::Update (1/30 s, which ages every particle and builds its
// quad) plus Render of the three passes through the renderer (without a
// device, so that only the system's own work is measured), as a share of
// the 33.3 ms step. Beside it, a bare loop that moves the same number of
// particles and writes their six vertices, with nothing else: the least any
// particle code must do.
//
// usage: bench_particles [steps]   (default 300 timed steps per round)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/render/batch.h"
#include "engine/render/render.h"
#include "game/particles.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;
constexpr double kStepMs = 1000.0 / 30.0;
constexpr int kRounds = 5;
constexpr double kTargetShare = 5.0;  // per cent of the step

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int32_t LiveTotal(const cParticleSystem& ps) {
  int32_t n = 0;
  for (int32_t id = 0; id < ParticlePoolCount; ++id) {
    n += ps.GetPool(static_cast<ParticlePoolId>(id)).GetLiveCount();
  }
  return n;
}

int32_t CapacityTotal(const cParticleSystem& ps) {
  int32_t n = 0;
  for (int32_t id = 0; id < ParticlePoolCount; ++id) {
    n += ps.GetPool(static_cast<ParticlePoolId>(id)).GetCapacity();
  }
  return n;
}

// Emitters of every factory, more than enough to keep each pool full.
void AddEmitters(cParticleSystem& ps) {
  for (int i = 0; i < 100; ++i) {
    const vec2 at(static_cast<float>(100 + i * 8), 300.0f);
    if (i < 40) {
      ps.AddEmitterSlow(24.0f).SetPosition(at);
      ps.AddEmitterFast(24.0f).SetPosition(at);
      ps.AddEmitterP2().SetPosition(at);
    }
    ps.AddSheetEmitterP4(at);
    ps.AddEmitterP7(at);
    ps.AddSheetEmitterP9().SetPosition(at);
  }
  for (int i = 0; i < 400; ++i) ps.AddSpinEmitter(12.0f, {512.0f, 384.0f});
  for (int i = 0; i < 4; ++i) {
    ps.AddEmitterP5();
    ps.AddEmitterP6();
  }
}

// P8 holds only one-shot clouds: keep a queue of them waiting for slots
// (outside the timed part) so that it stays full too.
void TopUpClouds(cParticleSystem& ps) {
  const cQuadPool& p8 = ps.GetPool(ParticlePool8);
  while (p8.GetEmitterCount() < 60) ps.AddSheetEmitterP8({300.0f, 300.0f});
}

// The bare loop: the same particles integrated and written as quads, one
// array of plain records, no emitters, no colours computed.
struct Bare {
  float x, y, vx, vy, size, life;
};

double BareRound(std::vector<Bare>& ps, std::vector<zel::Vertex2D>& out, int steps) {
  const auto start = Clock::now();
  for (int s = 0; s < steps; ++s) {
    zel::Vertex2D* v = out.data();
    for (Bare& p : ps) {
      p.life -= kStep;
      if (p.life <= 0.0f) p.life += 3.0f;
      p.vy -= 7.0f * kStep;
      p.x += p.vx * kStep;
      p.y += p.vy * kStep;
      const float xs[6] = {p.x - p.size, p.x + p.size, p.x - p.size,
                           p.x - p.size, p.x + p.size, p.x + p.size};
      const float ys[6] = {p.y - p.size, p.y - p.size, p.y + p.size,
                           p.y + p.size, p.y - p.size, p.y + p.size};
      for (int k = 0; k < 6; ++k) {
        v[k] = {xs[k], ys[k], 0.0f, 0xFFFFFFFFu, static_cast<float>(k & 1),
                static_cast<float>(k >> 1)};
      }
      v += 6;
    }
  }
  return MsSince(start) / steps;
}

}  // namespace

int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  CreateRender();  // no device: the calls of Render are measured, nothing is drawn
  cParticleSystem ps;
  ps.LoadTextures();
  ps.Render(ParticlePassAlpha);
  AddEmitters(ps);
  for (int i = 0; i < 90; ++i) {
    TopUpClouds(ps);
    ps.Update(kStep);
  }
  const int32_t capacity = CapacityTotal(ps);

  std::vector<Bare> bare(static_cast<size_t>(capacity));
  uint32_t seed = 1;
  for (Bare& b : bare) {
    seed = seed * 69069u + 1u;
    b = {static_cast<float>(seed % 1024), 400.0f, 1.0f, 2.0f, 4.0f,
         static_cast<float>(seed % 3000) / 1000.0f + 0.01f};
  }
  std::vector<zel::Vertex2D> vertices(bare.size() * 6);

  double best = 1e9, bestBare = 1e9;
  int32_t minLive = capacity;
  for (int round = 0; round < kRounds; ++round) {
    double total = 0.0;
    for (int s = 0; s < steps; ++s) {
      TopUpClouds(ps);
      const auto start = Clock::now();
      ps.Update(kStep);
      ps.Render(ParticlePassAlpha);
      ps.Render(ParticlePassAdditive);
      ps.Render(ParticlePassTop);
      total += MsSince(start);
      minLive = std::min(minLive, LiveTotal(ps));
    }
    best = std::min(best, total / steps);
    bestBare = std::min(bestBare, BareRound(bare, vertices, steps));
  }

  std::printf("bench_particles: %d steps of 1/30 s per round, best of %d rounds\n", steps,
              kRounds);
  std::printf("  pools full: at least %d of %d particles alive in every timed step\n", minLive,
              capacity);
  for (int32_t id = 0; id < ParticlePoolCount; ++id) {
    const cQuadPool& pool = ps.GetPool(static_cast<ParticlePoolId>(id));
    std::printf("    P%d  %4d / %4d alive, %4d emitters\n", id + 1, pool.GetLiveCount(),
                pool.GetCapacity(), pool.GetEmitterCount());
  }
  std::printf("  Update + Render (passes 2, 3, 4)    %8.3f ms   %6.2f %% of the step\n", best,
              100.0 * best / kStepMs);
  std::printf("  bare loop, the same particle count  %8.3f ms   %6.2f %% of the step\n", bestBare,
              100.0 * bestBare / kStepMs);
  const bool met = 100.0 * best / kStepMs < kTargetShare;
  std::printf("target (under %.0f %% of the step with every pool full): %s\n", kTargetShare,
              met ? "met" : "NOT met");
  DestroyRender();
  return met ? 0 : 1;
}
