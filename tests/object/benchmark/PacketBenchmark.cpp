// Packet throughput on a typical mix of values (bits, variable-length integers, floats, 16-bit
// floats and strings), written and read back, beside two baselines over the same records: a
// plain field-by-field copy of the values into and out of a byte buffer (no bit packing, no
// variable-length integers, no scrambling, no bounds checks) and a memcpy of the packet's bytes.
// The program ends with the ratios; run it (Release build) as
//   bench_packet --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "BenchmarkRatios.h"
#include "object/Packet.h"

namespace {

const int RECORDS = 1000;

struct Record {
    bool flag;
    int32_t small, large, count;
    float value, fast;
    UString name;
};

std::vector<Record> makeRecords() {
    std::vector<Record> records;
    for (int i = 0; i < RECORDS; ++i)
        records.push_back(Record{i % 3 == 0, i % 50 - 25, i * 7919, i % 200, i * 0.37f, i * 0.01f,
                                 i % 4 == 0 ? UString("apple") : UString("basket-slot")});
    return records;
}

// Inlined into the loops that call it, as the baseline's copy is into its loop: left to itself
// the compiler makes it a call per record (it has two callers), and the packet would be charged
// a call and its register saves per record that the baseline does not pay.
[[gnu::always_inline]] inline void serialize(Packet& p, Record& r) {
    p.doBool(&r.flag);
    p.doInt(&r.small);
    p.doInt(&r.large);
    p.doUInt(&r.count);
    p.doFloat(&r.value);
    p.doFloat16(&r.fast);
    p.doUString(&r.name);
}

int writeAll(Packet& p, std::vector<Record>& records) {
    p.reset();
    for (Record& r : records)
        serialize(p, r);
    return p.getContentLength();
}

void BM_PacketWrite(benchmark::State& state) {
    std::vector<Record> records = makeRecords();
    Packet p(PACKET_NETWORK, 1 << 20);
    int bytes = 0;
    for (auto _ : state) {
        bytes = writeAll(p, records);
        benchmark::DoNotOptimize(p.start);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_PacketRead(benchmark::State& state) {
    std::vector<Record> records = makeRecords();
    Packet p(PACKET_NETWORK, 1 << 20);
    const int bytes = writeAll(p, records);
    p.rewindToRead();
    std::vector<Record> into(RECORDS);
    for (auto _ : state) {
        p.cursor = p.start;
        p.bitMask = 0;
        for (Record& r : into)
            serialize(p, r);
        benchmark::DoNotOptimize(into.data());
        benchmark::ClobberMemory();
    }
    if (p.failed())
        state.SkipWithError("read failed");
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The baseline: every value copied as it is held (a byte for the flag, four for each number, a
// 32-bit length and the bytes of the string).
template <typename T>
inline uint8_t* put(uint8_t* at, const T& value) {
    memcpy(at, &value, sizeof value);
    return at + sizeof value;
}

template <typename T>
inline const uint8_t* get(const uint8_t* at, T& value) {
    memcpy(&value, at, sizeof value);
    return at + sizeof value;
}

int copyAll(uint8_t* out, const std::vector<Record>& records) {
    uint8_t* at = out;
    for (const Record& r : records) {
        at = put(at, static_cast<uint8_t>(r.flag));
        at = put(at, r.small);
        at = put(at, r.large);
        at = put(at, r.count);
        at = put(at, r.value);
        at = put(at, r.fast);
        at = put(at, static_cast<uint32_t>(r.name.size()));
        memcpy(at, r.name.data(), r.name.size());
        at += r.name.size();
    }
    return static_cast<int>(at - out);
}

void BM_FieldCopyWrite(benchmark::State& state) {
    std::vector<Record> records = makeRecords();
    std::vector<uint8_t> buffer(1 << 20);
    int bytes = 0;
    for (auto _ : state) {
        bytes = copyAll(buffer.data(), records);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_FieldCopyRead(benchmark::State& state) {
    std::vector<Record> records = makeRecords();
    std::vector<uint8_t> buffer(1 << 20);
    const int bytes = copyAll(buffer.data(), records);
    std::vector<Record> into(RECORDS);
    for (auto _ : state) {
        const uint8_t* at = buffer.data();
        for (Record& r : into) {
            uint8_t flag;
            uint32_t n;
            at = get(at, flag);
            r.flag = flag != 0;
            at = get(at, r.small);
            at = get(at, r.large);
            at = get(at, r.count);
            at = get(at, r.value);
            at = get(at, r.fast);
            at = get(at, n);
            r.name.assign(reinterpret_cast<const char*>(at), n);
            at += n;
        }
        benchmark::DoNotOptimize(into.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_Memcpy(benchmark::State& state) {
    std::vector<Record> records = makeRecords();
    Packet p(PACKET_NETWORK, 1 << 20);
    const int bytes = writeAll(p, records);
    std::vector<uint8_t> to(bytes);
    for (auto _ : state) {
        memcpy(to.data(), p.start, bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

} // namespace

BENCHMARK(BM_PacketWrite);
BENCHMARK(BM_PacketRead);
BENCHMARK(BM_FieldCopyWrite);
BENCHMARK(BM_FieldCopyRead);
BENCHMARK(BM_Memcpy);

// The level benchmarks (LevelBenchmark.cpp) join this program and its run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A third of the field copy's speed or better: at most three times its time.
    u3bench::runWithRatios({
        {"packet write / field-by-field copy", "BM_PacketWrite", "BM_FieldCopyWrite", "<= 3.0"},
        {"packet read / field-by-field copy", "BM_PacketRead", "BM_FieldCopyRead", "<= 3.0"},
        {"packet write / memcpy of its bytes", "BM_PacketWrite", "BM_Memcpy", "-"},
        {"packet read / memcpy of its bytes", "BM_PacketRead", "BM_Memcpy", "-"},
    });
    benchmark::Shutdown();
    return 0;
}
