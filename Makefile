# The two commands of the README, and a few more.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
COV_BUILD ?= build-cov
FUZZ_SECONDS ?= 30
PACKAGE_BUILD ?= build-package
# The second package build of package-reproducible, at another path.
PACKAGE_AGAIN ?= build-package-again/at/another/path
INSTALL_BUILD ?= build-install
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
BUILD_TYPE ?= RelWithDebInfo
# Warnings are errors in every build these targets make (TARNEL_WERROR=OFF to see them only;
# the older KIT_WERROR=OFF is still taken).
KIT_WERROR ?= ON
TARNEL_WERROR ?= $(KIT_WERROR)
WERROR_FLAG = -DTARNEL_WERROR=$(TARNEL_WERROR)
# HARDENED=ON: built with Debian's compiler and linker flags, hardening all on (dpkg-buildflags),
# as the Debian packages are. Read by CMake when it first configures a build folder.
HARDENED ?= OFF
ifeq ($(HARDENED),ON)
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CXXFLAGS := $(shell $(DEB_FLAGS) dpkg-buildflags --get CXXFLAGS) $(shell $(DEB_FLAGS) dpkg-buildflags --get CPPFLAGS)
export LDFLAGS := $(shell $(DEB_FLAGS) dpkg-buildflags --get LDFLAGS)
endif
# The shared libraries are built beside the static ones (the tests and programs link the static
# ones), so that every build checks they link; SHARED=OFF builds static libraries only.
SHARED ?= ON

.PHONY: all deps build run test test-asan fuzz fuzz-coverage soak bench kread gallery dialogs install \
	package package-reproducible abi-check abi-baseline abi-bump clean

all: build

# The Debian packages the build and the tests need (installed when run as root).
deps:
	@bash tools/install-deps.sh build test

# The tests replay the fuzz targets' seed corpora and what make fuzz kept in $(FUZZ_BUILD)/corpus.
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(WERROR_FLAG) \
	    -DBUILD_SHARED_LIBS=$(SHARED) -DTARNEL_FUZZ_CORPUS=$(abspath $(FUZZ_BUILD))/corpus \
	    $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# setup in a fresh scratch copy of the sample distribution folder. Its outcome (complete,
