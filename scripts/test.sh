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

ctest --test-dir "$build_dir" --output-on-failure -j 2
