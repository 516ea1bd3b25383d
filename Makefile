# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds per fuzzing harness: `make fuzz`, and the short run inside `make test`.
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 15
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX     ?= /usr/local

.PHONY: run test build build-all build-asan deps test-deps install clean bench fuzz fuzz-smoke build-fuzz gallery

run: deps build
	./$(BUILD)/lexigrv $(ARGS)

# What building and running the programs needs; test-deps adds what the
# tests, the fuzzing and the benchmarks need.
deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps test

# The two programs alone: no tests and no benchmarks, so neither Google Test
# nor Google Benchmark is needed.
build:
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DLEXIGRV_TESTS=OFF -DLEXIGRV_BENCH=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The programs, the tests and the benchmarks, in the same directory.
build-all:
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DLEXIGRV_TESTS=ON -DLEXIGRV_BENCH=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan:
	cmake -S . -B $(ASAN_BUILD) -DLEXIGRV_SANITIZE=ON -DLEXIGRV_TESTS=ON -DLEXIGRV_BENCH=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Every test twice: a normal build, then one under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run.
# A short run of each fuzzing harness comes first, so the test summary is
# the last thing printed.
test: test-deps build-all build-asan fuzz-smoke
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# libFuzzer harnesses (clang, AddressSanitizer, UndefinedBehaviorSanitizer),
# each run for FUZZ_SECONDS on a scratch copy of its seed corpus.
build-fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DLEXIGRV_FUZZ=ON \
	  -DLEXIGRV_TESTS=OFF -DLEXIGRV_BENCH=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_session fuzz_input fuzz_files

fuzz: test-deps build-fuzz
	scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-smoke: test-deps build-fuzz
	scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS)

bench: test-deps build-all
	scripts/run-bench $(BUILD)

# PNG pages of a few fixed puzzles, the README's gallery, in $(BUILD)/gallery.
gallery: deps build
	scripts/make-gallery $(BUILD)

install: deps build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
