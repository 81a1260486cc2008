# SPDX-License-Identifier: MIT
# zavit_defaults(target): what every target of ours is built with, standard
# C++20 without extensions and the library's warnings (zavit_calc_warnings,
# calc/CMakeLists.txt, which calc/ keeps so that it builds on its own).
# Included by the project and by the cross build of the library's suite.
function(zavit_defaults target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  zavit_calc_warnings(${target})
endfunction()
