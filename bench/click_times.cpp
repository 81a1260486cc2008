// SPDX-License-Identifier: MIT
// The whole click on this machine, for the web page's benchmark to set
// beside the same click in a browser (bench/web_bench.mjs): the texts of N,
// D and B from standard input, one click a line ("N<tab>D<tab>B"), each
// through ui::Calculate as the desktop programs call it. Prints the
// fastest of `rounds` passes over all the lines, in nanoseconds a click.
//   click_times 20 < clicks.tsv  -> "native click: 181.2 ns (20000 clicks, fastest of 20 rounds)"
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "shared/Click.h"

namespace {

struct Click {
  std::u16string n, d, b;
};

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::vector<Click> clicks;
  for (std::string line; std::getline(std::cin, line);) {
    const std::size_t first = line.find('\t');
    const std::size_t second = line.find('\t', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    clicks.push_back({Widen(line.substr(0, first)), Widen(line.substr(first + 1, second - first - 1)),
                      Widen(line.substr(second + 1))});
  }
  if (clicks.empty()) {
    std::fprintf(stderr, "click_times: no line of N, D and B on standard input\n");
    return 2;
  }
  double fastest = 1e300;
  std::size_t length = 0;  // of every text, so that no click is left out
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (const Click& click : clicks) length += ui::Calculate(click.n, click.d, click.b).size();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    fastest = std::min(fastest, took.count() / static_cast<double>(clicks.size()));
  }
  std::printf("native click: %.1f ns (%zu clicks, fastest of %d rounds; %zu characters)\n", fastest, clicks.size(),
              rounds, length);
}
