# make run: build and start Zavit.  make test: build and run every test.
# Both install the Debian packages they need first, when any is missing.

PRESET ?= dev
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20
BUILD := build/$(PRESET)
MAKEFLAGS += --no-print-directory

.PHONY: all deps build check test run bench fuzz clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The test suite of one preset.
check: build
	@ctest --preset $(PRESET) -j $(JOBS)

# Everything: the suite, the suite again under ASan and UBSan, a short run of
# every fuzz target, and the library's suite cross-built for aarch64 and run
# under qemu-user.
test: deps
	@$(MAKE) check PRESET=dev
	@$(MAKE) check PRESET=asan-ubsan
	@scripts/fuzz.sh $(FUZZ_SECONDS)
	@scripts/test-aarch64.sh $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/ui/zavit

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@build/release/bench/calc_bench
	@bench/startup.sh build/release

fuzz: deps
	@scripts/fuzz.sh 180

clean:
	rm -rf build
