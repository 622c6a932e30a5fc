# The two commands of the README:
#   make play   installs what is missing, builds, and starts the game in a window
#   make test   installs what is missing, checks formatting, builds with sanitizers, and runs every test
# For the edit-compile-test loop: make check (no sanitizers, no tests labelled slow).
JOBS ?= $(shell nproc)

.PHONY: play test check deps build build-test build-check bench clean format format-check

deps:
	@bash scripts/install-deps

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONETAP_TESTS=OFF
	cmake --build build -j $(JOBS)

play: build
	./build/onetap

build-test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DONETAP_SANITIZE=ON -DONETAP_TESTS=ON
	cmake --build build-test -j $(JOBS)

test: format-check build-test
	cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 600

build-check: deps
	cmake -S . -B build-check -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONETAP_TESTS=ON
	cmake --build build-check -j $(JOBS)

check: build-check
	cd build-check && ctest --output-on-failure -j $(JOBS) --timeout 600 -LE slow

bench: build
	./build/bench-sprites
	./build/bench-games
	./build/bench-games --design-size
	./build/bench-photos

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check: deps
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-test build-check
