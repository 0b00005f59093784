# Quick start:
#   make run    installs what is missing, builds, and starts the editor
#   make test   installs what is missing, checks the layers, lints, builds, and runs the whole
#               test suite (once normally, once under AddressSanitizer +
#               UndefinedBehaviorSanitizer), then every fuzzer for a minute

JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# A fixed seed makes every run of test-fuzz the same; FUZZ_SEED=0 picks a new one each run.
FUZZ_SEED ?= 1
FUZZERS ?= container stream roundtrip load picture png palette modpack
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all setup build run test check-layers lint test-plain test-asan test-fuzz bench fuzz clean

all: build

setup:
	@sh scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	sh scripts/run-editor.sh $(BUILD)/bin/tessaline-editor

test: check-layers lint test-plain test-asan test-fuzz

# No layer includes what it may not (src/README.md).
check-layers:
	sh scripts/check-layers.sh

# clang-format and clang-tidy over the whole tree (scripts/lint.sh, .clang-format, .clang-tidy);
# clang-tidy reads the compile commands of the configured build.
lint: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	sh scripts/lint.sh $(BUILD) $(JOBS)

test-plain: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# intercept_tls_get_addr=0: GCC 12's sanitizer runtime takes a dynamic TLS block that malloc
# happened to place 16 bytes past a page boundary for an old glibc header, and the leak check
# then crashes after the test has passed (once Qt's image plugins are loaded, depending on the
# test binary's layout). Without the interceptor leaks are still found.
test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTESSALINE_SANITIZE=ON -DTESSALINE_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Every fuzzer at once for FUZZ_SECONDS on a scratch copy of its corpus (clang + libFuzzer),
# with the seed FUZZ_SEED.
test-fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTESSALINE_FUZZ=ON -DTESSALINE_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz-,$(FUZZERS))
	sh fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_SEED) $(FUZZERS)

bench: build
	$(BUILD)/bin/tessaline-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
