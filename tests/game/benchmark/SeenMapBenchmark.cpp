// One update of a level's explored-area map at the default view: an 800 x 600 view at depth 0
// in the middle of the default playing area (ten views wide, ten high), which marks about 30
// rows of the map. Run by hand: bench_seen_map.
#include <benchmark/benchmark.h>

#include "ClassRegistry.h"
#include "ScopedQel.h"
#include "game/MyGlobal.h"
#include "game/world/GameController.h"
#include "qel/QelClasses.h"
#include "scene/Camera.h"

namespace {

void seenMapUpdate(benchmark::State& state) {
    u3test::ScopedQel engine{true};
    u3test::registerClasses({registerEngineClasses, +[] { MyGlobal().registerClasses(); }}, {});
    GameController controller;
    const GameController::PlayingArea& area = controller.playingArea;
    const float x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
    const ViewRect view{x - 400.0f, y + 300.0f, x + 400.0f, y - 300.0f};
    for (auto _ : state) {
        controller.markSeen(view);
        benchmark::DoNotOptimize(controller.seenMap);
    }
}
BENCHMARK(seenMapUpdate);

} // namespace

BENCHMARK_MAIN();
