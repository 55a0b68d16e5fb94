# Cross-builds the Windows program on Debian with mingw-w64. Only the posix threading model has
# std::thread and std::mutex in GCC 12. Tests run through Wine (see scripts/wine.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file per program: without the static runtime, a program needs libstdc++-6.dll and its
# friends beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian puts no wine64 on the PATH; /usr/bin/wine asks for the 32-bit part.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

# GCC 12 warns of overlapping copies inside std::string that cannot happen (-Wrestrict, GCC bug
# 105329), here at -O2 and -O3 alike; the false reports would hide real warnings.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
