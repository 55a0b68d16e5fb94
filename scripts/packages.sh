# shellcheck shell=bash
# The Debian packages the project needs, in one place, and the routine that installs the
# missing ones. Sourced by run.sh, test.sh, screenshots.sh and .ci/run:
#     source scripts/packages.sh && ensure_packages test
# Groups: run (build and start the program), windows (cross-build the Windows program and run
# it under Wine), test (the tests of both builds), ci (also the sanitizer and fuzz builds),
# bench (also what the benchmarks compare with), screenshots (the README's pictures). When
# every package of the group is installed, nothing is installed and the network is not touched.

# The groups are read by name in missing_packages.
# shellcheck disable=SC2034
{
    LINDQUAY_PACKAGES_RUN=(
        cmake ninja-build g++ pkg-config
        qt6-base-dev qt6-translations-l10n fonts-wqy-microhei
        libsqlite3-dev liburing-dev
    )
    # Wine is installed without recommendations: they would bring in a desktop's worth of
    # packages. tcl, dpkg-dev, g++, libc6-dev and make turn Debian's source package of SQLite
    # into its amalgamation and draw the program's icon (both run small programs built for
    # the build machine); the GoogleTest sources are built with the cross compiler; locales
    # makes the Chinese and English locales the program is tried under, with unzip and sqlite3
    # to unpack the release and write a cache beside it; bubblewrap keeps the tests under Wine
    # from writing anywhere but the project and the temporary folder.
    LINDQUAY_PACKAGES_WINDOWS=(
        cmake ninja-build
        g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
        wine wine64 fonts-wine
        tcl dpkg-dev g++ libc6-dev make googletest
        locales xvfb xdotool fonts-wqy-microhei unzip sqlite3 bubblewrap
    )
    LINDQUAY_PACKAGES_TEST=(
        "${LINDQUAY_PACKAGES_RUN[@]}"
        libgtest-dev googletest
        xvfb xdotool
        shellcheck desktop-file-utils libglib2.0-bin python3
        "${LINDQUAY_PACKAGES_WINDOWS[@]}"
    )
    LINDQUAY_PACKAGES_CI=(
        "${LINDQUAY_PACKAGES_TEST[@]}"
        clang libclang-rt-14-dev
    )
    LINDQUAY_PACKAGES_BENCH=(
        "${LINDQUAY_PACKAGES_RUN[@]}"
        libbenchmark-dev tree
    )
    LINDQUAY_PACKAGES_SCREENSHOTS=(
        "${LINDQUAY_PACKAGES_RUN[@]}"
        xvfb xauth
    )
}

# Prints the packages of a group that are not installed, one per line and each once (groups
# share packages). A package on hold is installed all the same ("hold ok installed").
missing_packages() {
    local -n wanted="LINDQUAY_PACKAGES_${1^^}"
    local -A seen=()
    local package
    for package in "${wanted[@]}"; do
        [ -z "${seen[$package]:-}" ] || continue
        seen[$package]=1
        case "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" in
            *" ok installed") ;;
            *) echo "$package" ;;
        esac
    done
}

# Succeeds when sudo will run commands for us: without asking, or after asking at a terminal.
sudo_works() {
    command -v sudo >/dev/null 2>&1 || return 1
    sudo -n true 2>/dev/null && return 0
    [ -t 0 ] && sudo -v
}

ensure_packages() {
    local group="$1"
    local missing
    mapfile -t missing < <(missing_packages "$group")
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    local -a install=(apt-get install -y --no-install-recommends "${missing[@]}")
    local -a as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! sudo_works; then
            echo "Missing Debian packages: ${missing[*]}" >&2
            echo "This needs root, and sudo is not available to this user. As root, run:" >&2
            echo "    apt-get update && ${install[*]}" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Installing the missing Debian packages: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
}

# Makes each named locale (zh_CN.UTF-8, say) that the system lacks, as root or through sudo. A
# locale that can't be made is only reported: the test that needs it says what to do.
ensure_locales() {
    local name
    local -a as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_works || { echo "Can't make the locales $* without root" >&2; return 0; }
        as_root=(sudo)
    fi
    for name in "$@"; do
        locale -a 2>/dev/null | tr -d '-' | grep -qixF -- "${name//-/}" && continue
        echo "Making the locale $name"
        "${as_root[@]}" localedef -i "${name%%.*}" -f UTF-8 "$name" ||
            echo "Could not make the locale $name" >&2
    done
}
