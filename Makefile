# The project's commands. Each installs missing packages first.
.PHONY: run test bench fuzz deps clean lint

JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60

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
	cd build/test && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure --timeout 300 -j $(JOBS)

bench: deps
	@scripts/install-deps --dev
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMBLO_TESTS=OFF -DVEMBLO_BENCH=ON -DVEMBLO_GUI=OFF
	cmake --build build/bench -j $(JOBS)
	bench/run

fuzz: deps
	@scripts/install-deps --dev
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVEMBLO_TESTS=OFF -DVEMBLO_FUZZ=ON -DVEMBLO_GUI=OFF
	cmake --build build/fuzz -j $(JOBS)
	fuzz/run $(FUZZ_SECONDS)

lint:
	scripts/lint

clean:
	rm -rf build
