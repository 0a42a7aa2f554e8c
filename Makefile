# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)

# Seconds each fuzz target runs for under `make fuzz`, or, when FUZZ_RUNS
# is set, the executions it makes; FUZZ_JOBS targets run at a time.
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?=
FUZZ_JOBS ?= 1

.PHONY: run test build build-sanitize build-fuzz fuzz deps deb

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

build-sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)

build-fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

test: build build-sanitize build-fuzz
	ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

# Runs every fuzz target for FUZZ_SECONDS (or FUZZ_RUNS executions),
# FUZZ_JOBS at a time. A night's run: make fuzz FUZZ_RUNS=10000000 FUZZ_JOBS=2
fuzz: build-fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_JOBS=$(FUZZ_JOBS) bash scripts/fuzz

run: build
	@bash scripts/run-sample

# The Debian package, build/hiyomi_VERSION_ARCH.deb.
deb: build
	cd build && cpack -G DEB
	@ls build/hiyomi_*.deb
