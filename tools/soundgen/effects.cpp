/*
 * Synthesizes short mono sound effects sample by sample and packs them as WAV files. Each effect
 * fills a buffer of silence with sines, filtered noise and envelopes placed by the time in
 * seconds, then hands it to finish, which levels it and fades its ends. The noise source and the
 * filters carry state from one sample to the next, so the loops have to run forward in time.
 * renderEffects runs the table of effects and encodes each buffer with wavFile at the one rate the
 * synthesis assumes.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRate = kSampleRate;

using Buffer = std::vector<double>;

Buffer silence(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate)); }
double timeOf(size_t i) { return static_cast<double>(i) / kRate; }

// A fixed-seed generator: the same noise on every build.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double next() {
    // The multiplication wraps modulo 2^32 by the unsigned type. The weak low eight bits are
    // dropped, and the 24 left map to -1 up to but not including 1: state 0x80000000 gives 2^23 /
    // 2^23 - 1 = 0.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1 << 23) - 1.0;
  }

 private:
  std::uint32_t state_;
};

class LowPass {
 public:
  explicit LowPass(double hz) { set(hz); }
  // The share of the gap to the input that the output closes per sample, about 0.039 at 140 Hz.
  void set(double hz) { a_ = 1.0 - std::exp(-2.0 * kPi * hz / kRate); }
  double operator()(double x) { return y_ += a_ * (x - y_); }

 private:
  double a_ = 0, y_ = 0;
};

// State-variable band-pass; q is the resonance (higher is narrower).
class BandPass {
 public:
  BandPass(double hz, double q) : damp_(1.0 / q) { set(hz); }
  // Capping the frequency at a sixth of the rate, 3675 Hz, holds f_ to 2 sin(pi/6) = 1, because
  // this filter form runs away when the coefficient grows too large.
  void set(double hz) { f_ = 2.0 * std::sin(kPi * std::min(hz, kRate / 6) / kRate); }
  double operator()(double x) {
    low_ += f_ * band_;
    const double high = x - low_ - damp_ * band_;
    band_ += f_ * high;
    return band_;
  }

 private:
  double f_ = 0, damp_, low_ = 0, band_ = 0;
};

// Clamping first lets callers pass times outside a ramp: 0 before it, 1 after it, and a slope of
// zero where it meets both.
double smooth(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

// Rises over attack seconds, then falls by e every tau seconds.
double strike(double t, double attack, double tau) {
  // Zero before the onset, so callers can pass t minus a start time. The decay clock starts once
  // the attack is over.
  if (t < 0) return 0;
  return (t < attack ? t / attack : 1.0) * std::exp(-std::max(0.0, t - attack) / tau);
}

// Takes the low rumble out, scales to the peak and fades both ends, so no effect clicks; the
// effects start their attacks a few milliseconds in, after the fade.
Buffer finish(Buffer b, double peak) {
  double lowState = 0, max = 0;
  const double a = 1.0 - std::exp(-2.0 * kPi * 25.0 / kRate);
  // The peak is measured after the rumble is removed, so this pass has to end before any scaling
  // starts.
  for (double& x : b) {
    lowState += a * (x - lowState);
    x -= lowState;
    max = std::max(max, std::abs(x));
  }
  // 44 samples of fade in and 264 of fade out; the first and the last sample come out as 0.
  const size_t in = static_cast<size_t>(0.002 * kRate), out = static_cast<size_t>(0.012 * kRate);
  for (size_t i = 0; i < b.size(); ++i) {
    double g = peak / max;
    if (i < in) g *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(in));
    if (const size_t left = b.size() - 1 - i; left < out)
      g *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(left) / static_cast<double>(out));
    b[i] *= g;
  }
  return b;
}

// A heavy door grinding along its track, ending in a thud against the frame.
Buffer doorOpen() {
  Buffer b = silence(0.62);
  Noise noise(11);
  BandPass grind(350, 2.5);
  LowPass rumble(140), dull(1600), duller(1600), knock(2500);  // stone on stone: no hiss
  double thudPhase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    grind.set(350 + 450 * smooth(t / 0.45));
    // knock filters from the first sample on, though it is heard only in the thud, so its state
    // has settled by then.
    const double n = noise.next(), k = knock(n);
    const double slide = smooth(t / 0.06) * (1.0 - smooth((t - 0.38) / 0.1));
    const double judder = 0.65 + 0.35 * std::sin(2 * kPi * 27 * t) * std::sin(2 * kPi * 6.5 * t);
    double x = slide * judder * (duller(dull(grind(n))) * 2.0 + rumble(n) * 2.5);
    const double tt = t - 0.45;
    if (tt >= 0) {
      // The frequency falls from 110 towards 70 Hz, so the phase is summed step by step;
      // multiplying a changing frequency by t would bend the pitch wrongly.
      thudPhase += 2 * kPi * (70 + 40 * std::exp(-tt / 0.02)) / kRate;
      x += strike(tt, 0.002, 0.06) * (1.4 * std::sin(thudPhase) + 0.6 * k * std::exp(-tt / 0.008));
    }
    b[i] = x;
  }
  return finish(b, 0.8);
}

// A struck bell: a few inharmonic partials, the upper ones dying first.
double bell(double t, double hz, double tau) {
  if (t < 0) return 0;
  const double w = 2 * kPi * hz * t;
  return strike(t, 0.003, tau) * (std::sin(w) + 0.4 * std::exp(-t / 0.06) * std::sin(2.0 * w) +
                                  0.18 * std::exp(-t / 0.03) * std::sin(3.01 * w));
}

// A quick rising major arpeggio.
Buffer pickUp() {
  Buffer b = silence(0.85);
  const double notes[][2] = {{1046.5, 0.005}, {1318.5, 0.06}, {1568.0, 0.115}, {2093.0, 0.17}};
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    double x = 0;
    for (const auto& n : notes) x += bell(t - n[1], n[0], n[0] > 2000 ? 0.22 : 0.14);
    b[i] = x;
  }
  return finish(b, 0.7);
}

// A blow: a body thump falling in pitch, a smack and a short crunch.
Buffer blow() {
  Buffer b = silence(0.32);
  Noise noise(23);
  LowPass smack(2500);
  BandPass crunch(900, 1.5);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i) - 0.004;
    if (t < 0) continue;
    phase += 2 * kPi * (58 + 150 * std::exp(-t / 0.03)) / kRate;
    const double n = noise.next();
    b[i] = strike(t, 0.0015, 0.07) * std::sin(phase) + 1.8 * strike(t, 0.001, 0.018) * smack(n) +
           0.6 * strike(t, 0.003, 0.05) * crunch(n);
  }
  return finish(b, 0.9);
}

// The boss: a low cluster (root, minor second, tritone) that opens up and closes, with a growl.
Buffer bossSting() {
  Buffer b = silence(1.1);
  const double voices[] = {55.0, 58.27, 77.78};
  double phases[3] = {};
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    // The filter opens from 300 to 1800 Hz in 0.25 s, then closes to 250 Hz at 1.1 s, the end of
    // the buffer.
    const double cutoff = t < 0.25 ? 300 + 1500 * smooth(t / 0.25) : 1800 - 1550 * smooth((t - 0.25) / 0.85);
    const double vibrato = 1.0 + 0.006 * std::sin(2 * kPi * 5 * t);
    double x = 0;
    for (int v = 0; v < 3; ++v) {
      const double hz = voices[v] * vibrato;
      phases[v] += 2 * kPi * hz / kRate;
      // Harmonics at 1/k build a sawtooth. Stopping below 3000 Hz gives the 55 Hz voice 54 of them
      // and stays far from the 11025 Hz limit of the rate.
      for (int k = 1; k * hz < 3000; ++k) {
        // r is the harmonic's frequency over the cutoff: its gain is 0.71 at r = 1 and 0.24 at r =
        // 2.
        const double r = k * hz / cutoff;
        x += std::sin(k * phases[v]) / k / std::sqrt(1 + r * r * r * r);
      }
    }
    const double growl = 0.75 + 0.25 * std::sin(2 * kPi * 31 * t);
    const double env = smooth(t / 0.08) * (t < 0.5 ? 1.0 : std::exp(-(t - 0.5) / 0.22));
    b[i] = env * growl * x + 1.5 * strike(t, 0.01, 0.25) * std::sin(2 * kPi * 41 * t);
  }
  return finish(b, 0.85);
}

// Sorcerers appearing: a rising, trembling sweep sprinkled with sparkles.
Buffer apparition() {
  Buffer b = silence(1.4);
  Noise noise(37);
  struct Spark {
    double at, hz;
  };
  std::vector<Spark> sparks;
  for (int k = 0; k < 28; ++k) {
    // Draws of -1..1 become times from 0.1 to 1.25 s and pitches from 2000 to 5000 Hz. The same
    // generator later feeds the air, so changing the number of sparks changes that noise too.
    const double at = 0.1 + 1.15 * (noise.next() * 0.5 + 0.5);
    sparks.push_back({at, 2000 + 3000 * (noise.next() * 0.5 + 0.5)});
  }
  LowPass dull(3000);
  double phase = 0;
  const double partials[][2] = {{1, 1}, {1.5, 0.5}, {2.01, 0.3}, {3.02, 0.15}};
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    phase += 2 * kPi * 220 * std::pow(2.0, 2 * std::min(t, 1.0)) / kRate;
    double sweep = 0;
    for (const auto& p : partials) sweep += p[1] * std::sin(p[0] * phase);
    sweep *= 0.6 + 0.4 * std::sin(2 * kPi * 9 * t);
    double sparkle = 0;
    for (const Spark& s : sparks)
      if (t >= s.at && t < s.at + 0.25) sparkle += 0.25 * strike(t - s.at, 0.002, 0.04) * std::sin(2 * kPi * s.hz * (t - s.at));
    const double n = noise.next();
    const double air = 0.1 * (n - dull(n));
    const double env = smooth(t / 0.35) * (1.0 - smooth((t - 1.0) / 0.4));
    b[i] = env * (sweep + air) + sparkle;
  }
  return finish(b, 0.75);
}

// The vampire: two wavering voices sliding down two octaves over the beat of wings.
Buffer vampire() {
  Buffer b = silence(1.4);
  Noise noise(41);
  BandPass wings(1200, 3);
  double phases[2] = {};
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double hz = 660 * std::pow(0.25, std::min(t, 1.2) / 1.2) * (1.0 + 0.015 * std::sin(2 * kPi * 6 * t));
    double voice = 0;
    for (int v = 0; v < 2; ++v) {
      // The second voice is 0.7 percent sharp, so the two beat against each other, about 4.6 times
      // a second at 660 Hz.
      phases[v] += 2 * kPi * hz * (v == 0 ? 1.0 : 1.007) / kRate;
      voice += std::sin(phases[v]) + std::sin(3 * phases[v]) / 9 - std::sin(5 * phases[v]) / 25;
    }
    const double beat = std::pow(0.5 - 0.5 * std::cos(2 * kPi * 13 * t), 3);
    const double flap = beat * (1.0 - smooth((t - 0.4) / 0.4)) * wings(noise.next()) * 2.5;
    const double env = smooth(t / 0.15) * (1.0 - smooth((t - 0.9) / 0.5));
    b[i] = env * (0.5 * voice + flap + 0.4 * smooth(t / 0.5) * std::sin(2 * kPi * 55 * t));
  }
  return finish(b, 0.75);
}

// One footstep on stone: a low thud, settling in pitch, under a short scuff.
double step(double t, double hz, Noise& noise, LowPass& scuff) {
  // Drawn before the early return, so each call uses up one number whether or not the step has
  // begun.
  const double n = noise.next();
  if (t < 0) return 0;
  // The sum is the integral of a frequency that starts 40 percent high: for 120 Hz it falls from
  // 168 Hz to 120.
  const double thud = strike(t, 0.002, 0.035) * std::sin(2 * kPi * (hz * t + 0.4 * hz * 0.03 * (1 - std::exp(-t / 0.03))));
  return thud + 0.6 * strike(t, 0.003, 0.02) * scuff(n) * 3;
}

// Two steps up the stairs, the second a little higher.
Buffer stairs() {
  Buffer b = silence(0.5);
  Noise noise(53);
  LowPass scuffA(900), scuffB(900);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    b[i] = step(t - 0.005, 120, noise, scuffA) + 0.8 * step(t - 0.225, 140, noise, scuffB);
  }
  return finish(b, 0.8);
}

// A light step and its echo, between the pictures of the ending.
Buffer softStep() {
  Buffer b = silence(0.4);
  Noise noise(59);
  LowPass scuffA(1400), scuffB(700);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    b[i] = step(t - 0.005, 170, noise, scuffA) + 0.35 * step(t - 0.155, 150, noise, scuffB);
  }
  return finish(b, 0.6);
}

void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> wavFile(const std::vector<double>& samples, int rate) {
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  put32(out, 36 + data);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate) * 2);
  put16(out, 2);
  put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(out, data);
  for (double x : samples) {
    // Clamping before scaling keeps the value within -32767..32767, so the cast to 16 bits cannot
    // wrap.
    const long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767.0);
    put16(out, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
  }
  return out;
}

std::vector<Effect> renderEffects() {
  const std::pair<const char*, Buffer (*)()> all[] = {
      {"open.wav", doorOpen},    {"get.wav", pickUp},    {"taisen.wav", blow}, {"zeno.wav", bossSting},
      {"3f.wav", apparition}, {"20f.wav", vampire}, {"kai.wav", stairs}, {"kai2.wav", softStep}};
  std::vector<Effect> effects;
  for (const auto& [name, make] : all) effects.push_back({name, wavFile(make(), kSampleRate)});
  return effects;
}

}  // namespace soundgen
