# The two commands of the README: `make play` and `make test`.
BUILD   ?= build
ASAN    ?= build-asan
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play test setup build bench

setup:
	@sh tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	cd $(BUILD)/install && ../quelmira

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
