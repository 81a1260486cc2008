# SPDX-License-Identifier: MIT
# Cross toolchain for the armhf package (g++-arm-linux-gnueabihf: ARMv7 with
# hardware floating point, Debian's baseline for armhf): the 32-bit
# Raspberry Pi OS of a Pi 2 or later, and Debian for armhf.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(zavit_cross_triplet arm-linux-gnueabihf)
set(zavit_debian_arch armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
