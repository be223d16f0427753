# The two commands of the README, and a few more.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build run test test-asan bench kread clean

all: build

# The Debian packages the build and the tests need (installed when run as root).
deps:
	@bash tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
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

bench: build
	$(BUILD)/bench/bench_terminal $(BUILD)
	$(BUILD)/bench/bench_copy
	$(BUILD)/bench/bench_input $(BUILD)

kread: build
	$(BUILD)/kread/kread

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) run
