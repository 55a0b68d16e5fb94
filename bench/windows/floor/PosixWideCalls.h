/* Forced into the mirror floor (-include) for its Windows build: the POSIX calls it makes on
 * paths become the C runtime's wide calls on the same path converted from UTF-8 to UTF-16, so
 * the floor makes the same names as the program, whatever the system's ANSI code page is:
 *   mkdir(path, mode)        -> _wmkdir(path)            (Windows folders have no mode)
 *   open(path, flags, mode)  -> _wopen(path, flags | _O_BINARY, _S_IREAD | _S_IWRITE)
 *   stat(path, &sb)          -> _wstat64(path), its st_mode copied into sb
 *   strndup                  -> a copy of at most n bytes (the C runtime has none)
 * A path that is no valid UTF-8 fails with EILSEQ, as a name the file system refuses. Nothing
 * else changes: the floor's loop, its cache of made folders and its counts are its own. */
#ifndef LINDQUAY_FLOOR_POSIX_WIDE_CALLS_H
#define LINDQUAY_FLOOR_POSIX_WIDE_CALLS_H

#include <direct.h>
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>
#include <windows.h>

/* Paths of up to 8192 bytes (the floor's own limit) in UTF-16. */
static const wchar_t* floor_wide_path(const char* path) {
    static wchar_t wide[8192];
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide, 8192) == 0) {
        errno = EILSEQ;
        return NULL;
    }
    return wide;
}

static int floor_mkdir(const char* path) {
    const wchar_t* wide = floor_wide_path(path);
    return wide ? _wmkdir(wide) : -1;
}

static int floor_open(const char* path, int flags, int mode) {
    (void)mode;
    const wchar_t* wide = floor_wide_path(path);
    return wide ? _wopen(wide, flags | _O_BINARY, _S_IREAD | _S_IWRITE) : -1;
}

static int floor_stat(const char* path, struct stat* sb) {
    const wchar_t* wide = floor_wide_path(path);
    struct _stat64 found;
    if (!wide || _wstat64(wide, &found) != 0)
        return -1;
    memset(sb, 0, sizeof *sb);
    sb->st_mode = found.st_mode;
    return 0;
}

static char* floor_strndup(const char* text, size_t most) {
    size_t length = 0;
    while (length < most && text[length])
        length++;
    char* copy = (char*)malloc(length + 1);
    if (copy) {
        memcpy(copy, text, length);
        copy[length] = '\0';
    }
    return copy;
}

#define mkdir(path, mode) floor_mkdir(path)
#define open(path, flags, mode) floor_open(path, flags, mode)
#define stat(path, sb) floor_stat(path, sb)
#define strndup floor_strndup

#endif
