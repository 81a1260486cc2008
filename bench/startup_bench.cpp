// SPDX-License-Identifier: MIT
// Start-up of two window programs, side by side: the time from starting the
// process to its first window being mapped, and its resident memory then.
// Runs on the X display in DISPLAY, which should have no window manager.
// Usage: startup_bench program baseline [runs [goal]]
//   goal: the ratio of the two times that the program should stay within,
//   printed beside the figures.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
  double milliseconds;
  long resident_kib;
};

long ResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// Starts `program`, waits for a window of the display to be mapped.
bool Measure(xcb_connection_t* x, const char* program, Sample& sample) {
  while (xcb_generic_event_t* stale = xcb_poll_for_event(x)) std::free(stale);
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid;
  const Clock::time_point start = Clock::now();
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  bool mapped = false;
  pollfd fd = {xcb_get_file_descriptor(x), POLLIN, 0};
  while (!mapped && Clock::now() - start < std::chrono::seconds(10)) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      mapped = mapped || (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
      std::free(event);
    }
    if (!mapped) poll(&fd, 1, 100);
  }
  sample = {std::chrono::duration<double, std::milli>(Clock::now() - start).count(), ResidentKib(pid)};
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return mapped;
}

template <class T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s program baseline [runs [goal]]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
  const std::string goal = argc > 4 ? std::string("; goal: at most ") + argv[4] : std::string();
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  std::vector<double> times[2];
  std::vector<long> memory[2];
  for (int run = 0; run < runs; ++run) {
    for (int p = 0; p < 2; ++p) {  // interleaved, so that both see the same machine
      Sample sample;
      if (!Measure(x, argv[1 + p], sample)) {
        std::fprintf(stderr, "%s: no window was mapped\n", argv[1 + p]);
        return 1;
      }
      times[p].push_back(sample.milliseconds);
      memory[p].push_back(sample.resident_kib);
    }
  }
  const double time[2] = {Median(times[0]), Median(times[1])};
  const long rss[2] = {Median(memory[0]), Median(memory[1])};
  std::printf("%-14s %12s %14s\n", "", "to mapped", "resident");
  std::printf("%-14s %9.1f ms %10ld KiB\n", "zavit", time[0], rss[0]);
  std::printf("%-14s %9.1f ms %10ld KiB\n", "bare window", time[1], rss[1]);
  std::printf("%-14s %12.2f %14.2f   (medians of %d runs%s)\n", "ratio", time[0] / time[1],
              double(rss[0]) / double(rss[1]), runs, goal.c_str());
  xcb_disconnect(x);
  return 0;
}
