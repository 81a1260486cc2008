# SPDX-License-Identifier: MIT
# 64-bit ARM Linux (g++-aarch64-linux-gnu), little-endian, long double in
# IEEE quad; runs under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
