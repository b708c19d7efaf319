// bench_main.cpp: the benchmark program's entry point. Benchmarks that keep a battle alive across
// runs let it go here, after the last run and before the program's statics go.
#include <benchmark/benchmark.h>

void release_lane_battle();  // lane_bench.cpp

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    release_lane_battle();
    return 0;
}
