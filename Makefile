# Thin wrapper over CMake.
#   make run [ARGS="..."]  build (Release) the program alone and run it with ARGS
#   make test              check the format, build and run every test, in the normal and the sanitizer build,
#                          and the tests of concurrent computations (C++ and Python) in a ThreadSanitizer build
#   make install           install under PREFIX (default /usr/local; DESTDIR is honoured); the Python module
#                          too where pybind11-dev is installed (lib/python3.X/dist-packages)
#   make uninstall         remove exactly what the last make install created
#   make deb               build the Debian packages into build/package: zorev and libzorev-dev (CPack) and
#                          python3-zorev (the Python module, python/make_deb.sh)
#   make examples          run the scripts in examples/ and write their output to examples/output
#   make bench             build and run the benchmarks, bench/measure.py, bench/peers.py, the events', the
#                          almanac's and the eclipses' beside their peers and the Python module's
#                          python/bench.py (they report, never fail)
#   make format-check      check that the sources follow .clang-format
#   make fuzz [FUZZ_SECONDS=60] [FUZZ_JOBS=1]
#                          build the fuzz targets (clang) and run a campaign of all three: the whole program with
#                          FUZZ_JOBS workers, the readers and the SPK reader with one, FUZZ_SECONDS each
#   make de405             write build/de405.bsp, a JPL DE405 SPK file for 1960-2060 (type 2, about 11 MB), from
#                          Debian's casacore-data-jpl-de405 (tools/make_de405_spk.py; no download)
#   make python            build the Python module zorev into build/python (PYTHONPATH=build/python)
#   make clean
# On a machine that lacks them, each target first installs the Debian packages it needs (apt-get; needs
# root): the program needs only a compiler, CMake and make.

MAKEFLAGS += --no-print-directory
BUILD      := build
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan
FUZZ_BUILD := build-fuzz
JOBS       := $(shell nproc 2>/dev/null || echo 2)
ARGS       ?=
PREFIX     ?= /usr/local
DESTDIR    ?=
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 1

# Debian packages: the program (ERFA for the precise mode); the format check; the tests (unit tests, benchmarks, the fake clock of the
# end-to-end tests, the accuracy test's reference ephemeris, the prompt's pseudo-terminal tests, the man
# page, package and examples tests, the installed library's pkg-config build, the packages' policy check,
# the README's numpy recipes, the precise mode's comparison with Skyfield on the DE405 file, the events'
# reference PyEphem; the Python module, its tests and its documentation's examples);
# the Debian package (dependencies from the binary); the examples' plots; the fuzz target's compiler and
# its sanitizer and fuzzer runtimes.
PROGRAM_PACKAGES := cmake make g++ liberfa-dev
FORMAT_PACKAGES  := clang-format
DEB_PACKAGES     := dpkg-dev file
EXAMPLE_PACKAGES := gnuplot-nox
DE405_PACKAGES   := python3 python3-numpy python3-casacore casacore-data-jpl-de405
TEST_PACKAGES    := $(FORMAT_PACKAGES) libgtest-dev libgmock-dev libbenchmark-dev faketime liberfa-dev python3 man-db \
                    pkg-config lintian python3-numpy $(DEB_PACKAGES) $(EXAMPLE_PACKAGES) $(DE405_PACKAGES) \
                    python3-skyfield python3-ephem $(PYTHON_PACKAGES) python3-pytest python3-matplotlib python3-pandas
FUZZ_PACKAGES    := clang libclang-rt-14-dev
PYTHON_PACKAGES  := python3-dev python3-numpy pybind11-dev python3-pybind11
# The Python module is built where pybind11 is there (make test installs it first).
PYTHON_OPTION     = $(if $(wildcard /usr/lib/cmake/pybind11/pybind11Config.cmake),-DZOREV_PYTHON=ON)
# The Python module's threads under ThreadSanitizer: the interpreter is not instrumented, so the runtime is
# preloaded; halt_on_error makes a report fail the run.
PYTHON_TSAN_RUN   = TSAN_OPTIONS=halt_on_error=1 LD_PRELOAD=$$(gcc -print-file-name=libtsan.so) \
                    PYTHONPATH=$(TSAN_BUILD)/python ZOREV_DE405=$(BUILD)/de405.bsp PYTHONDONTWRITEBYTECODE=1 \
                    /usr/bin/python3 -m pytest -q -p no:cacheprovider tests/python/test_threads.py \
                    -k "eight_threads or events_in_threads"

# The files and directories that the last make install created.
INSTALLED := $(BUILD)/installed_files.txt

.PHONY: run test install uninstall deb examples bench format-check fuzz clean deps de405 python

# Installs those of the Debian packages $(1) that are missing.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing" >&2; \
	  apt-get update -qq >&2 && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >&2; \
	fi
endef

# Configure $(1) (build type $(2), options $(3)) and build the targets $(4) (all when empty), quietly;
# the log is shown only when something fails.
define build_tree
	@mkdir -p $(1)
	@cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=$(2) $(3) > $(1)/configure.log 2>&1 || { cat $(1)/configure.log >&2; exit 1; }
	@cmake --build $(1) -j $(JOBS) $(if $(4),--target $(4)) > $(1)/build.log 2>&1 || { cat $(1)/build.log >&2; exit 1; }
