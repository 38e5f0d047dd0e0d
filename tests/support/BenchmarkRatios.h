#pragma once
// Runs a benchmark program and ends its report with ratios of one benchmark's time against its
// baseline's, both measured in the same run. Each time is the median CPU time per iteration over
// the repetitions (--benchmark_repetitions=N; with --benchmark_enable_random_interleaving the
// repetitions of all benchmarks are interleaved, so that a change in the machine's load hits
// them alike). CPU time rather than wall time: on a shared machine the wall time mostly measures
// how long the process waited for a core. Header only: the benchmark programs do not link the
// test support library.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace u3bench {

// time(subject) / time(baseline), printed under a label with the goal it is held to.
struct Ratio {
    std::string label;
    std::string subject; // benchmark name with its arguments, as "BM_Mixer/8"
    std::string baseline;
    std::string goal; // shown beside the value, e.g. "<= 1.0"
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            seconds[name].push_back(run.cpu_accumulated_time / static_cast<double>(run.iterations));
        }
    }

    // The median seconds per iteration of a benchmark, or a negative value when it did not run.
    double median(const std::string& name) const {
        auto it = seconds.find(name);
        if (it == seconds.end() || it->second.empty())
            return -1.0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    }

    void printRatios(const std::vector<Ratio>& ratios) const {
        printf("\nRatios (median CPU time per iteration, subject / baseline):\n");
        for (const Ratio& r : ratios) {
            const double subject = median(r.subject), baseline = median(r.baseline);
            if (subject <= 0.0 || baseline <= 0.0) {
                printf("  %-50s      -   (%s or %s not run)\n", r.label.c_str(), r.subject.c_str(), r.baseline.c_str());
                continue;
            }
            printf("  %-50s %7.3f   goal %-8s (%s / %s, %zu run%s)\n", r.label.c_str(), subject / baseline,
                   r.goal.c_str(), r.subject.c_str(), r.baseline.c_str(), seconds.at(r.subject).size(),
                   seconds.at(r.subject).size() == 1 ? "" : "s");
        }
        fflush(stdout);
    }

private:
    std::map<std::string, std::vector<double>> seconds;
};

// Runs the benchmarks selected by the command line, then prints the ratios.
inline void runWithRatios(const std::vector<Ratio>& ratios) {
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(ratios);
}

} // namespace u3bench
