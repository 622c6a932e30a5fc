# The two commands of the README:
#   make play   installs what is missing, builds, and starts the game in a window
#   make test   installs what is missing, builds with sanitizers, and runs every test
JOBS ?= $(shell nproc)

.PHONY: play test deps build build-test bench clean format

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

test: build-test
	cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	./build/bench-sprites

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-test
