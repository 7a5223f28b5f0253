# Thin wrapper over CMake.
#   make run [ARGS="..."]  build (Release) and run zorev with ARGS
#   make test              check the format, build and run every test, in the normal and the sanitizer build
#   make bench             build and run the benchmarks (they report, they never fail)
#   make format-check      check that the sources follow .clang-format
#   make fuzz [FUZZ_SECONDS=60] [FUZZ_JOBS=1]
#                          build the fuzz targets (clang) and run a campaign of both: the whole program with
#                          FUZZ_JOBS workers and the readers with one, FUZZ_SECONDS each (fuzz/campaign.sh)
#   make clean
# On a machine that lacks them, the Debian packages that the build and the tests need are installed
# first (apt-get; needs root).

MAKEFLAGS += --no-print-directory
BUILD      := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
JOBS       := $(shell nproc 2>/dev/null || echo 2)
ARGS       ?=
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 1

# Debian packages: the build, the unit tests, the benchmarks, the end-to-end tests and the accuracy test.
PACKAGES := cmake make g++ clang-format libgtest-dev libgmock-dev libbenchmark-dev faketime liberfa-dev

.PHONY: run test bench format-check fuzz clean deps configure

# The fuzz target's compiler and its sanitizer and fuzzer runtimes.
FUZZ_PACKAGES := clang libclang-rt-14-dev

deps:
	@missing=""; for p in $(PACKAGES) $(EXTRA_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing" >&2; \
	  apt-get update -qq >&2 && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >&2; \
	fi

# Configure and build quietly into $(1); the log is shown only when something fails.
define build_tree
	@mkdir -p $(1)
	@cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=$(2) $(3) > $(1)/configure.log 2>&1 || { cat $(1)/configure.log >&2; exit 1; }
	@cmake --build $(1) -j $(JOBS) > $(1)/build.log 2>&1 || { cat $(1)/build.log >&2; exit 1; }
endef

run: deps
	$(call build_tree,$(BUILD),Release,)
	@./$(BUILD)/zorev $(ARGS)

test: deps format-check
	$(call build_tree,$(BUILD),Release,)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(call build_tree,$(ASAN_BUILD),Debug,-DZOREV_SANITIZE=ON)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	$(call build_tree,$(BUILD),Release,)
	@./$(BUILD)/zorev_bench

format-check: deps
	@clang-format --dry-run --Werror $$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'fuzz/*.cpp' 'fuzz/*.h')
	@echo "format: ok"

fuzz:
	@$(MAKE) deps EXTRA_PACKAGES="$(FUZZ_PACKAGES)"
	$(call build_tree,$(FUZZ_BUILD),RelWithDebInfo,-DCMAKE_CXX_COMPILER=clang++ -DZOREV_FUZZ=ON -DZOREV_TESTS=OFF -DZOREV_BENCH=OFF)
	@bash fuzz/campaign.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
