# The two commands a user needs: `make run` and `make test`.
# Both install what is missing (scripts/install-deps), then build with CMake.

BUILD       ?= build
JOBS        ?= $(shell nproc)
BUILD_TYPE  ?= RelWithDebInfo
FUZZ_BUILD  ?= build-fuzz

# `make test SANITIZE=1`: the same build and tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-sanitize; a finding fails its test.
# Not checked there: memory that a process keeps until it ends (the tables
# of window classes, fonts and files live as long as the program; the fuzz
# targets check leaks input by input), and a program's own definition of a
# setting that replaces the library's default, as it is meant to.
ifeq ($(SANITIZE),1)
BUILD          := build-sanitize
CMAKE_EXTRA    := -DZOLM_SANITIZE=ON
export ASAN_OPTIONS  := detect_leaks=0:detect_odr_violation=0:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS := print_stacktrace=1:halt_on_error=1
endif

.PHONY: all deps configure build test run sample bench package fuzz clean

all: build

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_EXTRA) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 900

# The workbench on the sample: build/workbench is its start directory,
# build/workbench/Beispiel its working directory (loaded from
# programs/sample on the first run). The tools that README.md names under
# "Tools" and the run time the build of a program needs are built with it.
TOOLS = zolm-load zolm-dump zolm-generate zolm-batch zolmtree-check zolm-tools
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zolmgen zolmc_static $(TOOLS)
	@./scripts/run-workbench $(BUILD)

# The generated sample program alone, with its data and settings in
# build/sample.
sample: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zolmsample $(TOOLS)
	@mkdir -p $(BUILD)/sample && cd $(BUILD)/sample && ../bin/zolmsample

# The Debian packages (cmake/ZolmPackage.cmake) in build-package/: a build
# of their own for the prefix /usr (the libraries in the multiarch folder),
# with the distribution's hardening flags (dpkg-buildflags: stack
# protector, FORTIFY_SOURCE, relocations read-only and bound at the start)
# and without the tests.
PACKAGE_BUILD ?= build-package
package: deps
	@export DEB_BUILD_MAINT_OPTIONS=hardening=+all && \
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBUILD_TESTING=OFF \
	    -DCMAKE_INSTALL_PREFIX=/usr \
	    "-DCMAKE_C_FLAGS=$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CFLAGS)" \
	    "-DCMAKE_CXX_FLAGS=$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	    "-DCMAKE_EXE_LINKER_FLAGS=$$(dpkg-buildflags --get LDFLAGS)" \
	    "-DCMAKE_SHARED_LINKER_FLAGS=$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cd $(PACKAGE_BUILD) && cpack -G DEB

bench: build
	@for b in $(BUILD)/bin/bench-*; do echo "== $$b"; $$b; done

# libFuzzer targets, built with clang in a separate tree.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZOLM_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) build-sanitize $(PACKAGE_BUILD)
