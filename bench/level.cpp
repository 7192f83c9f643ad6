// Level benchmark: the busiest level of the data build (the one with the
// most objects) played headless on the real application, as the play tests
// play it: the whole loading list on the recording device, fixed steps of
// 1/30 s, and a player who keeps every worker busy (each free worker is
// sent to the first job that can be clicked, with the stock topped up) so
// that every kind of object on the level moves; a won level is loaded again
// outside the timing. It times 3,000 steps of the game logic alone
// (cGame::Update with the level's fixed step) and 3,000 steps with a frame
// drawn after each through the recording device (cGame::Draw: every layer,
// the overlays and the GUI), as shares of the 33.3 ms step.
//
// usage: bench_level [steps]   (default 3000 per run)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "level/level_widget.h"
#include "tests/support/level_play.h"
#include "tests/support/recording_device.h"
#include "world/object.h"
#include "world/worker.h"

namespace {

constexpr double kStepMs = 1000.0 / 30.0;
constexpr double kTargetShare = 2.0;  // per cent of the step, the logic alone
constexpr uint32_t kJobs = kTypeBarrier | kTypeItem | kTypeBuild | kTypeTunnelBuild |
                           kTypeHelicopterItem | kTypeBoatItem | kTypeMedicItem;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int32_t CountObjects(cLevelWidget* level) {
  ObjectList all;
  return level->Collect(all, kAllObjectTypes, -1);
}

// The id of the level with the most objects.
zel::cString BusiestLevel(testing_play::LevelPlay& play, int32_t* objects) {
  zel::cString best;
  *objects = -1;
  cTolvar& app = *play.App();
  for (int32_t i = 0; i < app.GetLevelCount(); ++i) {
    app.SelectLevel(i);
    const int32_t n = CountObjects(play.Level());
    if (n > *objects) {
      *objects = n;
      best = play.Level()->GetLevelId();
    }
  }
  return best;
}

int32_t FreeWorkers(testing_play::LevelPlay& play) {
  int32_t free = 0;
  for (cObject* o : play.FindAll(kTypeWorker, nullptr)) {
    free += static_cast<cWorker*>(o)->IsFree() ? 1 : 0;
  }
  return free;
}

// The player: while a worker is free, the jobs that take a click are tried
// in turn until one sends it (a job behind a barrier refuses).
void KeepBusy(testing_play::LevelPlay& play) {
  play.SetResources({9999, 9999, 9999, 9999});
  if (FreeWorkers(play) == 0) return;
  for (cObject* job : play.FindAll(kJobs, nullptr)) {
    const rect r = job->GetRect();
    if (!job->HitTest({r.x + r.w / 2.0f, r.y + r.h / 2.0f})) continue;
    play.ClickObject(job);
    if (FreeWorkers(play) == 0) return;
  }
}

struct Run {
  double meanMs = 0.0;
  double worstMs = 0.0;
  int32_t wins = 0;
  int64_t calls = 0;  // device calls per drawn frame, on average
};

Run Play(testing_play::LevelPlay& play, const zel::cString& id, int steps, bool draw) {
  Run run;
  double total = 0.0;
  auto start = [&] {
    play.SelectLevel(id.Text().c_str());
    play.CloseBriefing();
    play.Start();
  };
  start();
  for (int s = 0; s < steps; ++s) {
    if (play.IsWindowShown(u"finish")) {
      ++run.wins;
      start();
    }
    KeepBusy(play);
    testing_gfx::RecordingDevice* device = play.Gfx() ? play.Gfx()->device : nullptr;
    if (device) device->ClearCalls();
    const auto t0 = Clock::now();
    play.Step();
    if (draw) play.Draw();
    const double ms = MsSince(t0);
    if (device) run.calls += static_cast<int64_t>(device->Calls().size());
    total += ms;
    run.worstMs = std::max(run.worstMs, ms);
  }
  run.meanMs = total / steps;
  run.calls = draw ? run.calls / steps : 0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing_play::LevelPlay play;
  int32_t objects = 0;
  const zel::cString id = BusiestLevel(play, &objects);
  if (id.Empty() && objects < 0) {
    std::printf("bench_level: no level in the data build\n");
    return 1;
  }
  std::printf("bench_level: level %s (%d objects), %d steps of 1/30 s per run\n",
              id.Utf8String().c_str(), objects, steps);
  const Run logic = Play(play, id, steps, false);
  const Run drawn = Play(play, id, steps, true);
  std::printf("  logic alone (cGame::Update)       mean %7.3f ms  %6.2f %% of the step  worst %7.3f ms\n",
              logic.meanMs, 100.0 * logic.meanMs / kStepMs, logic.worstMs);
  std::printf("  logic + a drawn frame (recording) mean %7.3f ms  %6.2f %% of the step  worst %7.3f ms\n",
              drawn.meanMs, 100.0 * drawn.meanMs / kStepMs, drawn.worstMs);
  std::printf("  levels won on the way: %d and %d; device calls per frame: %lld\n", logic.wins,
              drawn.wins, static_cast<long long>(drawn.calls));
  const bool met = 100.0 * logic.meanMs / kStepMs < kTargetShare;
  std::printf("target (the logic under %.0f %% of the step): %s\n", kTargetShare,
              met ? "met" : "NOT met");
  return met ? 0 : 1;
}
