# make play: install what is missing, build, and play.
# make test: install what is missing, build, and run every test (with a short run of each fuzz target).
# make fuzz: build the libFuzzer targets (clang, address and undefined-behaviour sanitizers).
# make asan: build everything with the address and undefined-behaviour sanitizers and run every test.
BUILD_DIR ?= build
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 3
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
PLAY_ARGS ?=

.PHONY: all deps configure build play test bench clean format fuzz fuzz-run asan

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/app/missile-base $(PLAY_ARGS)

test: build fuzz
	bash scripts/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DMB_FUZZ=ON -DMB_BUILD_TESTS=OFF -DMB_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

# A longer search: make fuzz-run FUZZ_SECONDS=300
fuzz-run: fuzz
	bash scripts/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

asan: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMB_SANITIZE=address,undefined -DMB_BUILD_BENCH=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && LD_PRELOAD=$(CURDIR)/$(ASAN_DIR)/libmb_keep_libraries_loaded.so \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-gl-driver.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: build
	bash scripts/run-benchmarks.sh $(BUILD_DIR)

format:
	find engine game app tests bench -name '*.[ch]pp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(ASAN_DIR)
