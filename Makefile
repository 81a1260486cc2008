# SPDX-License-Identifier: MIT
# make run: build and start Zavit.  make test: build and run every test.
# Both install the Debian packages they need first, when any is missing.

PRESET ?= dev
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20
# More for ctest, e.g. CTEST_ARGS="-L unit" for the tests that need no
# display, compositor or session bus.
CTEST_ARGS ?=
# make package ARCH=arm64 cross-builds the package for arm64. Only the
# command line chooses: an ARCH in the environment belongs to other tools.
ifneq ($(origin ARCH),command line)
ARCH :=
endif
NATIVE_ARCH := $(shell dpkg --print-architecture 2>/dev/null)
BUILD := build/$(PRESET)
MAKEFLAGS += --no-print-directory

.PHONY: all deps build check test package run bench fuzz clean-room clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The test suite of one preset.
check: build
	@ctest --preset $(PRESET) -j $(JOBS) $(CTEST_ARGS)

# Everything: the suite, the unit tests again built as released (-O2), the
# suite again under ASan and UBSan, the Debian package and its checks, a short
# run of every fuzz target, the library's suite cross-built for aarch64
# (little-endian) and s390x (big-endian) and run under qemu-user, and the
# arm64 package, installed in a root of its own, its window checked under
# qemu-user. Each step that fails stops make test with a failure.
test: deps
	@$(MAKE) check PRESET=dev
	@$(MAKE) check PRESET=release CTEST_ARGS="-L unit"
	@$(MAKE) check PRESET=asan-ubsan
	@$(MAKE) package ARCH=
	@tests/package/check_package.sh build/package
	@scripts/fuzz.sh $(FUZZ_SECONDS)
	@scripts/test-cross.sh aarch64 $(JOBS)
	@scripts/test-cross.sh s390x $(JOBS)
	@$(MAKE) package ARCH=arm64
	@scripts/arm64.sh test

# The Debian package, build/package/zavit_<version>_<arch>.deb; with
# ARCH=arm64, build/package-arm64/zavit_<version>_arm64.deb, cross-built in a
# root of its own (as root or with sudo).
ifeq ($(filter-out $(NATIVE_ARCH),$(ARCH)),)
package: deps
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j $(JOBS)
	@rm -f build/package/zavit_*.deb
	@cd build/package && cpack -G DEB >/dev/null 2>&1
else ifeq ($(ARCH),arm64)
package: deps
	@scripts/install-deps.sh mmdebstrap
	@scripts/arm64.sh package $(JOBS)
else
package:
	$(error ARCH=$(ARCH): the package is built for this machine, or with ARCH=arm64)
endif

run: build
	@scripts/run.sh $(BUILD)/ui/zavit

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@build/release/bench/calc_bench
	@bench/startup.sh build/release

fuzz: deps
	@scripts/fuzz.sh 180

# make test on a minimal Debian root with nothing but make, from the
# committed HEAD (as root), then the package installed there. SUITE names
# the release: bookworm (Debian 12, the default) or trixie (Debian 13).
SUITE ?= bookworm
clean-room:
	@scripts/install-deps.sh mmdebstrap git
	@scripts/clean-room.sh $(SUITE)

clean:
	rm -rf build
