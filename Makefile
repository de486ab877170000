# The door and the editor build with CMake and Ninja; these targets are the whole interface.
BUILD       ?= build
BENCH_BUILD ?= build-bench
FUZZ_BUILD  ?= build-fuzz
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 120

.PHONY: all test play bench fuzz soak clean deps

all: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

deps:
	@tools/check-deps

$(BUILD)/build.ninja:
	@cmake -S . -B $(BUILD) -G Ninja

test: all
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 400

# Plays the door at this terminal in local mode, in a demo game directory made from game/.
play: all
	@tools/make-play-dir play $(BUILD)
	@cd play && ../$(BUILD)/vekhold

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEKHOLD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@$(BENCH_BUILD)/vekhold_bench

fuzz: deps
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DVEKHOLD_TESTS=OFF -DVEKHOLD_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@tools/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	@rm -rf $(BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
