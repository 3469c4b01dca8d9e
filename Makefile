# The two commands of the README: `make play` and `make test`.
BUILD   ?= build
ASAN    ?= build-asan
FUZZ    ?= build-fuzz
JOBS    ?= $(shell nproc)
EDITION ?= en
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEDITION=$(EDITION)

SANITIZE = -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined

# The loader's fuzz run: a million files by default; `make test` gives it a few seconds.
FUZZ_LIMIT ?= -runs=1000000

# The soak: a seeded random player, a hundred thousand actions under the sanitizers by default.
SEED    ?= $(shell date +%s)
ACTIONS ?= 100000

.PHONY: play test setup build asan bench fuzz soak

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

# The soak under AddressSanitizer and UBSan: `make soak SEED=n` plays seed n again.
soak: asan
	cmake --build $(ASAN) -j $(JOBS) --target soak
	cd $(ASAN) && ./soak --seed $(SEED) --actions $(ACTIONS)

# The save loader under libFuzzer (clang only), from the saves the game writes at build time.
fuzz: setup
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEDITION=$(EDITION) \
	  -DCMAKE_CXX_COMPILER=clang++ -DQUELMIRA_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target loader_fuzz
	mkdir -p $(FUZZ)/fuzz/corpus
	cd $(FUZZ)/fuzz && ./loader_fuzz -fork=$(JOBS) $(FUZZ_LIMIT) corpus seeds

test: build asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)
	@if command -v clang++ >/dev/null 2>&1; then $(MAKE) --no-print-directory fuzz FUZZ_LIMIT=-max_total_time=5; \
	else echo "clang++ is not installed: the loader's fuzz run is skipped (apt-get install clang)"; fi
