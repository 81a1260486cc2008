# make run: build and start Zavit.  make test: build and run every test.
# Both install the Debian packages they need first, when any is missing.

PRESET ?= dev
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
BUILD := build/$(PRESET)

.PHONY: all deps build test run bench clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/ui/zavit

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@build/release/bench/calc_bench
	@bench/startup.sh build/release

clean:
	rm -rf build
