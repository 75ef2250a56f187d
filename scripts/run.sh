#!/usr/bin/env bash
# Installs what is missing, builds the aquarium in Release and starts it.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing run build
configure "$top/build" Release
build "$top/build" marlune
exec "$top/build/marlune"
