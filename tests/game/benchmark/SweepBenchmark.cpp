// Sweeps of one point through the level's hulls with the swept collision solver, each scene
// beside the brute-force reference (every segment of every hull, every iteration) on the same
// scene in the same run. Reported as sweeps per second, with the candidates the solver gathered
// and its iterations per sweep. Headless; run by hand: bench_sweeps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BruteForceSweep.h"
#include "BenchmarkRatios.h"
#include "ClassRegistry.h"
#include "FakeClock.h"
#include "HeadlessLevel.h"
#include "ScopedQel.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/MyGlobal.h"
#include "game/geometry/Hull.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/Xsect.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "language/Language.h"
#include "net/NetConnection.h"
#include "net/QelNetwork.h"
#include "object/Packet.h"
#include "qel/QelClasses.h"
#include "render/Skin.h"

namespace {

// The frame the sweeps run in; scenes are built in the frame before, so their hulls rest.
constexpr int32_t FRAME = 1000;

// A level world in the game's server with a hull list, at a fixed frame number.
class SweepWorld {
public:
    SweepWorld() {
        u3test::registerClasses({registerEngineClasses, +[] { MyGlobal().registerClasses(); }}, {});
        resources.addResource("editor_icons:0", &icon);
        engine->resourceManager = &resources;
        engine->network = new QelNetwork();
        engine->language = new Language();
        engine->language->setCurrentLanguage(0);
        engine->frameCounter = FRAME - 1;
        server = new MyServer("BramboXmasdemo", 1.11, "Player", 2, 4);
        server->connection = new NetConnection(NetAddress(0x7F000001u, 0));
        server->bOwnsConnection = true;
        // A bare level, loaded as the editor loads it: the scenes' hulls are the only ones,
        // without a new level's ground or the set-up of play.
        const std::unique_ptr<Packet> bare = u3test::emptyLevelState();
        server->bEditing = true;
        server->loadState(bare.get());
        server->bEditing = false;
        NetRole::setCurrent(server);
        controller = static_cast<MyRootObject*>(server->root)->gameController;
    }
    ~SweepWorld() {
        NetRole::setCurrent(nullptr);
        delete server;
        engine->resourceManager = nullptr;
    }

    A99Object* object(V3 at) {
        A99Object* o = new A99Object();
        server->registerObject(o, 0);
        controller->objectList->netAdd(o);
        o->local_construct();
        o->setPosition(at);
        return o;
    }
    A99Object* hull(V3 at, const std::vector<V3>& chain, bool closed = false) {
        A99Object* o = object(at);
        o->local_createHull();
        for (size_t i = 0; i < chain.size(); ++i)
            o->pHull->addVertex(chain[i].x, chain[i].y, chain[i].z, i > 0);
        if (closed)
            o->pHull->closeHull();
        return o;
    }
    Terrain* terrain(int samples) {
        Terrain* t = new Terrain();
        server->registerObject(t, 0);
        controller->objectList->netAdd(t);
        t->sendConstruct(samples, 16);
        return t;
    }
    void startFrame() { engine->frameCounter = FRAME; }

