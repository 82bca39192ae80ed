# The two commands of the README, and a few more for developers.
.PHONY: run test check bootstrap build asan bench fuzz fuzz-ci clean

JOBS ?= $(shell nproc)

bootstrap:
	@./scripts/bootstrap.sh

build: bootstrap
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@./scripts/run.sh build/default/src/gui/ledcalc

# The whole suite: the default build's tests, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of every fuzz target.
test: check asan fuzz-ci

# Only the default build's tests: the quick loop while developing.
check: build
	@ctest --preset default -j $(JOBS)

# Sanitized builds need far more memory per compiler than the default one; ASAN_JOBS keeps two
# heavy Qt sources from compiling side by side on a small machine. Every finding fails its test,
# leaks included, and widget tests need no display.
ASAN_JOBS ?= $(shell n=$$(nproc); echo $$(( n > 2 ? n / 2 : 1 )))
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	QT_QPA_PLATFORM=offscreen

asan: bootstrap
	@cmake --preset asan >/dev/null || cmake --preset asan --fresh
	@cmake --build --preset asan -j $(ASAN_JOBS)
	@$(ASAN_ENV) ctest --preset asan -j $(JOBS)

fuzz:
	@./scripts/fuzz.sh 30

fuzz-ci: bootstrap
	@./scripts/fuzz.sh 20

bench: build
	@./scripts/bench.sh

clean:
	rm -rf build
