// Writing and loading a level-sized state: a few thousand objects with typical properties under
// one root, saved as a level file and loaded into a fresh server. Reported as objects per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/UColor.h"
#include "engine/V3.h"
#include "net/NetClasses.h"
#include "net/QelNetwork.h"
#include "net/RootObjectBase.h"
#include "net/Server.h"
#include "object/ObjectClasses.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertyUColor.h"
#include "object/PropertyUString.h"
#include "object/RuntimeClassManager.h"

// A level object with the usual members: a position, a rotation, a scale, a colour, a
// material, a name and a pointer to another object. Outside the anonymous namespace: the
// registry reaches the class through its descriptor, which nothing here names.
namespace level_benchmark {
struct BenchObject : QelBase {
    U3_DECLARE_CLASS()
public:
    V3 position;
    float rotation = 0, scale = 1;
    UColor colour = UColor(255, 255, 255);
    int32_t material = 0;
    UString name;
    QelBase* pNext = nullptr;
    void addPropertiesTo(QelBase* list) override {
        QelBase::addPropertiesTo(list);
        PropertyContainer* where = new PropertyContainer("position", 0);
        where->add(new PropertyFloat("x", 0, &position.x));
        where->add(new PropertyFloat("y", 0, &position.y));
        where->add(new PropertyFloat("z", 0, &position.z));
        list->add(where);
        list->add(new PropertyFloat("rotation", 0, &rotation));
        list->add(new PropertyFloat("scale", PROP_FAST, &scale));
        list->add(new PropertyUColor("colour", 0, &colour));
        list->add(new PropertyInt("material", 0, &material));
        list->add(new PropertyUString("name", 0, &name));
        list->add(new PropertyPointer("pNext", 0, &pNext, QelBase::classDescriptor()));
    }
};
U3_IMPLEMENT_CLASS(BenchObject, QelBase, BasicLink)
} // namespace level_benchmark

namespace {
using level_benchmark::BenchObject;

const int OBJECTS = 3000;

struct BenchServer : Server {
    BenchServer() : Server("BramboXmasdemo", 1.11, "Player", 0, 4) {}
    RootObjectBase* createRootObject() override { return new RootObjectBase(); }
};

std::unique_ptr<BenchServer> makeWorld() {
    auto server = std::make_unique<BenchServer>();
    NetRole::setCurrent(server.get());
    server->loadState(nullptr);
    BenchObject* previous = nullptr;
    QelBase* group = nullptr;
    for (int i = 0; i < OBJECTS; ++i) {
        BenchObject* o = new BenchObject();
        o->position = V3(i * 10.0f, i % 7 * 3.0f, 0);
        o->rotation = i * 0.01f;
        o->material = i % 6;
        o->name = i % 3 ? "apple" : "hedgehog";
        o->pNext = previous;
        server->registerObject(o, 0);
        if (i % 50 == 0)
            server->root->add(group = o);
        else
            group->add(o);
        previous = o;
    }
    server->resetGlobalPacket();
    NetRole::setCurrent(nullptr);
    return server;
}

// The registry as the program sorts it, with the benchmark's class.
void registerBenchClasses() {
    registerObjectClasses();
    registerNetClasses();
    RuntimeClassManager::getInstance()->registerClass(BenchObject::classDescriptor());
    RuntimeClassManager::getInstance()->sortClasses();
}

void BM_LevelWrite(benchmark::State& state) {
    QelNetwork network;
    registerBenchClasses();
    auto server = makeWorld();
    for (auto _ : state) {
        std::unique_ptr<Packet> level(server->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
        benchmark::DoNotOptimize(level->start);
    }
    state.counters["objects_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (OBJECTS + 1), benchmark::Counter::kIsRate);
}

void BM_LevelLoad(benchmark::State& state) {
    QelNetwork network;
    registerBenchClasses();
    auto server = makeWorld();
    std::unique_ptr<Packet> level(server->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    state.counters["bytes"] = level->length;
    for (auto _ : state) {
        level->cursor = level->start;
        level->bitMask = 0;
        BenchServer loaded;
        NetRole::setCurrent(nullptr);
        if (!loaded.loadState(level.get()))
            state.SkipWithError("the level was refused");
        state.PauseTiming();
        loaded.resetGlobalPacket();
        state.ResumeTiming();
    }
    state.counters["objects_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (OBJECTS + 1), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_LevelWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);
