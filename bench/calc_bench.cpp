// SPDX-License-Identifier: MIT
// The library's routines beside the same steps run on the x87 unit (see
// x87_click.h) and beside the C library's own conversions, on what a person
// types. Before timing, the program checks that the unit and the library give
// the same results on these texts and a few more.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "x87_click.h"

namespace {

constexpr const char* kEntries[] = {"10", "5", "2.5", "0.35", "120", "1.25", "48", "0.8"};
constexpr int kEntryCount = sizeof kEntries / sizeof kEntries[0];

// The routines under test.
struct Implementation {
  calc::Real48 (*text_to_real)(std::string_view);
  calc::Real48 (*calculate)(calc::Real48, calc::Real48, calc::Real48);
  std::string (*real_to_text)(calc::Real48, int, int);
};

// The routines on the unit give the caller back exactly the flags it had. A
// caller that has done any inexact x87 arithmetic already has the inexact
// flag raised, so nothing changes: the common case, and the first x87 row. A
// caller whose flags are all clear (one that computes only in SSE) has the
// inexact flag cleared again after each call, and fnclex is dear: the second.
enum class CallerFlags { kInexactRaised, kClear };

struct InSoftware {
  static constexpr Implementation kRoutines = {calc::TextToReal, calc::CalculateInductance, calc::RealToText};
  static constexpr CallerFlags kCaller = CallerFlags::kClear;
};

#if ZAVIT_X87_UNIT
constexpr Implementation kOnX87 = {calc::x87::TextToReal, calc::x87::CalculateInductance, calc::x87::RealToText};
struct OnX87 {
  static constexpr Implementation kRoutines = kOnX87;
  static constexpr CallerFlags kCaller = CallerFlags::kInexactRaised;
};
struct OnX87CallerFlagsClear {
  static constexpr Implementation kRoutines = kOnX87;
  static constexpr CallerFlags kCaller = CallerFlags::kClear;
};
#endif

// Sets up the caller's x87 flags as I wants them.
template <class I>
void SetCallerFlags() {
#if ZAVIT_X87_UNIT
  asm volatile("fnclex");
  if (I::kCaller == CallerFlags::kInexactRaised) {
    volatile long double third = 1.0L;
    third = third / 3.0L;
  }
#endif
}

template <class I>
void BM_TextToReal(benchmark::State& state) {
  int i = 0;
  SetCallerFlags<I>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(I::kRoutines.text_to_real(kEntries[i]));
    i = (i + 1) % kEntryCount;
  }
}

// Typical results: microhenries with a few digits before the point.
template <class I>
calc::Real48 Result(int i) {
  const calc::Real48 n = I::kRoutines.text_to_real("10");
  return I::kRoutines.calculate(n, I::kRoutines.text_to_real(kEntries[i]),
                                I::kRoutines.text_to_real(kEntries[(i + 3) % kEntryCount]));
}

template <class I>
void BM_RealToText(benchmark::State& state) {
  calc::Real48 values[kEntryCount];
  for (int i = 0; i < kEntryCount; ++i) values[i] = Result<I>(i);
  int i = 0;
  SetCallerFlags<I>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(I::kRoutines.real_to_text(values[i], 4, 4));
    i = (i + 1) % kEntryCount;
  }
}

template <class I>
void BM_CalculateInductance(benchmark::State& state) {
  calc::Real48 inputs[kEntryCount];
  for (int i = 0; i < kEntryCount; ++i) inputs[i] = I::kRoutines.text_to_real(kEntries[i]);
  int i = 0;
  SetCallerFlags<I>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        I::kRoutines.calculate(inputs[i], inputs[(i + 1) % kEntryCount], inputs[(i + 2) % kEntryCount]));
    i = (i + 1) % kEntryCount;
  }
}

