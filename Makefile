# The two commands of the README, and a few more for developers.
.PHONY: run test check package portable test-arm64 test-web web web-run web-setup bootstrap build asan bench fuzz fuzz-ci clean

JOBS ?= $(shell nproc)

bootstrap:
	@./scripts/bootstrap.sh

build: bootstrap
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@./scripts/run.sh build/default/src/gui/ledcalc

# The whole suite: the default build's tests, the same tests with the portable 80-bit arithmetic
# forced, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, a short run of
# every fuzz target, the core layers' and the companion's tests built for 64-bit ARM and run under
# qemu, and the same built for WebAssembly and run under node, with the browser page driven in
# Chromium.
test: check portable asan fuzz-ci test-arm64 test-web

# Only the default build's tests: the quick loop while developing.
check: build
	@ctest --preset default -j $(JOBS)

# The Debian package (build/ledcalc_VERSION_ARCH.deb): the default build and the browser page,
# packaged and checked by scripts/package-test.sh, which also runs in make check where the page
# has been built.
package: build web
	@LEDCALC_REQUIRE_PAGE=1 LEDCALC_DEB_OUT=build ./scripts/package-test.sh build/default build/web/ledcalc.html

# The whole suite with the portable 80-bit arithmetic instead of the processor's x87 format.
portable: bootstrap
	@cmake --preset portable >/dev/null || cmake --preset portable --fresh
	@cmake --build --preset portable -j $(JOBS)
	@QT_QPA_PLATFORM=offscreen ctest --preset portable -j $(JOBS)

# The core libraries, ledcalc-cli and their tests cross-compiled for 64-bit ARM Linux, run under
# qemu-user (the script installs the cross compiler, qemu and the arm64 libraries it needs).
test-arm64:
	@JOBS=$(JOBS) ./scripts/test-arm64.sh

# The browser build: Debian's Emscripten and Chromium, GMP and MPFR compiled for WebAssembly once
# (build/web-deps), then the core layers, their tests and the page (build/web/ledcalc.html).
web-setup:
	@./scripts/bootstrap-web.sh
	@JOBS=$(JOBS) ./scripts/web-deps.sh
	@cmake --preset web >/dev/null || cmake --preset web --fresh

web: web-setup
	@cmake --build --preset web -j $(JOBS) --target ledcalc_page ledcalc_site

# The installable site (build/web/site) from a static server on this machine only (WEB_PORT,
# 8080 by default).
WEB_PORT ?= 8080
web-run: web
	@echo "ledcalc: open http://127.0.0.1:$(WEB_PORT)/ledcalc.html (Ctrl+C stops the server)"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web/site

# The core layers' tests under node, the node build of ledcalc-cli through the default build's
# end-to-end tests and beside its native program, and the page in headless Chromium against
# ledcalc-cli of the default build.
test-web: web-setup bootstrap
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target ledcalc-cli test_cli ledcalc_geometry ledcalc_tooltips ledcalc_menus ledcalc_panel ledcalc_accessible
	@cmake --build --preset web -j $(JOBS)
	@ctest --preset web -j $(JOBS)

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
