// SPDX-License-Identifier: MIT
// The library's routines beside the same steps run on the x87 unit (see
// x87_click.h) and beside the C library's own conversions. Each step is
// timed on 20,000 different coils, typed as people type them (N from 1 to
// 2000 turns, mostly whole; D and B from 0.1 to 50 cm with one to three
// decimals), so that the branch predictor cannot learn the inputs; and again
// on eight entries taken in turn, which it does learn. Before timing, the
// program checks that the unit and the library give the same results on
// these texts and a few more; after timing, it prints the ratios that matter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/soft_extended.h"
#include "click.h"
#include "x87_click.h"

namespace {

// ---------------------------------------------------------------------------
// The inputs.

constexpr const char* kEntries[] = {"10", "5", "2.5", "0.35", "120", "1.25", "48", "0.8"};
constexpr int kEntryCount = sizeof kEntries / sizeof kEntries[0];

constexpr int kCoils = 20000;

struct Coil {
  std::string n, d, b;
};

// A length from 0.1 to 50 cm, with one to three decimals.
std::string Length(std::mt19937_64& random) {
  const int decimals = 1 + static_cast<int>(random() % 3);
  int scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const auto units = static_cast<int>(scale / 10 + random() % static_cast<std::uint64_t>(50 * scale - scale / 10 + 1));
  char text[16];
  std::snprintf(text, sizeof text, "%d.%0*d", units / scale, decimals, units % scale);
  return text;
}

// Turns from 1 to 2000, whole nine times in ten, else with one decimal.
std::string Turns(std::mt19937_64& random) {
  const auto turns = static_cast<int>(1 + random() % 2000);
  char text[16];
  if (random() % 10 != 0) {
    std::snprintf(text, sizeof text, "%d", turns);
  } else {
    std::snprintf(text, sizeof text, "%d.%d", turns - 1, static_cast<int>(random() % 10));
  }
  return text;
}

const std::vector<Coil>& Coils() {
  static const std::vector<Coil> coils = [] {
    std::mt19937_64 random(20000);
    std::vector<Coil> result;
    for (int i = 0; i < kCoils; ++i) {
      Coil coil;
      coil.n = Turns(random);
      coil.d = Length(random);
      coil.b = Length(random);
      result.push_back(coil);
    }
    return result;
  }();
  return coils;
}

// Every text of the coils, N, D and B in turn.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> result;
    for (const Coil& coil : Coils()) {
      result.push_back(coil.n);
      result.push_back(coil.d);
      result.push_back(coil.b);
    }
    return result;
  }();
  return texts;
}

// The next index of a walk over n inputs.
inline std::size_t Next(std::size_t i, std::size_t n) { return i + 1 == n ? 0 : i + 1; }

// ---------------------------------------------------------------------------
// The routines under test.

// The routines on the unit give the caller back exactly the flags it had. A
// caller that has done any inexact x87 arithmetic already has the inexact
// flag raised, so nothing changes: the common case, which the x87 rows set up.
struct InSoftware {
  static constexpr reference::ClickRoutines kRoutines = reference::kLibrary;
  static constexpr bool kOnTheUnit = false;
};

#if ZAVIT_X87_UNIT
struct OnX87 {
  static constexpr reference::ClickRoutines kRoutines = reference::kX87Click;
  static constexpr bool kOnTheUnit = true;
};
#endif

template <class I>
void SetCallerFlags() {
#if ZAVIT_X87_UNIT
  if (I::kOnTheUnit) {
    volatile long double third = 1.0L;
    third = third / 3.0L;
  }
#endif
}

// The three reals of each coil, and its L, as the routines give them.
struct Scanned {
  calc::Real48 n, d, b, L;
};

template <class I>
const std::vector<Scanned>& ScannedCoils() {
  static const std::vector<Scanned> scanned = [] {
    std::vector<Scanned> result;
    for (const Coil& coil : Coils()) {
      Scanned s{
          I::kRoutines.text_to_real(coil.n), I::kRoutines.text_to_real(coil.d), I::kRoutines.text_to_real(coil.b), {}};
      s.L = I::kRoutines.calculate_inductance(s.n, s.d, s.b);
      result.push_back(s);
    }
    return result;
  }();
  return scanned;
}

