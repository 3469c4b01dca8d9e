#pragma once
// What the benchmarks share beyond Google Benchmark.
#include <string>

namespace bench {

// Allocations of the process so far.
long allocationCount();

// The child of the peak-memory benchmark: "startup" starts the game as the program does (the
// prologue included), "hour" plays the route twice, over an hour of play; either prints
// "peak_kb N", the process's peak resident memory, and returns 0.
int probeMemory(const std::string& what);

}  // namespace bench
