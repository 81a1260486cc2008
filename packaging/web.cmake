# SPDX-License-Identifier: MIT
# Toolchain for the web page: WebAssembly with Debian's emscripten, as
# emcmake sets it up. What it builds for the tests runs under node.
#
# Exceptions are on everywhere: the library raises its failures as C++
# exceptions, and emscripten compiles and links without catching them
# unless told.
if(NOT ZAVIT_EMSCRIPTEN_ROOT)
  find_program(zavit_em_config NAMES em-config)
  if(zavit_em_config)
    execute_process(COMMAND ${zavit_em_config} EMSCRIPTEN_ROOT OUTPUT_VARIABLE zavit_emscripten_root
      OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE zavit_em_config_result)
  endif()
  if(NOT zavit_emscripten_root OR NOT zavit_em_config_result EQUAL 0)
    set(zavit_emscripten_root /usr/share/emscripten)
  endif()
  set(ZAVIT_EMSCRIPTEN_ROOT ${zavit_emscripten_root} CACHE PATH "emscripten's own folder (em-config EMSCRIPTEN_ROOT)")
endif()

# emscripten 3.1.6's loader takes node's fetch (on by default from node 18)
# for a web browser's, and cannot fetch a file path with it.
find_program(ZAVIT_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZAVIT_NODE} --no-experimental-fetch)

include(${ZAVIT_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# Linking runs emscripten's optimiser under node, which needs Debian's
# node-acorn; a node from elsewhere than Debian does not look in Debian's
# folder of node modules.
execute_process(COMMAND ${ZAVIT_NODE} -e "require('acorn')" RESULT_VARIABLE zavit_node_has_acorn
  OUTPUT_QUIET ERROR_QUIET)
if(NOT zavit_node_has_acorn EQUAL 0 AND EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
