// SPDX-License-Identifier: MIT
// The library's routines beside the C library's own conversions, on what a
// person types.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/calc.h"

namespace {

constexpr const char* kEntries[] = {"10", "5", "2.5", "0.35", "120", "1.25", "48", "0.8"};
constexpr int kEntryCount = sizeof kEntries / sizeof kEntries[0];

// The routines under test.
struct Implementation {
  calc::Real48 (*text_to_real)(std::string_view);
  calc::Real48 (*calculate)(calc::Real48, calc::Real48, calc::Real48);
  std::string (*real_to_text)(calc::Real48, int, int);
};

struct InSoftware {
  static constexpr Implementation kRoutines = {calc::TextToReal, calc::CalculateInductance, calc::RealToText};
};

template <class I>
void BM_TextToReal(benchmark::State& state) {
  int i = 0;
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
  for (auto _ : state) {
    const calc::Real48 L = I::kRoutines.calculate(I::kRoutines.text_to_real(kEntries[i]),
                                                  I::kRoutines.text_to_real(kEntries[(i + 1) % kEntryCount]),
                                                  I::kRoutines.text_to_real(kEntries[(i + 2) % kEntryCount]));
    benchmark::DoNotOptimize(I::kRoutines.real_to_text(L, 4, 4));
    i = (i + 1) % kEntryCount;
  }
}

#define ZAVIT_BENCHMARK_BOTH(name) BENCHMARK_TEMPLATE(name, InSoftware)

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

}  // namespace

BENCHMARK_MAIN();
