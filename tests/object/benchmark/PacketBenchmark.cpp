// Packet throughput on a typical mix of values (bits, variable-length integers, floats, 16-bit
// floats and strings), written and read back, beside a plain memcpy of the same number of bytes
// as the upper limit.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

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

void serialize(Packet& p, Record& r) {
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
    Record r;
    for (auto _ : state) {
        p.cursor = p.start;
        p.bitMask = 0;
        for (int i = 0; i < RECORDS; ++i)
            serialize(p, r);
        benchmark::DoNotOptimize(r);
    }
    if (p.failed())
        state.SkipWithError("read failed");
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
BENCHMARK(BM_Memcpy);
