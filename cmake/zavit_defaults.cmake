# SPDX-License-Identifier: MIT
# zavit::options: what every target of ours is built with, as the usage
# requirements of one target: C++20 and the library's warnings
# (zavit::calc_warnings), and what the project adds to it (the sanitizers,
# the hardening: the top-level CMakeLists.txt). Nothing else is set for a
# whole folder, so what is built beside ours (GoogleTest from its sources)
# keeps its own flags.
# zavit_defaults(target): links it, and no extensions of the compiler's.
# Included by the project, by the cross build of the library's suite and by
# the build of the host's tools.
if(NOT TARGET zavit_options)
  add_library(zavit_options INTERFACE)
  add_library(zavit::options ALIAS zavit_options)
  target_compile_features(zavit_options INTERFACE cxx_std_20)
  # Resolved when the build is generated: calc/ may be added after this.
  # (The build of the host's tools has no calc/, and its code is built
  # with these warnings in the project's own build.)
  target_link_libraries(zavit_options INTERFACE $<TARGET_NAME_IF_EXISTS:zavit::calc_warnings>)
endif()

function(zavit_defaults target)
  target_link_libraries(${target} PRIVATE zavit::options)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
endfunction()
