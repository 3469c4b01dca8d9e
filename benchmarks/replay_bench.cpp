// The whole game at once: the level designer's route played through the real game on the headless
// host (its interpreter's ticks timed one by one), the start-up to the first picture in the
// window, and the peak memory of a game after start-up and after an hour of play.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_probe.h"
#include "platform/headless/headless_host.h"
#include "route.h"
#include "scenario.h"
#include "shell/startup.h"

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Replay {
  bool ok = false;
  double wallSeconds = 0;      // the route played, up to the replay of its recording
  double replaySeconds = 0;    // that replay, from the Play command to its end
  int64_t playedMs = 0;        // the host's clock at the end: the time a player would have taken
  std::vector<double> ticks;  // each interpreter tick, µs
  std::string error;
};

Replay playRoute() {
  Replay r;
  std::ifstream in(QUELMIRA_ROUTE);
  q::RouteCheck check;
  qp::HeadlessHost* host = nullptr;
  check.onStart = [&](q::Scenario& s) {
    host = &s.host;
    qp::Timer& interpreter = s.game->Timer2;
    interpreter.OnTimer = [inner = interpreter.OnTimer, &r] {
      const Clock::time_point t0 = Clock::now();
      inner();
      r.ticks.push_back(microseconds(Clock::now() - t0));
    };
  };
  // The replay's start comes after the route's game is quit: its clock is read then.
  check.onQuit = [&](q::Scenario& s) {
    r.playedMs = s.host.now();
    host = nullptr;
  };
  Clock::time_point replayed{};
  check.onReplay = [&](q::Scenario&) { replayed = Clock::now(); };
  std::ostringstream out, err;
  const Clock::time_point t0 = Clock::now();
  r.ok = check.run(in, "route", out, err) == 0;
  const Clock::time_point t1 = Clock::now();
  if (replayed == Clock::time_point{}) replayed = t1;
  r.wallSeconds = microseconds(replayed - t0) / 1e6;
  r.replaySeconds = microseconds(t1 - replayed) / 1e6;
  if (host) r.playedMs = host->now();
  r.error = err.str();
  return r;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

void RouteReplay(benchmark::State& state) {
  Replay r;
  for (auto _ : state) r = playRoute();
  if (!r.ok) {
    state.SkipWithError(("the route failed: " + r.error).c_str());
    return;
  }
  double sum = 0;
  for (double t : r.ticks) sum += t;
  state.counters["ticks"] = static_cast<double>(r.ticks.size());
  state.counters["tick_median_us"] = percentile(r.ticks, 0.5);
  state.counters["tick_p90_us"] = percentile(r.ticks, 0.9);
  state.counters["tick_mean_us"] = r.ticks.empty() ? 0 : sum / static_cast<double>(r.ticks.size());
  state.counters["played_min"] = static_cast<double>(r.playedMs) / 60000.0;
  state.counters["realtime_x"] = static_cast<double>(r.playedMs) / 1000.0 / r.wallSeconds;
  state.counters["playback_s"] = r.replaySeconds;
}
BENCHMARK(RouteReplay)->Unit(benchmark::kMillisecond)->Iterations(1);

// A first start from the installation, in a settings folder of its own: with the default options,
// or with the prologue switched off in an option file of its own.
struct FreshStart {
  std::filesystem::path config = std::filesystem::temp_directory_path() /
                                 ("quelmira-start-bench-" + std::to_string(::getpid()));
  std::filesystem::path was = std::filesystem::current_path();
  explicit FreshStart(bool prologue) {
    namespace fs = std::filesystem;
    fs::remove_all(config);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    fs::current_path(QUELMIRA_BUILD_INSTALL);
    if (prologue) return;
    const fs::path save = config / "save";
    fs::create_directories(config / "quelmira");
    fs::create_directories(save);
    std::ofstream(config / "quelmira" / "QL3DKX12.INI", std::ios::binary)
        << save.string() << "\r\n" << QUELMIRA_BUILD_INSTALL << "\r\nVerdana\r\n1\r\n";
    std::ifstream in(std::string(QUELMIRA_BUILD_INSTALL) + "/savedat/optionkx.dat", std::ios::binary);
    std::string options((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (options.size() > 5) options[5] = 0;  // Prologue
    std::ofstream(save / "optionkx.dat", std::ios::binary) << options;
  }
  ~FreshStart() {
    std::error_code ec;
    std::filesystem::current_path(was, ec);
    std::filesystem::remove_all(config, ec);
    ::unsetenv("XDG_CONFIG_HOME");
  }
};

// The program's time to the window on screen (the start-up done: its menus, status bar and
// caption shown) and to the first picture drawn into it: its own work, and the timers it waits on
// by the host's clock. With the prologue (the default) the first picture is its first frame, at
// its timer's first tick, without it the floor.
void FirstPicture(benchmark::State& state) {
  double work = 0, waited = 0, window = 0;
  for (auto _ : state) {
    FreshStart fresh(state.range(0) == 1);
    const Clock::time_point t0 = Clock::now();
    qp::HeadlessHost host;
    auto g = std::make_unique<q::TQel3DKx>(host);
    if (!q::formactivate(*g)) {
      state.SkipWithError("the start-up ended the program");
      return;
    }
    window = microseconds(Clock::now() - t0) / 1e6;
    const qp::Picture blank = g->form.Client;
    while (g->form.Client == blank && host.step(host.now() + 60000)) {
    }
    work = microseconds(Clock::now() - t0) / 1e6;
    waited = static_cast<double>(host.now()) / 1000.0;
  }
  state.counters["window_s"] = window;
  state.counters["work_s"] = work;
  state.counters["timers_s"] = waited;
  state.counters["first_picture_s"] = work + waited;
}
BENCHMARK(FirstPicture)->ArgName("prologue")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

double peakOf(const char* what) {
  const std::string command = "/proc/" + std::to_string(::getpid()) + "/exe --probe-memory=" + what;
  FILE* child = ::popen(command.c_str(), "r");
  if (!child) return -1;
  long kb = -1;
  if (std::fscanf(child, "peak_kb %ld", &kb) != 1) kb = -1;
  ::pclose(child);
  return static_cast<double>(kb) / 1024.0;
}

// In a process of its own, so that nothing of the benchmarks counts.
void PeakMemory(benchmark::State& state) {
  double startup = 0, hour = 0;
  for (auto _ : state) {
    startup = peakOf("startup");
    hour = peakOf("hour");
  }
  state.counters["startup_MB"] = startup;
  state.counters["hour_MB"] = hour;
}
BENCHMARK(PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int bench::probeMemory(const std::string& what) {
  if (what == "startup") {
    q::Scenario s;
    std::string error;
    if (!s.run("start", error)) return 1;
  } else if (what == "hour") {
    for (int i = 0; i < 2; ++i)
      if (!playRoute().ok) return 1;
  } else {
    return 2;
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("peak_kb %ld\n", usage.ru_maxrss);
  return 0;
}
