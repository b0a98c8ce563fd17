# Shared by ./play and ./test (sourced, not run): where things are built and how.

TH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Build folders live under build/ unless TH_BUILD_DIR points elsewhere.
TH_BUILD="${TH_BUILD_DIR:-${TH_ROOT}/build}"
# Parallel jobs for builds and tests: every core unless TH_JOBS says otherwise.
TH_JOBS="${TH_JOBS:-$(nproc)}"

# Debian's emscripten runs its JavaScript tools under node, which must see
# Debian's node modules even when node itself came from elsewhere.
if [[ -d /usr/share/nodejs ]]; then
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:${NODE_PATH}}"
fi

th_native_dir="${TH_BUILD}/native"
th_sanitize_dir="${TH_BUILD}/sanitize"
th_web_dir="${TH_BUILD}/web"

# Build flags are chosen for build time as much as for speed: CI has two
# cores and must build all three variants well inside its time limit.

# Native build (also what ./play runs): optimised, with line-table debug info
# (-g1), which keeps stack traces and gdb backtraces readable at a fraction of
# the cost of full -g.
th_configure_native() {
    cmake -S "${TH_ROOT}" -B "${th_native_dir}" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
}

# AddressSanitizer + UndefinedBehaviorSanitizer, unoptimised with full debug
# info and asserts on: -O1 would roughly double the compile time of the test
# programs for a few seconds less of test time. Benchmarks are not built.
th_configure_sanitize() {
    cmake -S "${TH_ROOT}" -B "${th_sanitize_dir}" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g" -DCMAKE_C_FLAGS_DEBUG="-O0 -g" \
        -DTH_SANITIZE=ON -DTH_BENCH=OFF
}

# Web build: the game's page and the test programs. The code is compiled at
# -O3 (with SIMD and wasm exceptions, cmake/WebDependencies.cmake) for the
# page's speed: cmake/WebFlags.md has the measurements. The test programs are
# linked at -O1 (th_web_test), about seven times faster than -O3 (no full
# wasm-opt pass), and run in about a second either way.
th_configure_web() {
    emcmake cmake -S "${TH_ROOT}" -B "${th_web_dir}" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O3 -DNDEBUG" \
        -DTH_BENCH=OFF
}

# The game's web page (trinklets-hop.html, .js, .wasm, .data) is built in the
# web build folder, next to the test programs, whose libraries it shares.
th_web_game_dir="${th_web_dir}/game"

th_have_emscripten() {
    command -v emcmake > /dev/null 2>&1 && command -v em++ > /dev/null 2>&1 && command -v node > /dev/null 2>&1
}

# True when the configured build in $1 has a target named $2.
th_has_target() {
    local targets
    targets="$(ninja -C "$1" -t targets all 2> /dev/null)" || return 1
    grep -q "^$2: " <<< "${targets}"
}
