#!/usr/bin/env bash
# ensure_packages from scripts/packages.sh against stand-ins for dpkg-query, id, sudo and
# apt-get: what it installs, through what, and what it prints when it cannot install.
# usage: setup_packages.sh <scripts/packages.sh>
set -euo pipefail
packages_script="$1"

# shellcheck source=checks.sh source-path=SCRIPTDIR
source "$(dirname -- "$0")/checks.sh"

# Stand-ins, steered by files in $work: status/<package> holds dpkg's status of an installed
# package; uid holds the user id; sudo_refuses makes sudo refuse. apt-get and sudo log their
# calls to $work/calls.
make_stand_ins() {
    local bin="$work/bin"
    mkdir -p "$bin" "$work/status"
    cat >"$bin/dpkg-query" <<STANDIN
#!/bin/sh
package=\$(for last; do :; done; printf '%s' "\$last")
[ -f "$work/status/\$package" ] || exit 1
cat "$work/status/\$package"
STANDIN
    cat >"$bin/id" <<STANDIN
#!/bin/sh
cat "$work/uid"
STANDIN
    cat >"$bin/sudo" <<STANDIN
#!/bin/sh
echo "sudo \$*" >>"$work/calls"
[ -e "$work/sudo_refuses" ] && exit 1
[ "\$1" = -n ] && shift
[ "\$1" = true ] && exit 0
exec "\$@"
STANDIN
    cat >"$bin/apt-get" <<STANDIN
#!/bin/sh
echo "apt-get \$*" >>"$work/calls"
STANDIN
    ln -s "$(command -v env)" "$bin/env"
    ln -s "$(command -v cat)" "$bin/cat"
    chmod +x "$bin"/*
}

# One case: ensure_packages run in a fresh shell that sees only the stand-ins (and sudo only
# when asked), for a group of two packages (or the packages in $group, when set).
#   run_case SUDO(yes|refuses|none) UID STATUS_OF_FIRST STATUS_OF_SECOND
# Sets rc, said (stdout and stderr) and calls (the logged apt-get and sudo calls).
run_case() {
    local sudo="$1" uid="$2" first="$3" second="$4"
    rm -rf "${work:?}/status" "${work:?}/calls" "${work:?}/sudo_refuses" "${work:?}/bin"
    make_stand_ins
    [ "$sudo" = none ] && rm "$work/bin/sudo"
    [ "$sudo" = refuses ] && touch "$work/sudo_refuses"
    echo "$uid" >"$work/uid"
    [ -z "$first" ] || echo "$first" >"$work/status/first-package"
    [ -z "$second" ] || echo "$second" >"$work/status/second-package"
    rc=0
    said=$(PATH="$work/bin" /bin/bash -c '
        source "$1"
        read -ra LINDQUAY_PACKAGES_PAIR <<<"$2"
        ensure_packages pair' _ "$packages_script" "${group:-first-package second-package}" </dev/null 2>&1) || rc=$?
    calls=$(cat "$work/calls" 2>/dev/null || true)
}

installed="install ok installed"
held="hold ok installed"
line="apt-get install -y --no-install-recommends second-package"

# sudo   uid   first        second        expected result
cases=(
    "yes     1000 installed    installed     nothing"
    "yes     1000 held         installed     nothing"
    "none    1000 held         held          nothing"
    "yes     0    installed    removed       as-root"
    "none    0    installed    removed       as-root"
    "yes     1000 installed    removed       through-sudo"
    "refuses 1000 installed    removed       line"
    "none    1000 held         removed       line"
)

status_of() {
    case "$1" in
        installed) echo "$installed" ;;
        held) echo "$held" ;;
        removed) echo "deinstall ok config-files" ;;
    esac
}

for case_line in "${cases[@]}"; do
    read -r sudo uid first second expected <<<"$case_line"
    run_case "$sudo" "$uid" "$(status_of "$first")" "$(status_of "$second")"
    name="sudo $sudo, uid $uid, $first and $second"
    case "$expected" in
        nothing)
            if [ "$rc" -ne 0 ] || [ -n "$calls" ] || [ -n "$said" ]; then
                fail "$name: expected no install and no output, got rc $rc, calls: $calls; said: $said"
            fi
            ;;
        as-root)
            if [ "$rc" -ne 0 ] || [ "$calls" != $'apt-get update -qq\n'"$line" ]; then
                fail "$name: expected apt-get as root, got rc $rc, calls: $calls"
            fi
            ;;
        through-sudo)
            if [ "$rc" -ne 0 ] || ! grep -qxF "sudo apt-get update -qq" <<<"$calls" \
                || ! grep -qxF "apt-get update -qq" <<<"$calls" || ! grep -qxF "$line" <<<"$calls"; then
                fail "$name: expected apt-get through sudo, got rc $rc, calls: $calls"
            fi
            ;;
        line)
            if [ "$rc" -eq 0 ] || grep -q "^apt-get\|^sudo apt-get" <<<"$calls" \
                || ! grep -qxF "    apt-get update && $line" <<<"$said"; then
                fail "$name: expected the line to run as root and no install, got rc $rc, calls: $calls; said: $said"
            fi
            ;;
    esac
done

# Groups share packages (a group may take in another): a missing package named twice is
# installed once.
group="second-package first-package second-package" run_case yes 0 "$installed" ""
if [ "$rc" -ne 0 ] || [ "$calls" != $'apt-get update -qq\n'"$line" ]; then
    fail "a package named twice in a group: expected one install of it, got rc $rc, calls: $calls"
fi

end_checks "package set-up: all ${#cases[@]} cases passed"
