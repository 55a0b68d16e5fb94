#!/usr/bin/env bash
# The release as a packager makes it: a staged install (DESTDIR) and cpack. Neither may write a
# desktop entry, since neither is where the folder will run; a staged install must not touch
# the user's menu either; cpack makes archives of the folder and refuses system packages.
# usage: release_install.sh <build folder>
set -euo pipefail
build=$(cd -P -- "$1" >/dev/null && pwd)

# shellcheck source=checks.sh source-path=SCRIPTDIR
source "$(dirname -- "$0")/checks.sh"

# The user's menu already holds a Lindquay entry of some other folder.
export XDG_DATA_HOME="$work/data"
menu_entry="$XDG_DATA_HOME/applications/lindquay.desktop"
mkdir -p "$(dirname "$menu_entry")"
echo "the entry of another Lindquay folder" >"$menu_entry"

check_staged_install() {
    local stage="$work/stage"
    DESTDIR="$stage" cmake --install "$build" --prefix /opt >"$work/staged.log" 2>&1 \
        || { fail "the staged install failed"; cat "$work/staged.log"; return; }
    [ -x "$stage/opt/lindquay/lindquay" ] || fail "the staged install lacks opt/lindquay/lindquay"
    local mentions
    mentions=$(grep -rlF "$stage" "$stage" || true)
    [ -z "$mentions" ] || fail "the staged install wrote the staging path into: $mentions"
    [ "$(cat "$menu_entry")" = "the entry of another Lindquay folder" ] \
        || fail "the staged install changed the user's menu entry"
}

check_no_system_package() {
    local output="$work/deb"
    if (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$output") >"$work/deb.log" 2>&1; then
        fail "cpack -G DEB made a package"
    fi
    grep -q "portable folder" "$work/deb.log" || { fail "cpack -G DEB gave no reason:"; cat "$work/deb.log"; }
    [ -z "$(find "$work" -name '*.deb')" ] || fail "cpack -G DEB left a .deb"
}

check_archive() {
    local output="$work/tgz" archive listing
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G TGZ -B "$output") >"$work/tgz.log" 2>&1 \
        || { fail "cpack -G TGZ failed"; cat "$work/tgz.log"; return; }
    archive=$(find "$output" -maxdepth 1 -name 'lindquay-*.tar.gz')
    listing=$(tar -tzf "$archive")
    local file
    for file in lindquay lindquay-tree lindquay-export lindquay-mirror lindquay.png desktop-entry.sh 使用说明.txt; do
        grep -qxF "lindquay/$file" <<<"$listing" || fail "the archive lacks lindquay/$file"
    done
    if grep -qF "lindquay.desktop" <<<"$listing"; then
        fail "the archive holds a desktop entry made where it was packed"
    fi
    [ "$(cat "$menu_entry")" = "the entry of another Lindquay folder" ] \
        || fail "packing changed the user's menu entry"
}

check_staged_install
check_no_system_package
check_archive
end_checks "release: staged install and packs as expected"