// ---------------------------------------------------------------------------
// On varied input.

template <class I>
void BM_TextToReal(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  std::size_t i = 0;
  SetCallerFlags<I>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(I::kRoutines.text_to_real(texts[i]));
    i = Next(i, texts.size());
  }
}

template <class I>
void BM_CalculateInductance(benchmark::State& state) {
  const std::vector<Scanned>& coils = ScannedCoils<I>();
  std::size_t i = 0;
  SetCallerFlags<I>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(I::kRoutines.calculate_inductance(coils[i].n, coils[i].d, coils[i].b));
    i = Next(i, coils.size());
  }
}

template <class I>
void BM_RealToText(benchmark::State& state) {
  const std::vector<Scanned>& coils = ScannedCoils<I>();
  std::size_t i = 0;
  SetCallerFlags<I>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(I::kRoutines.real_to_text(coils[i].L, 4, 4));
    i = Next(i, coils.size());
  }
}

// One click without a window: three scans, the formula and the text.
template <class I>
void BM_WholeClick(benchmark::State& state) {
  const std::vector<Coil>& coils = Coils();
  std::size_t i = 0;
  SetCallerFlags<I>();
  for (auto _ : state) {
    const Coil& coil = coils[i];
    const calc::Real48 L = I::kRoutines.calculate_inductance(
        I::kRoutines.text_to_real(coil.n), I::kRoutines.text_to_real(coil.d), I::kRoutines.text_to_real(coil.b));
    benchmark::DoNotOptimize(I::kRoutines.real_to_text(L, 4, 4));
    i = Next(i, coils.size());
  }
}

// The operations of the formula on its own operands, one call each: the
// square root of D^2 / B^2 + 1, the quotient (D * D) / (B * B), and a
// product of two such squares.
struct Operands {
  calc::Extended d_squared, b_squared, ratio_plus_one;
};

const std::vector<Operands>& FormulaOperands() {
  static const std::vector<Operands> operands = [] {
    std::vector<Operands> result;
    calc::soft::Flags flags;
    for (const Scanned& s : ScannedCoils<InSoftware>()) {
      const calc::Extended d = calc::Widen(s.d), b = calc::Widen(s.b);
      const calc::Extended dd = calc::soft::Multiply(d, d, flags), bb = calc::soft::Multiply(b, b, flags);
      result.push_back({dd, bb, calc::soft::Add(calc::soft::Divide(dd, bb, flags), calc::ExactInteger(1), flags)});
    }
    return result;
  }();
  return operands;
}

void BM_SoftSquareRoot(benchmark::State& state) {
  const std::vector<Operands>& operands = FormulaOperands();
  std::size_t i = 0;
  for (auto _ : state) {
    calc::soft::Flags flags;
    benchmark::DoNotOptimize(calc::soft::SquareRoot(operands[i].ratio_plus_one, flags));
    i = Next(i, operands.size());
  }
}

void BM_SoftDivide(benchmark::State& state) {
  const std::vector<Operands>& operands = FormulaOperands();
  std::size_t i = 0;
  for (auto _ : state) {
    calc::soft::Flags flags;
    benchmark::DoNotOptimize(calc::soft::Divide(operands[i].d_squared, operands[i].b_squared, flags));
    i = Next(i, operands.size());
  }
}

void BM_SoftMultiply(benchmark::State& state) {
  const std::vector<Operands>& operands = FormulaOperands();
  std::size_t i = 0;
  for (auto _ : state) {
    calc::soft::Flags flags;
    benchmark::DoNotOptimize(calc::soft::Multiply(operands[i].d_squared, operands[i].b_squared, flags));
    i = Next(i, operands.size());
  }
}

void BM_strtold(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtold(texts[i].c_str(), nullptr));
    i = Next(i, texts.size());
  }
}