endef

# Every package that a target of this Makefile may need, except the fuzz target's.
deps:
	$(call install_missing,$(PROGRAM_PACKAGES) $(TEST_PACKAGES))

run:
	$(call install_missing,$(PROGRAM_PACKAGES))
	$(call build_tree,$(BUILD),Release,,zorev)
	@./$(BUILD)/zorev $(ARGS)

test: deps
	@$(MAKE) format-check
	$(call build_tree,$(BUILD),Release,-DZOREV_TESTS=ON -DZOREV_BENCH=ON $(PYTHON_OPTION))
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(call build_tree,$(ASAN_BUILD),Debug,-DZOREV_SANITIZE=ON -DZOREV_TESTS=ON)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)
	$(call build_tree,$(TSAN_BUILD),RelWithDebInfo,-DZOREV_TSAN=ON -DZOREV_TESTS=ON -DZOREV_BENCH=OFF $(PYTHON_OPTION),zorev_thread_tests $(if $(PYTHON_OPTION),zorev_python))
	@TSAN_OPTIONS=halt_on_error=1 ./$(TSAN_BUILD)/zorev_thread_tests
	$(if $(PYTHON_OPTION),@$(PYTHON_TSAN_RUN))

install:
	$(call install_missing,$(PROGRAM_PACKAGES))
	$(call build_tree,$(BUILD),Release,$(PYTHON_OPTION),zorev zorev_docs $(if $(PYTHON_OPTION),zorev_python))
	@DESTDIR="$(DESTDIR)" bash packaging/install_tree.sh install $(BUILD) "$(PREFIX)" $(INSTALLED)

uninstall:
	@bash packaging/install_tree.sh uninstall $(INSTALLED)

deb:
	$(call install_missing,$(PROGRAM_PACKAGES) $(DEB_PACKAGES) $(PYTHON_PACKAGES))
	$(call build_tree,$(BUILD),Release,-DZOREV_PYTHON=ON,zorev zorev_docs zorev_python)
	@cd $(BUILD) && cpack -G DEB -B "$(CURDIR)/$(BUILD)/package" > package.log 2>&1 || { cat package.log >&2; exit 1; }
	@cmake --build $(BUILD) --target zorev_python_deb > $(BUILD)/python_package.log 2>&1 || { cat $(BUILD)/python_package.log >&2; exit 1; }
	@ls $(BUILD)/package/*.deb

examples:
	$(call install_missing,$(PROGRAM_PACKAGES) $(EXAMPLE_PACKAGES))
	$(call build_tree,$(BUILD),Release,,zorev)
	@for script in examples/*.sh; do ZOREV="$(CURDIR)/$(BUILD)/zorev" bash $$script examples/output || exit 1; done
	@echo "examples: written to examples/output"

# The speed figures' tools: callgrind, hyperfine, GNU time; ERFA is the reference of the series' cost,
# PyEphem that of the events'; libnova and PyEphem are peers of a moment's cost (bench/peers.py).
BENCH_PACKAGES := libbenchmark-dev liberfa-dev valgrind hyperfine time python3-ephem libnova-dev

bench:
	$(call install_missing,$(PROGRAM_PACKAGES) $(BENCH_PACKAGES) $(PYTHON_PACKAGES))
	$(call build_tree,$(BUILD),Release,-DZOREV_BENCH=ON -DZOREV_PYTHON=ON -DZOREV_TESTS=ON,zorev zorev_static zorev_bench zorev_python zorev_compute_bench zorev_eclipse_driver)
	@./$(BUILD)/zorev_bench
	@python3 bench/measure.py --build $(BUILD)
	@python3 bench/peers.py --build $(BUILD)
	@/usr/bin/python3 bench/events_measure.py --build $(BUILD)
	@/usr/bin/python3 bench/almanac_measure.py --build $(BUILD)
	@/usr/bin/python3 bench/eclipses_bench.py --build $(BUILD)
	@/usr/bin/python3 python/bench.py --build $(BUILD)

python:
	$(call install_missing,$(PROGRAM_PACKAGES) $(PYTHON_PACKAGES))
	$(call build_tree,$(BUILD),Release,-DZOREV_PYTHON=ON,zorev_python)
	@ls $(BUILD)/python/zorev*.so

de405:
	$(call install_missing,$(DE405_PACKAGES))
	@mkdir -p $(BUILD)
	@/usr/bin/python3 tools/make_de405_spk.py $(BUILD)/de405.bsp

# The file list comes from the tree itself, so the check works outside a git checkout too.
format-check:
	$(call install_missing,$(FORMAT_PACKAGES))
	@clang-format --dry-run --Werror $$(find src tests bench fuzz python -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
	@echo "format: ok"

fuzz:
	$(call install_missing,$(PROGRAM_PACKAGES) $(FUZZ_PACKAGES))
	$(call build_tree,$(FUZZ_BUILD),RelWithDebInfo,-DCMAKE_CXX_COMPILER=clang++ -DZOREV_FUZZ=ON -DZOREV_TESTS=OFF -DZOREV_BENCH=OFF)
	@bash fuzz/campaign.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
