# The two commands of the README: `make play` and `make test`.
BUILD   ?= build
ASAN    ?= build-asan
JOBS    ?= $(shell nproc)
EDITION ?= en
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEDITION=$(EDITION)

SANITIZE = -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined

.PHONY: play test setup build asan bench

setup:
	@sh tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	cd $(BUILD)/install && ../quelmira

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target quelmira_bench
	$(BUILD)/benchmarks/quelmira_bench

# The same tests once more under AddressSanitizer and UBSan.
asan: setup
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DEDITION=$(EDITION) \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)"
	cmake --build $(ASAN) -j $(JOBS)

test: build asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)
