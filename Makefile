# The two commands of the README, and a few more.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
COV_BUILD ?= build-cov
FUZZ_SECONDS ?= 30
PACKAGE_BUILD ?= build-package
INSTALL_BUILD ?= build-install
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
BUILD_TYPE ?= RelWithDebInfo
# Warnings are errors in every build these targets make (KIT_WERROR=OFF to see them only).
KIT_WERROR ?= ON
WERROR_FLAG = -DKIT_WERROR=$(KIT_WERROR)
# The shared libraries are built beside the static ones (the tests and programs link the static
# ones), so that every build checks they link; SHARED=OFF builds static libraries only.
SHARED ?= ON

.PHONY: all deps build run test test-asan fuzz fuzz-coverage soak bench kread gallery dialogs install package clean

all: build

# The Debian packages the build and the tests need (installed when run as root).
deps:
	@bash tools/install-deps.sh build test

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(WERROR_FLAG) \
	    -DBUILD_SHARED_LIBS=$(SHARED) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# setup in a fresh scratch copy of the sample distribution folder. Its outcome (complete,
# failed, canceled) is on the screen and in the status it reports here.
run: build
	@rm -rf run && mkdir run && cp $(BUILD)/sample-dist/* run/
	@cd run && ../$(BUILD)/installer/setup; echo "(setup exit status $$?; its files are in run/)"


test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	$(MAKE) test BUILD=$(ASAN_BUILD) CMAKE_FLAGS=-DKIT_SANITIZE=ON

# The fuzz targets (fuzz/), built with clang, libFuzzer, ASan and UBSan, each run for
# FUZZ_SECONDS from its seed corpus. Skipped where clang is missing.
fuzz:
	@bash tools/install-deps.sh build fuzz || true
	@if ! command -v clang++ >/dev/null; then echo "clang++ is not installed: fuzz targets skipped"; exit 0; fi; \
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    $(WERROR_FLAG) -DKIT_FUZZ=ON -DKIT_TESTS=OFF >/dev/null && \
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets && \
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Line coverage of console/ and winlib/ by the fuzz corpora (the seeds and what make fuzz kept).
fuzz-coverage:
	@bash tools/install-deps.sh build fuzz || true
	@if ! command -v clang++ >/dev/null; then echo "clang++ is not installed: skipped"; exit 0; fi; \
	cmake -S . -B $(COV_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	    $(WERROR_FLAG) -DKIT_FUZZ=ON -DKIT_COVERAGE=ON -DKIT_TESTS=OFF >/dev/null && \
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
KIT_INSTALL_ONLY = -DKIT_TESTS=OFF -DKIT_EXAMPLES=OFF

# The libraries, public headers, setup and kread, the CMake package and tarnel.pc under PREFIX.
install:
	@bash tools/install-deps.sh build
	cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(WERROR_FLAG) $(KIT_INSTALL_ONLY) \
	    $(CMAKE_FLAGS) >/dev/null
	cmake --build $(INSTALL_BUILD) -j $(JOBS)
	cmake --install $(INSTALL_BUILD) --prefix $(PREFIX)

# The Debian packages (libtarnel-dev, libtarnel1), from a Release build of their own with shared
# libraries and Debian's hardening flags, installing under /usr; then lintian checks them, and
# the README's programs are built against them unpacked into a scratch root.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP='-g -O2'
package:
	@bash tools/install-deps.sh build package
	rm -f $(PACKAGE_BUILD)/*.deb
	CXXFLAGS="$$($(DEB_FLAGS) dpkg-buildflags --get CXXFLAGS) $$($(DEB_FLAGS) dpkg-buildflags --get CPPFLAGS)" \
	LDFLAGS="$$($(DEB_FLAGS) dpkg-buildflags --get LDFLAGS)" \
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release $(WERROR_FLAG) $(KIT_INSTALL_ONLY) \
	    -DBUILD_SHARED_LIBS=ON -DCMAKE_INSTALL_PREFIX=/usr $(CMAKE_FLAGS) >/dev/null
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB
	lintian --fail-on error $(PACKAGE_BUILD)/*.deb
	bash tests/consumer_test.sh $(PACKAGE_BUILD) . c++ "" $(PACKAGE_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(COV_BUILD) $(PACKAGE_BUILD) $(INSTALL_BUILD) \
	    build-release-* build-shared build-Debug build-MinSizeRel run
