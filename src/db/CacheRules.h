#pragma once

#include "text/Encoding.h"

#include <string>
#include <string_view>

// How the program reads the cloud-drive client's cache, kept in one place for the file list,
// the mirror and the export. Header only: it needs no SQLite.
namespace lindquay {

// The cache database's file name in the run directory, as UTF-8.
inline constexpr std::string_view kCacheFileNameUtf8 = "BaiduYunCacheFileV0.db";
// The mirror's root folder in the run directory, as UTF-8.
inline constexpr std::string_view kMirrorFolderNameUtf8 = "网盘本地镜像";

// The same names as program texts.
inline std::string cacheFileName() {
    return gb18030(kCacheFileNameUtf8);
}
inline std::string mirrorFolderName() {
    return gb18030(kMirrorFolderNameUtf8);
}

// Whether a row of cache_file is a folder, from the texts of its isdir and file_size cells. The
// client marks each row: isdir "1" is a folder and "0" a file, whatever the size says, so that
// an empty file stays a file. Only where that mark is missing (no isdir column, which gives an
// empty cell, or NULL) or unusable (any other text) does a size of exactly "0" make a folder,
// as caches without the mark are read. The texts are the same in UTF-8 and program text.
constexpr bool isFolderEntry(std::string_view isdirCell, std::string_view fileSizeCell) {
    if (isdirCell == "1") {
        return true;
    }
    if (isdirCell == "0") {
        return false;
    }
    return fileSizeCell == "0";
}

} // namespace lindquay
