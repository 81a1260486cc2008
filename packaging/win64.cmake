# SPDX-License-Identifier: MIT
# Cross toolchain for Windows on x86-64: Debian's mingw-w64 with POSIX
# threads (g++-mingw-w64-x86-64-posix). What it builds runs here under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(zavit_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${zavit_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${zavit_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${zavit_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${zavit_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# One executable with nothing beside it: the compiler's run time linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
