#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the lines a change
# touches, builds the aquarium with warnings as errors and runs every test;
# then the unit and GL tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer. The benchmarks are compiled last, so that no
# test waits for them.
set -euo pipefail
source "$(dirname "$0")/common.sh"

# The commit a change is measured from: where HEAD left main, or HEAD itself
# on main or in a clone that knows no main (then only what is not committed
# counts).
format_base() {
    local ref
    for ref in origin/main main; do
        if git -C "$top" rev-parse -q --verify "$ref^{commit}" >/dev/null; then
            git -C "$top" merge-base HEAD "$ref" 2>/dev/null && return
        fi
    done
    git -C "$top" rev-parse HEAD
}

# The changed lines must look as .clang-format says; untouched code is left
# as it is. Needs no network; a tree without git history is not checked.
check_format() {
    if ! git -C "$top" rev-parse --verify -q HEAD >/dev/null 2>&1; then
        echo "Formatting: no git history here, not checked"
        return
    fi
    local base diff
    base=$(format_base)
    diff=$(cd "$top" && git clang-format --diff "$base")
    if [[ $diff == diff* ]]; then
        echo "$diff"
        echo "These changed lines need formatting: run  git clang-format $base" >&2
        exit 1
    fi
    echo "Formatting: the lines changed since ${base:0:12} are formatted"
}

timings=()
lap_start=$SECONDS
# lap NAME: how long the stage that just ended took.
lap() {
    timings+=("$(printf '%-36s %5d s' "$1" $((SECONDS - lap_start)))")
    lap_start=$SECONDS
}

install_missing run build test
lap "packages"
check_format
lap "formatting of the changed lines"

build_dir=${MARLUNE_BUILD_DIR:-$top/build}
configure "$build_dir" Release -DMARLUNE_WERROR=ON
build "$build_dir" marlune all_tests
lap "build, warnings as errors"

# The tests run with a home of their own, so that nothing they do reaches
# the real user's files; each whole-program test makes a fresher one still.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/marlune-tests.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{home,config,cache,runtime,tmp}
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" \
       XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" \
       TMPDIR="$scratch/tmp"
unset DISPLAY WAYLAND_DISPLAY

ctest --test-dir "$build_dir" --output-on-failure -j 2
lap "tests"

# The unit and GL tests once more, built with clang under AddressSanitizer
# and UndefinedBehaviorSanitizer, and the fuzz targets of the picture
# parsers and of the profile file over their seed files. LeakSanitizer
# looks only at the picture parsers, which use neither Qt nor GL: elsewhere
# Mesa's and D-Bus's own allocations at exit, and its crash on the thread
# storage of loaded plugins, would drown anything it said about ours.
sanitize_dir=${MARLUNE_SANITIZE_DIR:-$top/build-sanitize}
sanitize_flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ configure "$sanitize_dir" RelWithDebInfo \
    -DCMAKE_C_FLAGS="$sanitize_flags" -DCMAKE_CXX_FLAGS="$sanitize_flags" \
    -DMARLUNE_BUILD_FUZZERS=ON -DMARLUNE_BUILD_BENCH=OFF -DMARLUNE_WERROR=ON >/dev/null
build "$sanitize_dir" all_unit_tests all_gl_tests picture_fuzzers profile_file_fuzz
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$sanitize_dir" --output-on-failure -j 2 -L 'unit|gl'
"$sanitize_dir/tests/assets/picture_parser_tests" --gtest_brief=1
seeds=$top/tests/assets/fuzz/seeds
fuzzers=$sanitize_dir/tests/assets/fuzz
"$fuzzers/keyed_bitmap_fuzz" -runs=0 "$seeds/bitmap"
"$fuzzers/stored_bitmap_fuzz" -runs=0 "$seeds/bitmap"
"$fuzzers/picture_completeness_fuzz" -runs=0 "$seeds/bitmap" "$seeds/jpeg"
"$sanitize_dir/tests/settings/fuzz/profile_file_fuzz" -runs=0 "$top/tests/settings/fuzz/seeds/profile"
lap "sanitizer build and tests"

# What is left of the main build: the benchmarks.
build "$build_dir"
lap "benchmarks"

echo
echo "Every check passed:"
printf '  %s\n' "${timings[@]}"
