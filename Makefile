# SPDX-License-Identifier: MIT
# make run: build and start Zavit.  make test: build and run every test.
# Each installs the Debian packages it needs first, when any is missing:
# make run only those that building and running the program need. So do
# make deps, make package and make release; make (make all, make build)
# installs nothing: it builds with what is there, as a distribution's build
# does.

PRESET ?= dev
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20
# The test preset, when it is not the build's.
TEST_PRESET ?=
# More for ctest, e.g. CTEST_ARGS="-L unit" for the tests that need no
# display, compositor or session bus.
CTEST_ARGS ?=
# make package ARCH=arm64 or ARCH=armhf cross-builds the package for that
# architecture (a Raspberry Pi's), ARCH=win64 the Windows program's zip and
# installer, ARCH=web the web page's zip. Only the command line chooses: an
# ARCH in the environment belongs to other tools.
ifneq ($(origin ARCH),command line)
ARCH :=
endif
NATIVE_ARCH := $(shell dpkg --print-architecture 2>/dev/null)
# The processors that the library's suite is cross-built for, where Debian
# has cross compilers for them; and the arm64 and armhf packages, cross-built,
# and the Windows program, under Wine, on amd64 alone. Elsewhere make test
# says what it leaves out.
ALL_CROSS := aarch64 armhf s390x
ifeq ($(NATIVE_ARCH),amd64)
TEST_DEPS := test cross web arm64 armhf windows
CROSS := $(ALL_CROSS)
else ifeq ($(NATIVE_ARCH),arm64)
TEST_DEPS := test cross web
CROSS := s390x
else
TEST_DEPS := test web
CROSS :=
endif
# Under qemu-user (an arm64 or armhf root on an amd64 machine, say) another
# process sees this make's program as the emulator. LeakSanitizer cannot stop
# a program's threads there, so the sanitizers run without leak checks; the
# window's tests wait longer at every step, and QtTest's watchdog, 300 s for
# a test function, waits as long as ctest's own limit for the longest suite.
# For 32-bit ARM, qemu-arm puts the program's stack just below 1 GiB, where
# AddressSanitizer keeps its shadow of the top gigabyte, which qemu-arm also
# hands out: the sanitizers' reports there are false and their runs hang, so
# the AddressSanitizer suite and the fuzz targets are left out.
EMULATOR := $(filter qemu-%,$(notdir $(shell readlink /proc/$$PPID/exe 2>/dev/null)))
ASAN_RUNS := $(if $(filter qemu-arm%,$(EMULATOR)),,yes)
ifneq ($(EMULATOR),)
ASAN_PRESET := asan-ubsan-no-leaks
export ZAVIT_TEST_PATIENCE := 4
export QTEST_FUNCTION_TIMEOUT := 900000
else
ASAN_PRESET := asan-ubsan
endif
MAKEFLAGS += --no-print-directory
# The fuzz targets run under the sanitizers with the options that the
# sanitizers' test preset gives the suite (CMakePresets.json).
sanitizer_options = $(foreach name,ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS,$(name)="$$(cmake -DPRESET=$(ASAN_PRESET) -DNAME=$(name) -P cmake/preset_environment.cmake)")

.PHONY: all deps build check test package release run web bench fuzz clean-room clean

all: build

# The Windows build (PRESET=win64) needs its cross compiler and Wine too,
# the web page's (PRESET=web) emscripten and the browsers.
deps:
	@scripts/install-deps.sh test $(if $(filter win64,$(PRESET)),windows) $(if $(filter web,$(PRESET)),web)

build:
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The test suite of one preset.
check: deps
	@$(MAKE) build
	@ctest --preset $(or $(TEST_PRESET),$(PRESET)) -j $(JOBS) $(CTEST_ARGS)

