# Shared by ./run and ./run-tests.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing_packages() {
    install_packages $(grep -v '^#' "$root/tools/packages.txt")
}

# Installs those of the named Debian packages that are missing.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: install the equivalents of these Debian packages yourself: $*" >&2
        return
    fi
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures the preset that the command line names. Sets `build` to its folder and `arguments` to the rest of the line.
prepare_build() {
    local preset=release
    arguments=()
    while (($#)); do
        if [[ $1 == --preset ]]; then
            preset=${2:?--preset needs a name: dev, release, asan or tsan}
            shift
        else
            arguments+=("$1")
        fi
        shift
    done

    install_missing_packages
    build=$root/build/$preset
    [[ -f $build/build.ninja ]] || cmake -S "$root" --preset "$preset"
}
