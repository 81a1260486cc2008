# SPDX-License-Identifier: MIT
# Cross toolchain for a Linux processor with Debian's g++-<triplet> (the
# toolchain file that includes this one sets CMAKE_SYSTEM_PROCESSOR, and
# zavit_cross_triplet where it is not <processor>-linux-gnu); the programs
# built with it run under qemu-user, with the target's C library from
# /usr/<triplet>.
set(CMAKE_SYSTEM_NAME Linux)
if(NOT DEFINED zavit_cross_triplet)
  set(zavit_cross_triplet ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
endif()
set(CMAKE_C_COMPILER ${zavit_cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${zavit_cross_triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${zavit_cross_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR} -L /usr/${zavit_cross_triplet})
