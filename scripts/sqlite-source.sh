#!/usr/bin/env bash
# Makes SQLite's amalgamation (sqlite3.c and sqlite3.h) from Debian's own source package, for
# the Windows build, which links it statically:
#     scripts/sqlite-source.sh OUTPUT_FOLDER
# The source index is fetched into the output folder with the system's own addresses, so the
# system's apt configuration is left as it is and no root is needed. Does nothing when the
# amalgamation is there already. Needs dpkg-dev (dpkg-source) and tcl (tclsh).
set -euo pipefail
unset CDPATH

output="$(realpath -m -s -- "${1:?usage: $0 OUTPUT_FOLDER}")"
# The folder may have been written by the Windows tests in their sandbox: a link left there
# would send this script, run outside it, to work (and remove) elsewhere.
if [ "$(realpath -m -- "$output")" != "$output" ]; then
    echo "$0: $output leads through a symbolic link; remove it and run again" >&2
    exit 1
fi
if [ -s "$output/sqlite3.c" ] && [ -s "$output/sqlite3.h" ]; then
    exit 0
fi
work="$output/debian-source"
apt_state="$work/apt"
rm -rf -- "$work"
mkdir -p -- "$apt_state/lists/partial" "$apt_state/cache/archives/partial" "$apt_state/parts"

# deb-src entries at the addresses of the system's deb entries, in both of apt's formats.
: >"$apt_state/sources.list"
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt_state/sources.list"
fi
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    sed 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' "$sources" \
        >"$apt_state/parts/$(basename -- "$sources")"
done
for list in /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$apt_state/sources.list"
done

apt_options=(
    -q
    -o "Dir::Etc::SourceList=$apt_state/sources.list"
    -o "Dir::Etc::SourceParts=$apt_state/parts"
    -o "Dir::State::Lists=$apt_state/lists"
    -o "Dir::Cache=$apt_state/cache"
    -o Debug::NoLocking=1
    -o "APT::Sandbox::User=$(id -un)"
)
echo "Fetching SQLite's source package from Debian"
apt-get "${apt_options[@]}" update >/dev/null
(cd -- "$work" && apt-get "${apt_options[@]}" source sqlite3 >/dev/null)

source_dir="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'sqlite3-*' | head -n 1)"
[ -n "$source_dir" ] || { echo "apt-get source gave no sqlite3 folder" >&2; exit 1; }
echo "Making the amalgamation from $(basename -- "$source_dir")"
mkdir -p -- "$work/build"
(cd -- "$work/build" && "$source_dir/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
cp -- "$work/build/sqlite3.c" "$work/build/sqlite3.h" "$output/"
rm -rf -- "$work"
