# SPDX-License-Identifier: MIT
# IBM Z Linux (g++-s390x-linux-gnu), big-endian, long double in IEEE quad;
# runs under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
