// soak [--seed N] [--actions N] [--log FILE]: a seeded random player on the headless host, the
// game's invariants checked after every action. A failure names its seed and action and leaves
// the actions played as a scenario file (FILE, or soak-SEED.scn).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "soak.h"

int main(int argc, char** argv) {
  unsigned long long seed = 1;
  long actions = 10000;
  std::string log;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--log" && i + 1 < argc) {
      log = argv[++i];
    } else if ((a == "--seed" || a == "--actions") && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long long v = std::strtoull(argv[++i], &end, 10);
      if (*end != '\0') {
        std::cerr << "soak: " << a << " takes a whole number\n";
        return 2;
      }
      if (a == "--seed") seed = v;
      else actions = static_cast<long>(v);
    } else {
      std::cerr << "usage: soak [--seed N] [--actions N] [--log FILE]\n";
      return 2;
    }
  }
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  bool ok;
  std::string scenarioFile;
  q::Soak::Reach reach;
  {
    q::Soak soak(seed);
    ok = soak.run(actions, error);
    reach = soak.reach();
    if (!ok || !log.empty()) {
      scenarioFile = log.empty() ? "soak-" + std::to_string(seed) + ".scn" : log;
      std::ofstream out(scenarioFile);
      for (const std::string& line : soak.lines()) out << line << "\n";
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!ok) {
    std::cerr << error << "\n"
              << "soak: the actions played are in " << scenarioFile
              << " (its save folder must be empty to replay them with the scenario driver)\n";
    return 1;
  }
  std::printf("soak: seed %llu, %ld actions, every invariant held (%.1f s): %ld saves and %ld loads checked, %zu floors stood on\n",
              seed, actions, seconds, reach.saves, reach.loads, reach.floors.size());
  return 0;
}
