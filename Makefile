# make play: install what is missing, build, and play.
# make test: install what is missing, build (desktop and web), and run every test: a short run of each
#            fuzz target, the unit tests, and the web page in headless Chromium.
# make fuzz: build the libFuzzer targets (clang, address and undefined-behaviour sanitizers).
# make asan: build everything with the address and undefined-behaviour sanitizers and run every test.
# make web:  build the web version into $(WEB_BUILD_DIR)/site, a folder any static server serves.
# make web-test: the unit tests built for the web, run under node.
# make serve: the web build on http://127.0.0.1:8000/ (SERVE_ARGS=--lan: also to the local network).
# make web-bench: the web build's frame rates on a phone's screen and its first load's size.
BUILD_DIR ?= build
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 3
ASAN_DIR ?= build-asan
WEB_BUILD_DIR ?= build-web
WEB_TEST_BUILD_DIR ?= build-web-test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
WEB_CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
PLAY_ARGS ?=
# Debian's emscripten finds its node modules only here.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: all deps configure build play test bench clean format fuzz fuzz-run asan web web-test web-bench serve

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) -DMB_WEB_SITE=$(CURDIR)/$(WEB_BUILD_DIR)/site

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/app/missile-base $(PLAY_ARGS)

test: build fuzz web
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

web: deps
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD_DIR) $(WEB_CMAKE_FLAGS) -DMB_BUILD_TESTS=OFF -DMB_BUILD_BENCH=OFF
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS) --target web-site

# Node 20 refuses emcmake's default test runner flag; tests that fork or serve skip themselves,
# and the list of them with their reasons ends the run.
web-test: deps
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_TEST_BUILD_DIR) $(WEB_CMAKE_FLAGS) -DMB_BUILD_BENCH=OFF \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch"
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_TEST_BUILD_DIR) -j $(JOBS)
	cd $(WEB_TEST_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@echo "tests that skipped themselves under node, and why:"
	@awk '/: Skipped$$/ {getline why; reason = why} /^\[  SKIPPED \]/ && reason != "" {print "  " $$4 ": " reason; reason = ""}' \
	  $(WEB_TEST_BUILD_DIR)/Testing/Temporary/LastTest.log | sort

# Serves the web build on http://127.0.0.1:8000/ with its compressed copies; SERVE_ARGS=--lan also
# serves it to the local network (a phone), SERVE_ARGS="--port N" on another port.
SERVE_ARGS ?=
serve: web
	node web/serve.mjs --site $(WEB_BUILD_DIR)/site $(SERVE_ARGS)

# Frame rates in the lab and on the map at a phone's 390x844 at pixel ratio 3, and the first load's
# size with brotli and gzip, in headless Chromium.
web-bench: web
	node web/test/web-bench.mjs --site $(WEB_BUILD_DIR)/site

bench: build
	bash scripts/run-benchmarks.sh $(BUILD_DIR)

format:
	find engine game app tests bench -name '*.[ch]pp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(ASAN_DIR) $(WEB_BUILD_DIR) $(WEB_TEST_BUILD_DIR)
