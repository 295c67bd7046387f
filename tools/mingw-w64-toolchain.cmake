# SPDX-License-Identifier: MIT
# Builds for 64-bit Windows with Debian's mingw-w64 (POSIX threads) and runs
# what it builds (tests, their discovery) under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# A Qt built for Windows (tools/build-windows-qt prints its folder) is
# searched beside mingw's own folder, which holds none.
set(CHROVANT_WINDOWS_QT "" CACHE PATH "Folder of a Qt built for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CHROVANT_WINDOWS_QT)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CHROVANT_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's runtime goes into each program, so Wine needs no DLLs from
# the compiler's folders.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(CHROVANT_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CHROVANT_WINE})
