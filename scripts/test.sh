#!/usr/bin/env bash
# Installs what is missing, builds the aquarium and runs every test.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing
build_dir=${MARLUNE_BUILD_DIR:-$top/build}
build "$build_dir" Release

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

# The picture parsers once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), and their fuzz targets and the profile
# file's over the seed files. Only these few targets are built in that tree.
sanitize_dir=${MARLUNE_SANITIZE_DIR:-$top/build-sanitize}
sanitize_flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S "$top" -B "$sanitize_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$sanitize_flags" -DCMAKE_CXX_FLAGS="$sanitize_flags" \
    -DMARLUNE_BUILD_FUZZERS=ON -DMARLUNE_BUILD_BENCH=OFF >/dev/null
cmake --build "$sanitize_dir" -j "$(nproc)" --target picture_parser_tests picture_fuzzers profile_file_fuzz
"$sanitize_dir/tests/assets/picture_parser_tests" --gtest_brief=1
seeds=$top/tests/assets/fuzz/seeds
fuzzers=$sanitize_dir/tests/assets/fuzz
"$fuzzers/keyed_bitmap_fuzz" -runs=0 "$seeds/bitmap"
"$fuzzers/stored_bitmap_fuzz" -runs=0 "$seeds/bitmap"
"$fuzzers/picture_completeness_fuzz" -runs=0 "$seeds/bitmap" "$seeds/jpeg"
"$sanitize_dir/tests/settings/fuzz/profile_file_fuzz" -runs=0 "$top/tests/settings/fuzz/seeds/profile"

# Every test of the main build; its summary line ends the log.
ctest --test-dir "$build_dir" --output-on-failure -j 2
