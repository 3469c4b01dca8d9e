# The commands of the README: `make play`, `make test`, `make soak` and `make fuzz`.
BUILD   ?= build
ASAN    ?= build-asan
FUZZ    ?= build-fuzz
JOBS    ?= $(shell nproc)
EDITION ?= en
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEDITION=$(EDITION)

SANITIZE = -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined

# The fuzz runs: a million inputs for each target by default; `make test` gives each a few seconds.
FUZZ_LIMIT ?= -runs=1000000
# The readers of outside bytes under libFuzzer, each fuzz/NAME_fuzz.cpp; one more target is one
# more name here.
FUZZ_TARGETS ?= loader options settings ranking picture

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

# The readers under libFuzzer (clang only), each from the files the game writes at build time,
# one target after the other.
fuzz: setup
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEDITION=$(EDITION) \
	  -DCMAKE_CXX_COMPILER=clang++ -DQUELMIRA_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzz)
	@for t in $(FUZZ_TARGETS); do \
	  echo "fuzz: $$t"; mkdir -p $(FUZZ)/fuzz/corpus/$$t; \
	  (cd $(FUZZ)/fuzz && ./$${t}_fuzz -fork=$(JOBS) $(FUZZ_LIMIT) corpus/$$t seeds/$$t) || exit 1; \
	done

test: build asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)
	@if command -v clang++ >/dev/null 2>&1; then $(MAKE) --no-print-directory fuzz FUZZ_LIMIT=-max_total_time=5; \
	else echo "clang++ is not installed: the fuzz runs are skipped (apt-get install clang)"; fi
