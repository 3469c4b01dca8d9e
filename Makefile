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

.PHONY: play test setup build asan bench fuzz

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

# The save loader and the ranking's readers under libFuzzer (clang only), from seeds the game
# writes at build time.
fuzz: setup
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEDITION=$(EDITION) \
	  -DCMAKE_CXX_COMPILER=clang++ -DQUELMIRA_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target loader_fuzz ranking_fuzz
	mkdir -p $(FUZZ)/fuzz/corpus $(FUZZ)/fuzz/ranking_corpus
	cd $(FUZZ)/fuzz && ./loader_fuzz -fork=$(JOBS) $(FUZZ_LIMIT) corpus seeds
	cd $(FUZZ)/fuzz && ./ranking_fuzz -fork=$(JOBS) $(FUZZ_LIMIT) ranking_corpus board_seeds

test: build asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)
	@if command -v clang++ >/dev/null 2>&1; then $(MAKE) --no-print-directory fuzz FUZZ_LIMIT=-max_total_time=5; \
	else echo "clang++ is not installed: the loader's fuzz run is skipped (apt-get install clang)"; fi