// One click without a window: three scans, the formula and the text.
template <class I>
void BM_WholeClick(benchmark::State& state) {
  int i = 0;
  SetCallerFlags<I>();
  for (auto _ : state) {
    const calc::Real48 L = I::kRoutines.calculate(I::kRoutines.text_to_real(kEntries[i]),
                                                  I::kRoutines.text_to_real(kEntries[(i + 1) % kEntryCount]),
                                                  I::kRoutines.text_to_real(kEntries[(i + 2) % kEntryCount]));
    benchmark::DoNotOptimize(I::kRoutines.real_to_text(L, 4, 4));
    i = (i + 1) % kEntryCount;
  }
}

#if ZAVIT_X87_UNIT
#define ZAVIT_BENCHMARK_BOTH(name)                 \
  BENCHMARK_TEMPLATE(name, OnX87);                 \
  BENCHMARK_TEMPLATE(name, OnX87CallerFlagsClear); \
  BENCHMARK_TEMPLATE(name, InSoftware)
#else
#define ZAVIT_BENCHMARK_BOTH(name) BENCHMARK_TEMPLATE(name, InSoftware)
#endif

ZAVIT_BENCHMARK_BOTH(BM_TextToReal);
ZAVIT_BENCHMARK_BOTH(BM_CalculateInductance);
ZAVIT_BENCHMARK_BOTH(BM_RealToText);
ZAVIT_BENCHMARK_BOTH(BM_WholeClick);

void BM_strtold(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtold(kEntries[i], nullptr));
    i = (i + 1) % kEntryCount;
  }
}
BENCHMARK(BM_strtold);

void BM_snprintf(benchmark::State& state) {
  long double values[kEntryCount];
  for (int i = 0; i < kEntryCount; ++i) values[i] = std::strtold(kEntries[i], nullptr) * 1.37L;
  int i = 0;
  char text[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.4Lf", values[i]));
    benchmark::ClobberMemory();
    i = (i + 1) % kEntryCount;
  }
}
BENCHMARK(BM_snprintf);

// The same click done with the C library's conversions and plain long double.
void BM_WholeClickWithCLibrary(benchmark::State& state) {
  int i = 0;
  char text[64];
  for (auto _ : state) {
    const long double n = std::strtold(kEntries[i], nullptr);
    const long double d = std::strtold(kEntries[(i + 1) % kEntryCount], nullptr);
    const long double b = std::strtold(kEntries[(i + 2) % kEntryCount], nullptr);
    const long double L = 0.0126L * n * n * (0.785L * d * d) / (b * __builtin_sqrtl(d * d / (b * b) + 1));
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.4Lf", L));
    benchmark::ClobberMemory();
    i = (i + 1) % kEntryCount;
  }
}
BENCHMARK(BM_WholeClickWithCLibrary);

#if ZAVIT_X87_UNIT
template <class Call>
std::string Outcome(Call&& call) {
  try {
    return call();
  } catch (const calc::EMathError& failure) {
    return failure.what();
  }
}

std::string Bytes(calc::Real48 value) { return std::string(value.bytes.begin(), value.bytes.end()); }

// The number of texts and clicks on which the unit and the library differ.
int Differences() {
  static constexpr const char* kMore[] = {"0",     "-5",      "1e2",    "1.7e38", "1.8e38", "1E$A",
                                          "1e-39", "0.99995", "100000", "1e18",   "1e19",   ""};
  std::vector<std::string> texts(std::begin(kEntries), std::end(kEntries));
  texts.insert(texts.end(), std::begin(kMore), std::end(kMore));
  int differences = 0;
  for (const std::string& n : texts) {
    for (const std::string& d : texts) {
      for (const std::string& b : texts) {
        const auto click = [&](const Implementation& r) {
          return Outcome([&] {
            return Bytes(r.text_to_real(n)) +
                   r.real_to_text(r.calculate(r.text_to_real(n), r.text_to_real(d), r.text_to_real(b)), 4, 4);
          });
        };
        if (click(kOnX87) != click(InSoftware::kRoutines)) {
          std::fprintf(stderr, "the unit and the library differ on N \"%s\", D \"%s\", B \"%s\"\n", n.c_str(),
                       d.c_str(), b.c_str());
          ++differences;
        }
      }
    }
  }
  return differences;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#if ZAVIT_X87_UNIT
  if (Differences() != 0) return 1;
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
