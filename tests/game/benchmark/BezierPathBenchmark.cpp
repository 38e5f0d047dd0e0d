// Arc-length queries on level paths of 2, 8 and 32 segments: BezierPath::evaluate (a fraction of
// the length, as every walker asks once per frame and a waterfall a hundred times) and
// evaluateL (a length), both with the direction of travel; the baseline is one plain cubic
// Bezier point at a fixed parameter, without any arc-length lookup, measured in the same run.
#include <benchmark/benchmark.h>

#include "ScopedQel.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/V3.h"
#include "game/geometry/BezierPath.h"
#include "render/Skin.h"

namespace {

// A bare engine object with the one resource a level object looks up when it is made.
struct PathWorld {
    PathWorld() {
        resources.addResource("editor_icons:0", &icon);
        engine->resourceManager = &resources;
    }
    ~PathWorld() { engine->resourceManager = nullptr; }
    u3test::ScopedQel engine{true};
    ResourceManager resources;
    Skin icon;
};

// A zig-zag path with the number of segments, 100 units per step along x.
void buildPath(BezierPath& path, int segments) {
    for (int i = 0; i <= segments; ++i)
        path.addVertex(V3(100.0f * i, (i % 2) * 60.0f, 0.0f));
}

// The parameters the queries walk through: spread over the whole path, the same every run.
constexpr int QUERY_COUNT = 64;
float queryAt(int i) {
    const float golden = 0.618034f;
    float f = golden * static_cast<float>(i);
    return f - static_cast<float>(static_cast<int>(f));
}

void bezierPoint(benchmark::State& state) {
    const V3 p0(0, 0, 0), t0(25, 15, 0), p1(100, 60, 0), t1(25, 15, 0);
    float alpha = 0.37f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(alpha);
        V3 p(p0, t0, p1, t1, alpha);
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bezierPoint);

void pathEvaluate(benchmark::State& state) {
    PathWorld world;
    BezierPath path;
    buildPath(path, static_cast<int>(state.range(0)));
    float alphas[QUERY_COUNT];
    for (int i = 0; i < QUERY_COUNT; ++i)
        alphas[i] = queryAt(i);
    int i = 0;
    for (auto _ : state) {
        float angle;
        V3 p = path.evaluate(alphas[i], &angle);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(angle);
        i = (i + 1) & (QUERY_COUNT - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(pathEvaluate)->Arg(2)->Arg(8)->Arg(32);

void pathEvaluateL(benchmark::State& state) {
    PathWorld world;
    BezierPath path;
    buildPath(path, static_cast<int>(state.range(0)));
    float lengths[QUERY_COUNT];
    for (int i = 0; i < QUERY_COUNT; ++i)
        lengths[i] = queryAt(i) * path.totalLength;
    int i = 0;
    for (auto _ : state) {
        float angle;
        V3 p = path.evaluateL(lengths[i], &angle);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(angle);
        i = (i + 1) & (QUERY_COUNT - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(pathEvaluateL)->Arg(2)->Arg(8)->Arg(32);

} // namespace
