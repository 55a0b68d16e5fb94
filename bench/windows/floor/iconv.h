/* iconv for the read floor on Windows, where the C runtime has none: the one conversion the
 * floor asks for (UTF-8 to code page 936) through the system's own converters, UTF-8 to UTF-16
 * with MultiByteToWideChar and UTF-16 to code page 936 with WideCharToMultiByte. A text that
 * is no valid UTF-8, or holds a character that code page 936 lacks, counts as failed
 * ((size_t)-1), as iconv's EILSEQ does; what was converted is kept either way. */
#ifndef LINDQUAY_FLOOR_ICONV_H
#define LINDQUAY_FLOOR_ICONV_H

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

typedef struct FloorConverter* iconv_t;

struct FloorConverter {
    UINT target;
    wchar_t* wide;
    size_t wideCapacity;
};

static iconv_t iconv_open(const char* to, const char* from) {
    if (strcmp(to, "CP936") != 0 || strcmp(from, "UTF-8") != 0) {
        errno = EINVAL;
        return (iconv_t)-1;
    }
    struct FloorConverter* converter = (struct FloorConverter*)calloc(1, sizeof *converter);
    if (converter)
        converter->target = 936;
    return converter ? converter : (iconv_t)-1;
}

static size_t iconv(iconv_t converter, char** in, size_t* inLeft, char** out, size_t* outLeft) {
    if (*inLeft == 0)
        return 0;
    if (*inLeft > converter->wideCapacity) {
        free(converter->wide);
        converter->wideCapacity = *inLeft * 2;
        converter->wide = (wchar_t*)malloc(converter->wideCapacity * sizeof(wchar_t));
        if (!converter->wide) {
            converter->wideCapacity = 0;
            errno = ENOMEM;
            return (size_t)-1;
        }
    }
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, *in, (int)*inLeft,
                                               converter->wide, (int)converter->wideCapacity);
    if (wideLength == 0) {
        errno = EILSEQ;
        return (size_t)-1;
    }
    BOOL lossy = FALSE;
    const int written = WideCharToMultiByte(converter->target, 0, converter->wide, wideLength, *out,
                                            (int)*outLeft, NULL, &lossy);
    if (written == 0) {
        errno = E2BIG;
        return (size_t)-1;
    }
    *in += *inLeft;
    *inLeft = 0;
    *out += written;
    *outLeft -= (size_t)written;
    if (lossy) {
        errno = EILSEQ;
        return (size_t)-1;
    }
    return 0;
}

static int iconv_close(iconv_t converter) {
    free(converter->wide);
    free(converter);
    return 0;
}

#endif