    u3test::FakeClock clock{1000 * 1000};
    u3test::ScopedQel engine{true};
    ResourceManager resources;
    Skin icon;
    MyServer* server = nullptr;
    GameController* controller = nullptr;
};

struct Path {
    V3 p1, p2;
    int flags;
    int response;
};

// Runs the solver over the path once per benchmark iteration.
void sweeps(benchmark::State& state, const Path& path) {
    int64_t candidates = 0, iterations = 0;
    for (auto _ : state) {
        Xsect x(path.p1.x, path.p1.y, path.p1.z, path.p2.x, path.p2.y, path.p2.z, path.flags);
        x.considerAllHulls();
        while (x.checkHits())
            x.handleHit(path.response);
        benchmark::DoNotOptimize(x.endPointWorld);
        candidates += x.candidateCount();
        iterations += x.iteration;
    }
    const double n = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["candidates"] = static_cast<double>(candidates) / n;
    state.counters["iterations"] = static_cast<double>(iterations) / n;
}

// The brute-force reference over the same path.
void referenceSweeps(benchmark::State& state, SweepWorld& world, const Path& path) {
    int64_t hits = 0;
    for (auto _ : state) {
        const sweepref::Solve s = sweepref::solve(world.controller->hullList, path.p1, path.p2, path.flags,
                                                  path.response == Xsect::RESPONSE_PASSTHROUGH ? 0 : path.response);
        benchmark::DoNotOptimize(s.end);
        hits += s.hits;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// ----- One hull of N segments: a floor from x -512 to 512 at y 0 whose circle holds the path.

// Mode 0: a free path above the floor; 1, 2, 3: one crossing answered by stop, slide, reflect.
Path oneHullPath(int mode) {
    if (mode == 0)
        return Path{V3(3, 10, 0), V3(7, 2, 0), 0, Xsect::RESPONSE_STOP};
    const int responses[] = {0, Xsect::RESPONSE_STOP, Xsect::RESPONSE_SLIDE, Xsect::RESPONSE_REFLECT};
    return Path{V3(3, 10, 0), V3(7, -10, 0), 0, responses[mode]};
}

void buildOneHull(SweepWorld& world, int segments) {
    std::vector<V3> chain;
    for (int i = 0; i <= segments; ++i)
        chain.emplace_back(-512.0f + 1024.0f * static_cast<float>(i) / static_cast<float>(segments), 0.0f, 0.0f);
    world.hull(V3(), chain);
    world.startFrame();
}

void BM_OneHull(benchmark::State& state) {
    SweepWorld world;
    buildOneHull(world, static_cast<int>(state.range(0)));
    sweeps(state, oneHullPath(static_cast<int>(state.range(1))));
}

void BM_OneHullReference(benchmark::State& state) {
    SweepWorld world;
    buildOneHull(world, static_cast<int>(state.range(0)));
    referenceSweeps(state, world, oneHullPath(static_cast<int>(state.range(1))));
}

// ----- H far hulls: squares of 40 units 2,000 units and more from the path, all rejected.

void buildFarHulls(SweepWorld& world, int hulls) {
    const std::vector<V3> square = {V3(-20, -20, 0), V3(-20, 20, 0), V3(20, 20, 0), V3(20, -20, 0)};
    for (int i = 0; i < hulls; ++i)
        world.hull(V3(2000.0f + 100.0f * static_cast<float>(i % 40), 100.0f * static_cast<float>(i / 40), 0), square,
                   true);
    world.startFrame();
}

const Path farPath{V3(0, 10, 0), V3(4, -10, 0), 0, Xsect::RESPONSE_SLIDE};

void BM_FarHulls(benchmark::State& state) {
    SweepWorld world;
    buildFarHulls(world, static_cast<int>(state.range(0)));
    sweeps(state, farPath);
}

void BM_FarHullsReference(benchmark::State& state) {
    SweepWorld world;
    buildFarHulls(world, static_cast<int>(state.range(0)));
    referenceSweeps(state, world, farPath);
}

// ----- A terrain of N samples, spacing 16: a step onto its slope near the middle.

Path terrainPath(Terrain* terrain) {
    float top = 0.0f;
    terrain->getHeightAt(40.0f, &top, nullptr, nullptr);
    return Path{V3(40, top + 4, 0), V3(43, top - 6, 0), 0, Xsect::RESPONSE_SLIDE};
}

void BM_Terrain(benchmark::State& state) {
    SweepWorld world;
    Terrain* terrain = world.terrain(static_cast<int>(state.range(0)));
    world.startFrame();
    sweeps(state, terrainPath(terrain));
}

void BM_TerrainReference(benchmark::State& state) {
    SweepWorld world;
    Terrain* terrain = world.terrain(static_cast<int>(state.range(0)));
    world.startFrame();
    referenceSweeps(state, world, terrainPath(terrain));
}

// Building a terrain of N samples (its hull, the default valley and the totals): a level load
// pays this once per terrain, so it has to stay linear in the samples. The terrains stay in the
// world (removing one is not what is measured).
void BM_TerrainConstruct(benchmark::State& state) {
    SweepWorld world;
    for (auto _ : state) {
        Terrain* terrain = world.terrain(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(terrain->totalHeight);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ----- The worst case: a narrow V that keeps a reflected point bouncing to the iteration cap.

const Path vTrapPath{V3(0.3f, 50, 0), V3(0.2f, -400, 0), 0, Xsect::RESPONSE_REFLECT};

void buildVTrap(SweepWorld& world) {
    world.hull(V3(), {V3(-1, 100, 0), V3(0, 0, 0), V3(1, 100, 0)});
    world.startFrame();
}

void BM_VTrap(benchmark::State& state) {
    SweepWorld world;
    buildVTrap(world);
    sweeps(state, vTrapPath);
}

void BM_VTrapReference(benchmark::State& state) {
    SweepWorld world;
    buildVTrap(world);
    referenceSweeps(state, world, vTrapPath);
}

// ----- A block that came down this frame onto a point resting on a floor: the corner search.

const Path cornerPath{V3(0, 1, 0), V3(0, 0.5f, 0), 0, Xsect::RESPONSE_STOP};

void buildCorner(SweepWorld& world) {
    world.hull(V3(), {V3(-100, 0, 0), V3(100, 0, 0)});
    A99Object* block = world.hull(V3(0, 5, 0), {V3(-30, 0, 0), V3(-30, 40, 0), V3(60, 40, 0), V3(60, 0, 0)}, true);
    world.startFrame();
    block->setPosition(V3(0, -3, 0));
}

void BM_MovingCorner(benchmark::State& state) {
    SweepWorld world;
    buildCorner(world);
    sweeps(state, cornerPath);
}

void BM_MovingCornerReference(benchmark::State& state) {
    SweepWorld world;
    buildCorner(world);
    referenceSweeps(state, world, cornerPath);
}

void oneHullArgs(benchmark::internal::Benchmark* b) {
    for (int mode = 0; mode < 4; ++mode)
        for (int n : {4, 16, 64, 256, 1024})
            b->Args({n, mode});
}

BENCHMARK(BM_OneHull)->Apply(oneHullArgs);
BENCHMARK(BM_OneHullReference)->Apply(oneHullArgs);
BENCHMARK(BM_FarHulls)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_FarHullsReference)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_Terrain)->Arg(512)->Arg(8192)->Arg(65536);
BENCHMARK(BM_TerrainReference)->Arg(512)->Arg(8192)->Arg(65536);
BENCHMARK(BM_TerrainConstruct)->Arg(512)->Arg(8192)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VTrap);
BENCHMARK(BM_VTrapReference);
BENCHMARK(BM_MovingCorner);
BENCHMARK(BM_MovingCornerReference);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The solver's cost grows with the segments it must test, the reference's with all of them.
    u3bench::runWithRatios({
        {"one hull, 1024 / 64 segments, crossing (linear: ~16)", "BM_OneHull/1024/1", "BM_OneHull/64/1", "~16"},
        {"1000 / 1 far hulls", "BM_FarHulls/1000", "BM_FarHulls/1", "-"},
        {"terrain 65536 / 512 samples (flat: ~1)", "BM_Terrain/65536", "BM_Terrain/512", "~1"},
        {"terrain 65536: solver / reference", "BM_Terrain/65536", "BM_TerrainReference/65536", "< 1"},
        {"1000 far hulls: solver / reference", "BM_FarHulls/1000", "BM_FarHullsReference/1000", "< 1"},
        {"V-trap: solver / reference", "BM_VTrap", "BM_VTrapReference", "-"},
        {"moving corner: solver / reference", "BM_MovingCorner", "BM_MovingCornerReference", "-"},
    });
    benchmark::Shutdown();
    return 0;
}
