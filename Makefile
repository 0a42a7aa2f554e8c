# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: run test build build-sanitize deps deb

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

build-sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)

test: build build-sanitize
	ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

run: build
	@bash scripts/run-sample

# The Debian package, build/hiyomi_VERSION_ARCH.deb.
deb: build
	cd build && cpack -G DEB
	@ls build/hiyomi_*.deb
