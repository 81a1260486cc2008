# SPDX-License-Identifier: MIT
# 32-bit ARM Linux with hardware floating point, Debian's armhf
# (g++-arm-linux-gnueabihf: ARMv7, Thumb-2), little-endian, 32-bit words and
# no 128-bit integer type, long double the same as double; runs under
# qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(zavit_cross_triplet arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