// The same results as long double, written as the calculate command writes them.
void BM_snprintf(benchmark::State& state) {
  std::vector<long double> values;
  for (const Scanned& s : ScannedCoils<InSoftware>()) {
    const std::string text = calc::RealToText(s.L, 4, 4);
    values.push_back(std::strtold(text.c_str(), nullptr));
  }
  std::size_t i = 0;
  char text[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.4Lf", values[i]));
    benchmark::ClobberMemory();
    i = Next(i, values.size());
  }
}

// The same click done with the C library's conversions and plain long double.
void BM_WholeClickWithCLibrary(benchmark::State& state) {
  const std::vector<Coil>& coils = Coils();
  std::size_t i = 0;
  char text[64];
  for (auto _ : state) {
    const Coil& coil = coils[i];
    const long double n = std::strtold(coil.n.c_str(), nullptr);
    const long double d = std::strtold(coil.d.c_str(), nullptr);
    const long double b = std::strtold(coil.b.c_str(), nullptr);
    const long double L = 0.0126L * n * n * (0.785L * d * d) / (b * __builtin_sqrtl(d * d / (b * b) + 1));
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.4Lf", L));
    benchmark::ClobberMemory();
    i = Next(i, coils.size());
  }
}

// ---------------------------------------------------------------------------
// On eight entries taken in turn.

template <class I>
void BM_TextToRealEight(benchmark::State& state) {
  int i = 0;
  SetCallerFlags<I>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(I::kRoutines.text_to_real(kEntries[i]));
    i = (i + 1) % kEntryCount;
  }
}

template <class I>
void BM_CalculateInductanceEight(benchmark::State& state) {
  calc::Real48 inputs[kEntryCount];
  for (int i = 0; i < kEntryCount; ++i) inputs[i] = I::kRoutines.text_to_real(kEntries[i]);
  int i = 0;
  SetCallerFlags<I>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        I::kRoutines.calculate_inductance(inputs[i], inputs[(i + 1) % kEntryCount], inputs[(i + 2) % kEntryCount]));
    i = (i + 1) % kEntryCount;
  }
}

template <class I>
void BM_RealToTextEight(benchmark::State& state) {
  calc::Real48 values[kEntryCount];
  const calc::Real48 n = I::kRoutines.text_to_real("10");
  for (int i = 0; i < kEntryCount; ++i)
    values[i] = I::kRoutines.calculate_inductance(n, I::kRoutines.text_to_real(kEntries[i]),
                                                  I::kRoutines.text_to_real(kEntries[(i + 3) % kEntryCount]));
  int i = 0;
  SetCallerFlags<I>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(I::kRoutines.real_to_text(values[i], 4, 4));
    i = (i + 1) % kEntryCount;
  }
}

// Nine runs of each, of which the reports give the mean, median, spread and
// fastest. main() interleaves them in a random order, so that a spell of load
// on the machine falls on all rows alike and not on the one that runs through
// it.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }
#define ZAVIT_RUNS ->Repetitions(9)->ReportAggregatesOnly(true)->ComputeStatistics("fastest", Fastest)
#define ZAVIT_BENCHMARK(...) BENCHMARK(__VA_ARGS__) ZAVIT_RUNS
#define ZAVIT_BENCHMARK_TEMPLATE(name, I) BENCHMARK_TEMPLATE(name, I) ZAVIT_RUNS
#if ZAVIT_X87_UNIT
#define ZAVIT_BENCHMARK_BOTH(name)       \
  ZAVIT_BENCHMARK_TEMPLATE(name, OnX87); \
  ZAVIT_BENCHMARK_TEMPLATE(name, InSoftware)
#else
#define ZAVIT_BENCHMARK_BOTH(name) ZAVIT_BENCHMARK_TEMPLATE(name, InSoftware)
#endif

