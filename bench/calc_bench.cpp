// The library beside the C library's own conversions, on what a person types.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "calc/calc.h"

namespace {

constexpr const char* kEntries[] = {"10", "5", "2.5", "0.35", "120", "1.25", "48", "0.8"};
constexpr int kEntryCount = sizeof kEntries / sizeof kEntries[0];

void BM_TextToReal(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(calc::TextToReal(kEntries[i]));
    i = (i + 1) % kEntryCount;
  }
}
BENCHMARK(BM_TextToReal);

void BM_strtold(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtold(kEntries[i], nullptr));
    i = (i + 1) % kEntryCount;
  }
}
BENCHMARK(BM_strtold);

// Typical results: microhenries with a few digits before the point.
calc::Real48 Result(int i) {
  static const calc::Real48 n = calc::TextToReal("10");
  return calc::CalculateInductance(n, calc::TextToReal(kEntries[i]), calc::TextToReal(kEntries[(i + 3) % kEntryCount]));
}

void BM_RealToText(benchmark::State& state) {
  calc::Real48 values[kEntryCount];
  for (int i = 0; i < kEntryCount; ++i) values[i] = Result(i);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(calc::RealToText(values[i], 4, 4));
    i = (i + 1) % kEntryCount;
  }
}
BENCHMARK(BM_RealToText);

void BM_snprintf(benchmark::State& state) {
  long double values[kEntryCount];
  for (int i = 0; i < kEntryCount; ++i) values[i] = calc::Widen(Result(i));
  int i = 0;
  char text[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.4Lf", values[i]));
    benchmark::ClobberMemory();
    i = (i + 1) % kEntryCount;
  }
}
BENCHMARK(BM_snprintf);

void BM_CalculateInductance(benchmark::State& state) {
  calc::Real48 inputs[kEntryCount];
  for (int i = 0; i < kEntryCount; ++i) inputs[i] = calc::TextToReal(kEntries[i]);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        calc::CalculateInductance(inputs[i], inputs[(i + 1) % kEntryCount], inputs[(i + 2) % kEntryCount]));
    i = (i + 1) % kEntryCount;
  }
}
BENCHMARK(BM_CalculateInductance);

// One click without a window: three scans, the formula and the text.
void BM_WholeClick(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    const calc::Real48 L =
        calc::CalculateInductance(calc::TextToReal(kEntries[i]), calc::TextToReal(kEntries[(i + 1) % kEntryCount]),
                                  calc::TextToReal(kEntries[(i + 2) % kEntryCount]));
    benchmark::DoNotOptimize(calc::RealToText(L, 4, 4));
    i = (i + 1) % kEntryCount;
  }
}
BENCHMARK(BM_WholeClick);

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
