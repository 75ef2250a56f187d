# Shared by run.sh and test.sh: install what is missing, then build.
# Sourced, not run.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/.." && pwd)

# required_packages SECTION...: the packages listed under [SECTION] in
# packages.txt, for each section named.
required_packages() {
    local wanted=" $* "
    awk -v wanted="$wanted" '
        /^[[:space:]]*(#|$)/ { next }
        /^\[.*\]$/ { section = substr($0, 2, length($0) - 2); next }
        index(wanted, " " section " ") { print $1 }
    ' "$here/packages.txt"
}

# missing_packages SECTION...
missing_packages() {
    local pkg status
    for pkg in $(required_packages "$@"); do
        status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)
        [ "$status" = "install ok installed" ] || echo "$pkg"
    done
}

# install_missing SECTION...: the packages of those sections of packages.txt.
install_missing() {
    local missing
    missing=$(missing_packages "$@" | tr '\n' ' ')
    missing=${missing% }
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "These Debian packages are missing. Install them, then run this command again:" >&2
        echo "  sudo apt-get install -y --no-install-recommends $missing" >&2
        exit 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing
}

# configure DIR BUILD_TYPE [extra cmake args...]
configure() {
    local dir=$1 type=$2
    shift 2
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
}

# build DIR [targets...]: all targets when none are named.
build() {
    local dir=$1
    shift
    local targets=()
    local target
    for target in "$@"; do targets+=(--target "$target"); done
    cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}
