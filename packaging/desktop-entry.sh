#!/bin/sh
# Writes lindquay.desktop beside this script, pointing at the program and icon in this folder.
# With --install it also places the entry in the user's application menu.
# Run it again after moving the folder.
set -eu
folder=$(cd "$(dirname "$0")" && pwd)
entry="$folder/lindquay.desktop"
# Paths in a desktop entry's Exec key are quoted, with \ " ` $ escaped.
quoted=$(printf '%s' "$folder/lindquay" | sed -e 's/[\\"`$]/\\\\&/g' -e 's/%/%%/g')
cat >"$entry" <<DESKTOP
[Desktop Entry]
Type=Application
Version=1.0
Name=Lindquay
Name[zh_CN]=网盘本地镜像工具
GenericName=Cloud drive cache mirror
GenericName[zh_CN]=网盘缓存目录镜像
Comment=Lists a cloud drive's cache database and rebuilds its folder tree on the local disk
Comment[zh_CN]=读取网盘缓存数据库，在本地重建网盘的目录结构
Exec="$quoted"
Path=$folder
Icon=$folder/lindquay.png
Terminal=false
Categories=Utility;FileTools;
DESKTOP
chmod +x "$entry"
if [ "${1:-}" = "--install" ]; then
    applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
    mkdir -p "$applications"
    cp "$entry" "$applications/lindquay.desktop"
    echo "Installed $applications/lindquay.desktop"
fi
