// SPDX-License-Identifier: MIT
// A driver for the fuzz targets where libFuzzer is not there (a cross build
// with g++, say): it runs LLVMFuzzerTestOneInput on every seed, then on
// seeded pseudo-random mutations of them, and ends with a non-zero status on
// the first fault (the target aborts), after writing the input that caused it.
//
//   click_fuzz -runs=20000 -seed=1 fuzz/corpus/click_fuzz
//     -> "click_fuzz: 15 seeds and 20000 mutations, no failure"
//
// The mutations are those that move a number's text to its neighbours and
// past the edges of the form: a byte replaced by a random one or by one of
// the characters of a number, a digit stepped up or down, digits, a point, an
// exponent or a backslash inserted, a range erased or doubled, a part of
// another input spliced in; one mutation in eight is mutated further later.
// The same seed gives the same inputs on every processor.
#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// The input that runs now, for the report of a fault.
const Bytes* g_current = nullptr;
std::string g_origin;

// Writes the input that caused the fault as a C string, then lets the
// signal end the process as it would have.
void ReportFault(int signal) {
  if (g_current) {
    std::fprintf(stderr, "replay: fault on %s, %zu bytes: \"", g_origin.c_str(), g_current->size());
    for (const std::uint8_t byte : *g_current) {
      if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\')
        std::fputc(byte, stderr);
      else
        std::fprintf(stderr, "\\x%02X", byte);
    }
    std::fprintf(stderr, "\"\n");
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void Run(const Bytes& input, std::string origin) {
  g_current = &input;
  g_origin = std::move(origin);
  // An empty vector may have no storage; the target still gets a valid pointer.
  static const std::uint8_t kNothing = 0;
  LLVMFuzzerTestOneInput(input.empty() ? &kNothing : input.data(), input.size());
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every file named, and every file in a folder named, in name order; their
// names go to `names`. Returns nothing if a path is neither, so that a test
// with a misspelt corpus fails instead of running on no seeds.
std::optional<std::vector<Bytes>> ReadSeeds(const std::vector<std::string>& paths, std::vector<std::string>& names) {
  std::vector<std::filesystem::path> files;
  for (const std::string& path : paths) {
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (std::filesystem::is_regular_file(path)) {
      files.emplace_back(path);
    } else {
      std::fprintf(stderr, "replay: no seed file or folder %s\n", path.c_str());
      return std::nullopt;
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<Bytes> seeds;
  for (const auto& file : files) seeds.push_back(ReadFile(file));
  names.clear();
  for (const auto& file : files) names.push_back(file.string());
  return seeds;
}

class Mutator {
 public:
  Mutator(std::uint64_t seed, const std::vector<Bytes>& seeds, std::size_t max_length)
      : random_(seed), pool_(seeds), max_length_(max_length) {}

  // A mutation of a seed or of an earlier mutation: one in eight joins the
  // pool that the next ones start from, so that mutations add up.
  Bytes Next() {
    Bytes input = pool_.empty() ? Bytes{} : pool_[Below(pool_.size())];
    for (int count = 1 + static_cast<int>(Below(4)); count > 0; --count) Mutate(input);
    if (input.size() > max_length_) input.resize(max_length_);
    if (Below(8) == 0) {
      if (pool_.size() < kPoolSize)
        pool_.push_back(input);
      else
        pool_[Below(pool_.size())] = input;
    }
    return input;
  }

 private:
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random_() % n); }
  std::uint8_t Pick(std::string_view choices) { return static_cast<std::uint8_t>(choices[Below(choices.size())]); }

  void Insert(Bytes& input, std::string_view text) {
    const auto at = input.begin() + static_cast<std::ptrdiff_t>(Below(input.size() + 1));
    input.insert(at, text.begin(), text.end());
  }

  void Mutate(Bytes& input) {
    static constexpr std::string_view kNumberCharacters = "0123456789.+-eE$ ";
    static constexpr std::string_view kTokens[] = {
        "e",     "E$",    "e-",    "e+",     "-",     ".",    "\\",    " ",          "0",          "9",
        "e38",   "e-39",  "e4932", "e-4951", "e4998", "e$FF", "$FFFF", "FFFFFFFF",   "2147483647", "99999",
        "00000", "1.7e3", "5",     "0.5",    "\\\\",  "1e18", "1e19",  "2147483648", "\x7F",       "\x80"};
    const std::size_t size = input.size();
    switch (Below(10)) {
      case 0:  // a random byte
        if (size) input[Below(size)] = static_cast<std::uint8_t>(random_());
        break;
      case 1:  // a character of a number
        if (size) input[Below(size)] = Pick(kNumberCharacters);
        break;
      case 2: {  // a digit stepped up or down, to a neighbour of the number
        for (int tries = 0; tries < 8 && size; ++tries) {
          std::uint8_t& byte = input[Below(size)];
          if (byte < '0' || byte > '9') continue;
          byte = static_cast<std::uint8_t>(random_() & 1 ? (byte == '9' ? '0' : byte + 1)
                                                         : (byte == '0' ? '9' : byte - 1));
          break;
        }
        break;
      }
      case 3: {  // digits
        std::string digits;
        for (std::size_t i = 1 + Below(20); i > 0; --i) digits += static_cast<char>(Pick("0123456789"));
        Insert(input, digits);
        break;
      }
      case 4:
        Insert(input, kTokens[Below(std::size(kTokens))]);
        break;
      case 5:  // a range erased
        if (size) {
          const std::size_t from = Below(size), length = 1 + Below(std::min<std::size_t>(size - from, 8));
          input.erase(input.begin() + static_cast<std::ptrdiff_t>(from),
                      input.begin() + static_cast<std::ptrdiff_t>(from + length));
        }
        break;
      case 6:  // a range doubled
        if (size) {
          const std::size_t from = Below(size), length = 1 + Below(std::min<std::size_t>(size - from, 16));
          const Bytes part(input.begin() + static_cast<std::ptrdiff_t>(from),
                           input.begin() + static_cast<std::ptrdiff_t>(from + length));
          input.insert(input.begin() + static_cast<std::ptrdiff_t>(from), part.begin(), part.end());
        }
        break;
      case 7:  // a part of another seed
        if (!pool_.empty()) {
          const Bytes& other = pool_[Below(pool_.size())];
          if (other.empty()) break;
          const std::size_t from = Below(other.size()), length = 1 + Below(other.size() - from);
          const auto at = input.begin() + static_cast<std::ptrdiff_t>(Below(size + 1));
          input.insert(at, other.begin() + static_cast<std::ptrdiff_t>(from),
                       other.begin() + static_cast<std::ptrdiff_t>(from + length));
        }
        break;
      case 8:  // a bit flipped
        if (size) input[Below(size)] ^= static_cast<std::uint8_t>(1u << Below(8));
        break;
      default:  // random bytes at the end, where the targets take their integers
        for (std::size_t i = 1 + Below(4); i > 0; --i) input.push_back(static_cast<std::uint8_t>(random_()));
        break;
    }
  }

  static constexpr std::size_t kPoolSize = 4096;

  std::mt19937_64 random_;
  std::vector<Bytes> pool_;
  std::size_t max_length_;
};

bool Option(std::string_view argument, std::string_view name, unsigned long long& value) {
  if (argument.substr(0, name.size()) != name) return false;
  value = std::strtoull(std::string(argument.substr(name.size())).c_str(), nullptr, 10);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long runs = 10000, seed = 1, max_length = 1024;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (Option(argument, "-runs=", runs) || Option(argument, "-seed=", seed) ||
        Option(argument, "-max_len=", max_length))
      continue;
    if (argument.substr(0, 1) == "-") {
      std::fprintf(stderr, "usage: %s [-runs=N] [-seed=S] [-max_len=L] seed-file-or-folder...\n", argv[0]);
      return 2;
    }
    paths.emplace_back(argument);
  }
  for (const int signal : {SIGABRT, SIGSEGV, SIGFPE, SIGILL}) std::signal(signal, ReportFault);
#ifdef SIGBUS  // not on Windows
  std::signal(SIGBUS, ReportFault);
#endif

  std::vector<std::string> names;
  const std::optional<std::vector<Bytes>> read = ReadSeeds(paths, names);
  if (!read) return 2;
  const std::vector<Bytes>& seeds = *read;
  for (std::size_t i = 0; i < seeds.size(); ++i) Run(seeds[i], "the seed " + names[i]);
  Mutator mutator(seed, seeds, static_cast<std::size_t>(max_length));
  for (unsigned long long i = 0; i < runs; ++i) {
    const Bytes input = mutator.Next();
    Run(input, "mutation " + std::to_string(i + 1) + " of seed " + std::to_string(seed));
  }
  const std::string_view program = argv[0];
  const std::string_view name = program.substr(program.find_last_of("/\\") + 1);  // also under Windows
  std::printf("%.*s: %zu seeds and %llu mutations, no failure\n", static_cast<int>(name.size()), name.data(),
              seeds.size(), runs);
  return 0;
}
