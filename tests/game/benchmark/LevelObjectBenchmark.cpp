// One frame of a level world with N plain level objects: the server's tick (every object's
// on-screen test and pig lookup) and the walk of the proxy list that draws them, on the null
// graphics device (the objects' own work, not the driver's filling of pixels). Reported per
// frame and per object; the world with no objects is the baseline. Run by hand:
// bench_level_objects. The same program measures the level paths' arc-length queries
// (BezierPathBenchmark.cpp) and ends with their ratios.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchmarkRatios.h"
#include "ClassRegistry.h"
#include "FakeClock.h"
#include "HeadlessLevel.h"
#include "ScopedQel.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/ContextBlender.h"
#include "game/MyGlobal.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "language/Language.h"
#include "net/NetConnection.h"
#include "net/QelNetwork.h"
#include "object/Packet.h"
#include "qel/QelClasses.h"
#include "render/NullGraphics.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"

namespace {

constexpr double FRAME = 0.02;

void levelFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    u3test::FakeClock clock{1000 * 1000};
    u3test::ScopedQel engine{true};
    u3test::registerClasses({registerEngineClasses, +[] { MyGlobal().registerClasses(); }}, {});
    engine->graphics = new NullGraphics();
    ResourceManager resources;
    Skin icon, glint;
    resources.addResource("editor_icons:0", &icon);
    // The level's background sparkles now and then (after a minute of play or so).
    resources.addResource("glint:0", &glint);
    engine->resourceManager = &resources;
    engine->network = new QelNetwork();
    engine->language = new Language();
    engine->language->setCurrentLanguage(0);
    engine.setFrameDelta(FRAME);

    MyServer* server = new MyServer("BramboXmasdemo", 1.11, "Player", 2, 4);
    server->connection = new NetConnection(NetAddress(0x7F000001u, 0));
    server->bOwnsConnection = true;
    // A bare level, loaded as the editor loads it: the objects are the benchmark's own,
    // without a new level's ground or the set-up of play.
    const std::unique_ptr<Packet> bare = u3test::emptyLevelState();
    server->bEditing = true;
    server->loadState(bare.get());
    server->bEditing = false;
    NetRole::setCurrent(server);
    GameController* controller = static_cast<MyRootObject*>(server->root)->gameController;
    auto add = [&](QelBase* list, V3 p) {
        A99Object* o = new A99Object();
        server->registerObject(o, 0);
        list->netAdd(o);
        o->local_construct();
        o->setPosition(p);
    };
    add(controller->pigList, V3(0, 0, 0));
    for (int i = 0; i < count; ++i)
        add(controller->objectList,
            V3(static_cast<float>((i % 100) * 40 - 2000), static_cast<float>((i / 100) * 40), 0));

    for (auto _ : state) {
        ++engine->frameCounter;
        clock.advanceSeconds(FRAME);
        server->tick(0.0, FRAME);
        NetRole::setCurrent(server);
        engine->currentContext = controller->contextGame;
        controller->proxyList->render();
        engine->currentContext = nullptr;
    }
    state.counters["objects"] = count;
    if (count > 0)
        state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    NetRole::setCurrent(nullptr);
    delete server;
    engine->resourceManager = nullptr;
}
BENCHMARK(levelFrame)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::vector<u3bench::Ratio> ratios;
    for (const char* kind : {"pathEvaluate", "pathEvaluateL"})
        for (const char* n : {"2", "8", "32"})
            ratios.push_back({std::string(kind) + ", " + n + " segments / one Bezier point",
                              std::string(kind) + "/" + n, "bezierPoint", "-"});
    u3bench::runWithRatios(ratios);
    benchmark::Shutdown();
    return 0;
}
