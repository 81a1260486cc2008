# SPDX-License-Identifier: MIT
# Cross toolchain for a Debian package of another architecture, on a Debian
# amd64 system with that architecture as a foreign one: Qt's libraries and
# development files of the architecture beside the native Qt's moc, uic and
# rcc, and Debian's g++-<triplet>. The toolchain file that includes this one
# sets CMAKE_SYSTEM_PROCESSOR, zavit_cross_triplet and zavit_debian_arch.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${zavit_cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${zavit_cross_triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${zavit_cross_triplet})
# Qt's tools run on the build machine; the libraries are the target's.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${zavit_debian_arch})
