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