ZAVIT_BENCHMARK_BOTH(BM_TextToReal);
ZAVIT_BENCHMARK(BM_strtold);
ZAVIT_BENCHMARK_BOTH(BM_CalculateInductance);
ZAVIT_BENCHMARK(BM_SoftMultiply);
ZAVIT_BENCHMARK(BM_SoftDivide);
ZAVIT_BENCHMARK(BM_SoftSquareRoot);
ZAVIT_BENCHMARK_BOTH(BM_RealToText);
ZAVIT_BENCHMARK(BM_snprintf);
ZAVIT_BENCHMARK_BOTH(BM_WholeClick);
ZAVIT_BENCHMARK(BM_WholeClickWithCLibrary);
ZAVIT_BENCHMARK_BOTH(BM_TextToRealEight);
ZAVIT_BENCHMARK_BOTH(BM_CalculateInductanceEight);
ZAVIT_BENCHMARK_BOTH(BM_RealToTextEight);

// ---------------------------------------------------------------------------
// The check before and the ratios after.

#if ZAVIT_X87_UNIT
// The number of clicks on which the unit and the library differ: every coil
// of the varied input, and every triple of the entries and a few more.
int Differences() {
  static constexpr const char* kMore[] = {"0",     "-5",      "1e2",    "1.7e38", "1.8e38", "1E$A",
                                          "1e-39", "0.99995", "100000", "1e18",   "1e19",   ""};
  std::vector<std::string> texts(std::begin(kEntries), std::end(kEntries));
  texts.insert(texts.end(), std::begin(kMore), std::end(kMore));
  std::vector<Coil> clicks = Coils();
  for (const std::string& n : texts) {
    for (const std::string& d : texts) {
      for (const std::string& b : texts) clicks.push_back({n, d, b});
    }
  }
  int differences = 0;
  for (const Coil& c : clicks) {
    if (reference::Click(reference::kX87Click, c.n, c.d, c.b) != reference::Click(reference::kLibrary, c.n, c.d, c.b)) {
      std::fprintf(stderr, "the unit and the library differ on N \"%s\", D \"%s\", B \"%s\"\n", c.n.c_str(),
                   c.d.c_str(), c.b.c_str());
      ++differences;
    }
  }
  return differences;
}
#endif

// Reports as the console does, and keeps each benchmark's median and fastest
// time (a single run, as with --benchmark_repetitions=1, stands for both).
// The times are the processor time of the thread, which leaves out the spells
// when a shared machine gives the processor to someone else.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (run.aggregate_name == "median" || single) median_[run.run_name.function_name] = run.GetAdjustedCPUTime();
      if (run.aggregate_name == "fastest" || single) fastest_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
  }

  // Prints a / b of the medians and of the fastest runs, where both ran.
  void PrintRatio(const char* label, const std::string& a, const std::string& b) const {
    const double medians = Ratio(median_, a, b), fastest = Ratio(fastest_, a, b);
    if (medians > 0 && fastest > 0) std::printf("%-36s %7.2f %7.2f\n", label, medians, fastest);
  }

 private:
  static double Ratio(const std::map<std::string, double>& times, const std::string& a, const std::string& b) {
    const auto x = times.find(a), y = times.find(b);
    if (x == times.end() || y == times.end() || y->second == 0) return 0;
    return x->second / y->second;
  }

  std::map<std::string, double> median_;
  std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char** argv) {
#if ZAVIT_X87_UNIT
  if (Differences() != 0) return 1;
#endif
  // The runs interleaved unless the command line says otherwise: flags
  // given later win.
  std::vector<char*> arguments(argv, argv + argc + 1);  // with the null at the end
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  argc = static_cast<int>(arguments.size()) - 1;
  argv = arguments.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The fastest of the nine runs is the one that a spell of load touched
  // least; on a busy machine its ratio moves less than the medians' one.
  std::printf("\nOn varied input:%28s %7s\n", "medians", "fastest");
  reporter.PrintRatio("formula / x87 kernel:", "BM_CalculateInductance<InSoftware>", "BM_CalculateInductance<OnX87>");
  reporter.PrintRatio("whole click / x87 kernel:", "BM_WholeClick<InSoftware>", "BM_WholeClick<OnX87>");
  reporter.PrintRatio("strtold / scan (TextToReal):", "BM_strtold", "BM_TextToReal<InSoftware>");
  reporter.PrintRatio("snprintf(\"%.4Lf\") / RealToText:", "BM_snprintf", "BM_RealToText<InSoftware>");
  benchmark::Shutdown();
  return 0;
}
