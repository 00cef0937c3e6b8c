# The whole set-up on a fresh Debian 12 machine: `make run` and `make test`.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
BENCH_CONFIGURE = cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
                  -DTAVLO_BUILD_BENCH=ON $(CMAKE_FLAGS)

.PHONY: deps configure build run test test-sanitize bench-build bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# What a start uses (the program, and the modules and helper program it loads and runs, which it depends on) and what
# `cmake --install` installs beside it (tavlo-hook), so that an install may follow; not the tests, nor (once
# `make test` configured them) the benchmarks.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tavlo_installable
	@scripts/run-tavlo $(BUILD_DIR)/src/app/tavlo

# The cases that skipped are listed at the end with their reasons, after
# ctest's own summary. The benchmark programs are built here too (not run),
# so a change that breaks one fails the tests rather than the next `make bench`. `make bench`'s own
# configuration, without the tests, is configured as well: a benchmark that
# links a library only the tests build stops it (CI also builds it whole).
test: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DTAVLO_BUILD_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@$(BENCH_CONFIGURE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@cd $(BUILD_DIR) && status=0 && { ctest --output-on-failure -j $(JOBS) || status=$$?; } && \
	  $(CURDIR)/scripts/list-skipped-tests Testing/Temporary/LastTest.log && exit $$status

# Every test program built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer; a finding fails its program. Leaks inside system libraries are
# named in tests/support/lsan-suppressions.txt.
# The runtime of GCC 12 takes a block of thread-local storage that glibc
# allocated with malloc for a library loaded at run time, when it happens to
# start 16 bytes into a page, for an old glibc's block with a size header: it
# reads the allocator's own header as a start and a length, and the leak check
# at exit then reads that range and dies ("Tracer caught signal 11"). So the
# runtime keeps no list of those blocks (intercept_tls_get_addr=0); each is
# still a heap block reached through glibc's table of them, which the check
# finds in the thread's static storage.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVLO_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_init_order=1:intercept_tls_get_addr=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan-suppressions.txt:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The benchmarks' build, without the tests: what `make bench` runs.
bench-build: deps
	@$(BENCH_CONFIGURE) >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)

bench: bench-build
	@scripts/run-benchmarks $(BENCH_DIR)

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(SANITIZE_DIR)