# Everything: the suite, the unit tests again built as released (-O2), the
# suite again under ASan and UBSan, the Debian package and its checks, a short
# run of every fuzz target, the library's suite cross-built for aarch64 and
# 32-bit ARM (armhf), both little-endian, and s390x (big-endian) and run
# under qemu-user, the web page (its library's suite under node, the page in
# Chromium, Firefox and WebKit, its zip), the Windows program cross-built
# with its suites, run under Wine with the window's tests, its zip and
# installer, installed, started and uninstalled under Wine, every package
# built again elsewhere and compared byte for byte, a release's hashes and
# manifests checked, and the arm64 and armhf packages, each installed in a
# root of its own, its window checked under qemu-user. Each step that fails stops make test with a
# failure. On another machine than amd64 the steps that need one are left
# out (on arm64: the cross-builds for aarch64 and armhf, the Windows steps
# and the packages made on amd64; on armhf all the cross-builds too), and
# make test says so.
test:
	@scripts/install-deps.sh $(TEST_DEPS)
	@$(MAKE) check PRESET=dev
	@$(MAKE) check PRESET=release CTEST_ARGS="-L unit"
ifeq ($(ASAN_RUNS),)
	@echo "make test: under $(EMULATOR): AddressSanitizer's shadow memory lies on the program's stack there,"
	@echo "make test: so the AddressSanitizer suite and the fuzz targets are left out: they need the processor"
	@echo "make test: itself."
else ifneq ($(EMULATOR),)
	@echo "make test: under $(EMULATOR): LeakSanitizer cannot run there, so the AddressSanitizer suite"
	@echo "make test: and the fuzz targets check no leaks; on the processor itself they do."
endif
ifneq ($(ASAN_RUNS),)
	@$(MAKE) check PRESET=asan-ubsan TEST_PRESET=$(ASAN_PRESET)
endif
	@$(MAKE) package ARCH=
	@tests/package/check_package.sh build/package
ifneq ($(ASAN_RUNS),)
	@$(sanitizer_options) scripts/fuzz.sh $(FUZZ_SECONDS)
endif
	@for processor in $(CROSS); do scripts/test-cross.sh $$processor $(JOBS) || exit 1; done
	@$(MAKE) check PRESET=web
	@$(MAKE) package ARCH=web
	@tests/web/check_package.sh build/package-web
ifeq ($(NATIVE_ARCH),amd64)
	@$(MAKE) check PRESET=win64
	@$(MAKE) package ARCH=win64
	@tests/win32/install_test.sh build/package-win64
	@JOBS=$(JOBS) tests/package/same_bytes.sh deb web windows
	@tests/package/release_test.sh
	@$(MAKE) package ARCH=arm64
	@scripts/cross-package.sh arm64 test
	@$(MAKE) package ARCH=armhf
	@scripts/cross-package.sh armhf test
else
	@JOBS=$(JOBS) tests/package/same_bytes.sh deb web
	@tests/package/release_test.sh
	@echo "make test: passed on $(NATIVE_ARCH). Left out, as they need an amd64 machine:"
	@echo "make test:   the library's suite cross-built for $(filter-out $(CROSS),$(ALL_CROSS)) (scripts/test-cross.sh);$(if $(filter arm64 armhf,$(NATIVE_ARCH)), for $(NATIVE_ARCH) the suite above ran natively;)"
	@echo "make test:   the Windows program, its suites and window under Wine, its zip and installer installed under"
	@echo "make test:   Wine (make check PRESET=win64, make package ARCH=win64, tests/win32/install_test.sh): Debian's"
	@echo "make test:   Wine runs Windows programs for x86-64 on amd64 alone;"
	@echo "make test:   the arm64 and armhf packages cross-built and checked in roots of their own (make package"
	@echo "make test:   ARCH=arm64 and ARCH=armhf, scripts/cross-package.sh); the package built and checked above is"
	@echo "make test:   this machine's own."
endif

# The Debian packages, made by dpkg-buildpackage from debian/: in
# build/package/ the source package and
# zavit_<version>-<revision>~deb<release>_<arch>.deb for this machine's
# processor and release, with the suites of ctest -L unit run at build
# time (DEB_BUILD_OPTIONS=nocheck leaves them out); with ARCH=arm64 or
# ARCH=armhf on amd64, build/package-<arch>/zavit_..._<arch>.deb,
# cross-built in a root of its own (as root or with sudo); with ARCH=win64,
# the Windows program as build/package-win64/zavit-<version>-windows-x64.zip
# and zavit-<version>-windows-x64-setup.exe; with ARCH=web, the web page as
# build/package-web/zavit-<version>-web.zip. dpkg-buildpackage's own words
# only on failure.
ifeq ($(filter-out $(NATIVE_ARCH),$(ARCH)),)
package:
	@scripts/install-deps.sh package
	@JOBS=$(JOBS) scripts/debian-package.sh build/package
