# SPDX-License-Identifier: MIT
# Cross toolchain for the arm64 package (g++-aarch64-linux-gnu): the 64-bit
# Raspberry Pi OS and Debian for arm64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(zavit_cross_triplet aarch64-linux-gnu)
set(zavit_debian_arch arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
