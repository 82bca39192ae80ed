# The two commands of the README, and a few more for developers.
.PHONY: run test bootstrap build asan bench fuzz clean

JOBS ?= $(shell nproc)

bootstrap:
	@./scripts/bootstrap.sh

build: bootstrap
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@./scripts/run.sh build/default/src/gui/ledcalc

test: build
	@ctest --preset default -j $(JOBS)

asan: bootstrap
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench: build
	@./scripts/bench.sh

clean:
	rm -rf build
