# The project's commands. Each installs missing packages first.
.PHONY: run test tsan bench fuzz deps clean lint install package

JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local

deps:
	@scripts/install-deps

build/release/build.ninja: | deps
	cmake --preset release

run: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	@if [ -x build/release/src/app/gui/vemblo ]; then \
	  build/release/src/app/gui/vemblo $(ARGS); \
	else \
	  build/release/src/app/vemblo-cli blocks $(if $(ARGS),$(ARGS),tests/data/zesarux_elautobus.tzx); \
	fi

test: deps
	scripts/lint
	cmake --preset dev
	cmake --build build/test -j $(JOBS)
	scripts/lint --symbols build/test
	cd build/test && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure --timeout 300 -j $(JOBS)

# The tests where threads meet (rendering on two threads, live playback and
# the deck), built with ThreadSanitizer.
TSAN_TESTS = ConcurrentRendering.*:TapeDeck.*:DeckControls.*:PrepareDeck.*:SdlPlayback.*:PulseWriter.*
tsan: deps
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEMBLO_TSAN=ON -DVEMBLO_GUI=OFF
	cmake --build build/tsan -j $(JOBS) --target test_signal test_sound
	for t in test_signal test_sound; do \
	  TSAN_OPTIONS=halt_on_error=1 SDL_AUDIODRIVER=dummy build/tsan/tests/$$t --gtest_filter='$(TSAN_TESTS)' || exit 1; \
	done

bench: deps
	@scripts/install-deps --dev
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMBLO_TESTS=OFF -DVEMBLO_BENCH=ON -DVEMBLO_FUZZ_REPLAY=ON -DVEMBLO_GUI=OFF
	cmake --build build/bench -j $(JOBS)
	bench/run

fuzz: deps
	@scripts/install-deps --dev
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVEMBLO_TESTS=OFF -DVEMBLO_FUZZ=ON -DVEMBLO_GUI=OFF
	cmake --build build/fuzz -j $(JOBS)
	fuzz/run $(FUZZ_SECONDS)

# The release build installed under PREFIX; the desktop's caches of the
# prefix (MIME types, desktop entries, icons) are brought up to date when
# their tools are present.
install: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	cmake --install build/release --prefix $(PREFIX)
	-update-mime-database $(PREFIX)/share/mime 2>/dev/null
	-update-desktop-database -q $(PREFIX)/share/applications 2>/dev/null
	-gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor 2>/dev/null

# A .deb of the release build in build/release.
package: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	cd build/release && cpack

lint:
	scripts/lint

clean:
	rm -rf build
