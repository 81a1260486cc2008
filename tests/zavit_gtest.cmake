# SPDX-License-Identifier: MIT
# zavit_gtest(name source... LIBS lib...): one GoogleTest program, registered
# with CTest as unit tests, with the properties in ZAVIT_TEST_PROPERTIES too.
# Included by tests/ and by the cross build of the library's suite
# (tests/cross), where the tests run under qemu-user, which takes longer to
# list them; so do those of the Windows build under Wine.
include(GoogleTest)
function(zavit_gtest name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  zavit_defaults(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit ${ZAVIT_TEST_PROPERTIES})
endfunction()

# zavit_gtest_from_source(): GoogleTest built from Debian's sources (the
# googletest package) with the tests, for a target that Debian has no
# GoogleTest for: another processor, or Windows.
macro(zavit_gtest_from_source)
  set(ZAVIT_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (Debian's googletest package)")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZAVIT_GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endmacro()
