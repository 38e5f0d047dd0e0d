// Reading every file of the game's main archive into memory files through the file manager
// (mounted once), beside the baseline over the same entries: the archive's bytes already in
// memory and each entry inflated with plain zlib (or copied, when it is stored) into a buffer of
// its own. The program ends with the ratio; run it (Release build) as
//   bench_archive --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchmarkRatios.h"
#include "engine/FileManager.h"
#include "engine/MemoryFile.h"

namespace {

const char* const kArchive = U3_GAME_DIR "/BramboXmasdemo.dat";

// The files of the main archive (without the archive's own entry), in offset order.
std::vector<WadEntry> entries(const FileManager& files) {
    std::vector<WadEntry> list;
    for (const auto& [name, entry] : files.directory)
        if (entry.wadFile == kArchive && name != kArchive)
            list.push_back(entry);
    std::sort(list.begin(), list.end(), [](const WadEntry& a, const WadEntry& b) { return a.offset < b.offset; });
    return list;
}

int64_t totalBytes(const std::vector<WadEntry>& list) {
    int64_t n = 0;
    for (const WadEntry& e : list)
        n += e.uncompressedSize;
    return n;
}

void BM_ArchiveRead(benchmark::State& state) {
    FileManager files;
    files.useWad(kArchive);
    const std::vector<WadEntry> list = entries(files);
    for (auto _ : state) {
        for (const WadEntry& e : list) {
            MemoryFile file(e.name, &files);
            benchmark::DoNotOptimize(file.data);
        }
    }
    state.counters["files"] = static_cast<double>(list.size());
    state.SetBytesProcessed(state.iterations() * totalBytes(list));
}

void BM_ZlibInflate(benchmark::State& state) {
    FileManager files;
    files.useWad(kArchive);
    const std::vector<WadEntry> list = entries(files);
    std::string archive;
    if (FILE* f = fopen(kArchive, "rb")) {
        char chunk[65536];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, f)) > 0)
            archive.append(chunk, n);
        fclose(f);
    }
    const Bytef* bytes = reinterpret_cast<const Bytef*>(archive.data());
    for (auto _ : state) {
        for (const WadEntry& e : list) {
            uint8_t* out = new uint8_t[e.uncompressedSize > 0 ? e.uncompressedSize : 1];
            if (e.storedSize == e.uncompressedSize) {
                memcpy(out, bytes + e.offset, static_cast<size_t>(e.storedSize));
            } else {
                uLongf length = static_cast<uLongf>(e.uncompressedSize);
                if (uncompress(out, &length, bytes + e.offset, static_cast<uLong>(e.storedSize)) != Z_OK)
                    state.SkipWithError("an entry does not inflate");
            }
            benchmark::DoNotOptimize(out);
            delete[] out;
        }
    }
    state.counters["files"] = static_cast<double>(list.size());
    state.SetBytesProcessed(state.iterations() * totalBytes(list));
}

} // namespace

BENCHMARK(BM_ArchiveRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    u3bench::runWithRatios({
        {"archive read / plain zlib inflate", "BM_ArchiveRead", "BM_ZlibInflate", "<= 1.05"},
    });
    benchmark::Shutdown();
    return 0;
}
