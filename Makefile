# The door and the editor build with CMake and Ninja; these targets are the whole interface.
BUILD       ?= build
BENCH_BUILD ?= build-bench
FUZZ_BUILD  ?= build-fuzz
ASAN_BUILD  ?= build-asan
DEBUG_BUILD ?= build-debug
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 120
PREFIX      ?= /opt/vekhold

.PHONY: all programs test debug play install bench fuzz soak asan clean

# Everything the build directory was set up for: the tests too when their packages were there.
all: $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

# The programs and the installation data, which need only cmake, ninja and g++.
programs: $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS) --target vekhold vhedit game_data

$(BUILD)/build.ninja:
	@tools/check-deps build
	@tests=OFF; tools/check-deps test 2>/dev/null && tests=ON; \
	  cmake -S . -B $(BUILD) -G Ninja -DVEKHOLD_TESTS=$$tests

test:
	@tools/check-deps test
	@grep -qs 'VEKHOLD_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -G Ninja -DVEKHOLD_TESTS=ON
	@cmake --build $(BUILD) -j $(JOBS)
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 400

# Plays the door at this terminal in local mode, in a demo game directory made from game/.
play: programs
	@tools/make-play-dir play $(BUILD)
	@cd play && ../$(BUILD)/vekhold

# Installs the programs and the installation data into the game directory PREFIX (under DESTDIR),
# keeping a game in progress there.
install: programs
	@DESTDIR="$(DESTDIR)" tools/install-game "$(PREFIX)" $(BUILD)

bench:
	@tools/check-deps bench
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEKHOLD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target vekhold_bench
	@$(BENCH_BUILD)/vekhold_bench

# The programs and the tests unoptimized and with debug information, for gdb, in build-debug/.
debug:
	@tools/check-deps test
	@cmake -S . -B $(DEBUG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEKHOLD_TESTS=ON >/dev/null
	@cmake --build $(DEBUG_BUILD) -j $(JOBS)

fuzz:
	@tools/check-deps fuzz
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DVEKHOLD_TESTS=OFF -DVEKHOLD_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@tools/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Many calls over many game days in one game directory, then the kills at every file change in
# full (the tests take a sample of them).
soak:
	@tools/check-deps test
	@grep -qs 'VEKHOLD_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -G Ninja -DVEKHOLD_TESTS=ON
	@cmake --build $(BUILD) -j $(JOBS) --target vekhold_soak vekhold_tests
	@$(BUILD)/vekhold_soak
	@VEKHOLD_FULL_SWEEP=1 $(BUILD)/vekhold_tests --gtest_filter='KillSweep.*'

# The whole suite built with the address and undefined-behaviour sanitizers. The real programs
# run under libfaketime in a few tests, which loads before the sanitizer's runtime.
asan:
	@tools/check-deps test
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEKHOLD_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) --timeout 600

clean:
	@rm -rf $(BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(ASAN_BUILD) $(DEBUG_BUILD)