# failed, canceled) is on the screen and in the status it reports here.
run: build
	@rm -rf run && mkdir run && cp $(BUILD)/sample-dist/* run/
	@cd run && ../$(BUILD)/installer/setup; echo "(setup exit status $$?; its files are in run/)"


test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, every undefined behaviour
# fatal: after make fuzz, they also replay every input it kept.
test-asan:
	$(MAKE) test BUILD=$(ASAN_BUILD) CMAKE_FLAGS=-DTARNEL_SANITIZE=ON

# The fuzz targets (fuzz/), built with clang, libFuzzer, ASan and UBSan, each run for
# FUZZ_SECONDS from its seed corpus. Skipped where clang is missing.
fuzz:
	@bash tools/install-deps.sh build fuzz || true
	@if ! command -v clang++ >/dev/null; then echo "clang++ is not installed: fuzz targets skipped"; exit 0; fi; \
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    $(WERROR_FLAG) -DTARNEL_FUZZ=ON -DTARNEL_TESTS=OFF >/dev/null && \
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets && \
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Line coverage of console/ and winlib/ by the fuzz corpora (the seeds and what make fuzz kept).
fuzz-coverage:
	@bash tools/install-deps.sh build fuzz || true
	@if ! command -v clang++ >/dev/null; then echo "clang++ is not installed: skipped"; exit 0; fi; \
	cmake -S . -B $(COV_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	    $(WERROR_FLAG) -DTARNEL_FUZZ=ON -DTARNEL_COVERAGE=ON -DTARNEL_TESTS=OFF >/dev/null && \
	cmake --build $(COV_BUILD) -j $(JOBS) --target fuzz_targets && \
	fuzz/coverage.sh $(COV_BUILD) $(FUZZ_BUILD)

# setup in tmux for SOAK_SECONDS (default 600) of random keys, resizes and job-control signals.
soak: build
	tools/soak.sh $(BUILD) $${SOAK_SECONDS:-600}

bench: build
	$(BUILD)/bench/bench_terminal $(BUILD)
	$(BUILD)/bench/bench_painter
	$(BUILD)/bench/bench_copy
	$(BUILD)/bench/bench_controls_static $(BUILD)
	$(BUILD)/bench/bench_choice $(BUILD)
	$(BUILD)/bench/bench_input $(BUILD)
	$(BUILD)/bench/bench_gallery $(BUILD)
	$(BUILD)/bench/bench_features $(BUILD)
	$(BUILD)/bench/bench_decoder
	$(BUILD)/bench/bench_dialogs
	$(BUILD)/bench/bench_unicode $(BUILD) $(ASAN_BUILD)
	$(BUILD)/bench/bench_tbox $(BUILD)

kread: build
	$(BUILD)/kread/kread

# Every control in a window of its own; at the end, what was chosen and typed.
gallery: build
	$(BUILD)/examples/gallery/gallery

# Every ready-made dialog in turn; at the end, what each answered.
dialogs: build
	$(BUILD)/examples/dialogs/dialogs_tour

# Install and package builds make only what is installed, in folders of their own, so they need
# neither the tests nor their packages (GoogleTest, libvterm, tmux).
KIT_INSTALL_ONLY = -DTARNEL_TESTS=OFF -DTARNEL_EXAMPLES=OFF

# The libraries, public headers, the programs, the CMake package and tarnel.pc under PREFIX.
install:
	@bash tools/install-deps.sh build
	cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(WERROR_FLAG) $(KIT_INSTALL_ONLY) \
	    $(CMAKE_FLAGS) >/dev/null
	cmake --build $(INSTALL_BUILD) -j $(JOBS)
	cmake --install $(INSTALL_BUILD) --prefix $(PREFIX)

# The Debian packages (libtarnel2, libtarnel-dev, tarnel-tools, and their -dbgsym), built by
# dpkg-buildpackage from debian/ in a clean copy of the tree (tools/deb-build.sh), without the
# tests unless PACKAGE_OPTIONS drops nocheck (make test runs them); then lintian checks them
# (no error or warning beyond debian/*.lintian-overrides) and the README's programs are built
# against them unpacked into a scratch root.
PACKAGE_OPTIONS ?= nocheck
package:
	@bash tools/install-deps.sh build package
	DEB_BUILD_OPTIONS="$(PACKAGE_OPTIONS) parallel=$(JOBS)" bash tools/deb-build.sh $(PACKAGE_BUILD)
	lintian --pedantic -I -E --fail-on error,warning $(PACKAGE_BUILD)/*.changes
	bash tests/consumer_test.sh $(PACKAGE_BUILD) . c++ "" $(PACKAGE_BUILD)

# The packages built again at another path, with umask 002, from the same changelog (so the same
# SOURCE_DATE_EPOCH): every file must be byte for byte that of make package.
package-reproducible:
	@bash tools/install-deps.sh build package
	@ls $(PACKAGE_BUILD)/*.deb >/dev/null 2>&1 || $(MAKE) package
	DEB_BUILD_OPTIONS="nocheck parallel=$(JOBS)" bash tools/deb-build.sh $(PACKAGE_AGAIN) 002
	bash tools/same-packages.sh $(PACKAGE_BUILD) $(PACKAGE_AGAIN)

# The shared libraries' ABI (those of $(BUILD): RelWithDebInfo, SHARED=ON) against the baseline
# in abi/; abi-baseline records a new one, abi-bump moves the SONAME (README, "The ABI").
abi-check: build
	@bash tools/install-deps.sh abi
	bash tools/abi.sh check $(BUILD)
abi-baseline: build
	@bash tools/install-deps.sh abi
	bash tools/abi.sh baseline $(BUILD)
abi-bump:
	bash tools/abi.sh bump
	$(MAKE) abi-baseline

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(COV_BUILD) $(PACKAGE_BUILD) $(INSTALL_BUILD) \
	    build-package-again build-release-* build-shared build-Debug build-MinSizeRel run