else ifneq ($(filter arm64 armhf,$(ARCH)),)
package:
	@scripts/install-deps.sh $(ARCH)
	@scripts/cross-package.sh $(ARCH) package $(JOBS)
else ifeq ($(ARCH),web)
package:
	@scripts/install-deps.sh web-build
	@cmake --preset package-web >/dev/null
	@cmake --build --preset package-web -j $(JOBS) --target zavit_web_package
	@echo "package: $$(ls build/package-web/zavit-*-web.zip)"
else ifeq ($(ARCH),win64)
package:
	@scripts/install-deps.sh windows
	@cmake --preset package-win64 >/dev/null
	@cmake --build --preset package-win64 -j $(JOBS) --target zavit_windows_package
	@for file in build/package-win64/zavit-*-windows-x64*; do echo "package: $$file"; done
else
package:
	$(error ARCH=$(ARCH): the package is built for this machine, or with ARCH=arm64, ARCH=armhf, ARCH=win64 or ARCH=web)
endif

# The program alone, optimised, with nothing of the tests: what the run set
# of install-deps.sh builds.
run:
	@scripts/install-deps.sh run
	@cmake --preset program >/dev/null
	@cmake --build --preset program -j $(JOBS)
	@build/program/ui/zavit

# The web page built and served on http://127.0.0.1:$(WEB_PORT)/ from this
# machine alone, until Ctrl+C.
WEB_PORT ?= 8080
web:
	@scripts/install-deps.sh web-build
	@cmake --preset package-web >/dev/null
	@cmake --build --preset package-web -j $(JOBS) --target zavit_web
	@node scripts/serve-web.mjs build/package-web/site $(WEB_PORT)

# A release in build/dist/: the source tarball (git archive of HEAD),
# every package that this machine builds from it, SHA256SUMS over them, and
# the manifests of winget and Scoop with the version and the hashes filled
# in (scripts/release.sh).
release:
	@scripts/install-deps.sh package web-build git $(if $(filter amd64,$(NATIVE_ARCH)),g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools nsis mmdebstrap)
	@JOBS=$(JOBS) scripts/release.sh build/dist

# The library's speed and the window's start-up; the web page's bytes, its
# start in Chromium and its click beside the native one; on amd64 also the
# Windows program's sizes and its start-up under Wine.
bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@build/release/bench/calc_bench
	@bench/startup.sh build/release
	@$(MAKE) build PRESET=web >/dev/null
	@ZAVIT_WEB_MODULES=build/web/tests/web node bench/web_bench.mjs build/web/site build/release/bench/click_times
ifeq ($(NATIVE_ARCH),amd64)
	@$(MAKE) package ARCH=win64 >/dev/null
	@cmake --preset win64 >/dev/null
	@cmake --build --preset win64 -j $(JOBS) --target bare_window_win32 >/dev/null
	@bench/startup_wine.sh build/release build/win64 build/package-win64
endif

fuzz: deps
	@$(sanitizer_options) scripts/fuzz.sh 180

# make run (to the window, with its figures) and make test on a minimal
# Debian root with nothing but make, from the committed HEAD (as root), then
# the package installed there. SUITE names the release: bookworm (Debian 12,
# the default) or trixie (Debian 13); ARCH=arm64 makes an arm64 root, run
# under qemu-user (slow).
SUITE ?= bookworm
clean-room:
	@scripts/install-deps.sh clean-room $(if $(filter-out $(NATIVE_ARCH),$(ARCH)),arch-test qemu-user-static binfmt-support)
	@scripts/clean-room.sh $(SUITE) $(ARCH)

clean:
	rm -rf build
