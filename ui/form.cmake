# SPDX-License-Identifier: MIT
# The window's form, Zavit.ui, read and checked once by the build's reader
# (zavit_form, ui/shared) and written out for the front ends. Included by
# ui/CMakeLists.txt.
#
#   zavit::ui_form            a library that defines ui::ZavitForm()
#   zavit_web_form(page dir)  the web page's index.html, from the page
#                             `page` with the form's place in it, and
#                             form.css, made in dir for a target of the
#                             caller's folder that depends on them
#
# A form that breaks a rule stops the build with its line and the fault.

set(zavit_form ${CMAKE_CURRENT_SOURCE_DIR}/Zavit.ui)
set(zavit_assets ${CMAKE_CURRENT_SOURCE_DIR}/assets)
file(GLOB zavit_form_images CONFIGURE_DEPENDS ${zavit_assets}/*.bmp ${zavit_assets}/*.png)

if(CMAKE_CROSSCOMPILING)
  # Built for this machine, with its compiler, in a build of its own.
  include(ExternalProject)
  set(ZAVIT_HOST_CXX c++ CACHE STRING "The C++ compiler of the machine that builds, for the form's reader")
  set(zavit_host ${CMAKE_BINARY_DIR}/host)
  set(zavit_form_tool ${zavit_host}/ui_shared/zavit_form)
  ExternalProject_Add(zavit_form_host
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/host
    BINARY_DIR ${zavit_host}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${ZAVIT_HOST_CXX} -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=
    INSTALL_COMMAND ""
    # Its own build decides whether the reader's sources changed.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${zavit_form_tool})
  # The target orders the build; the file makes what it wrote again when
  # the reader changes.
  set(zavit_form_tool_target zavit_form_host ${zavit_form_tool})
else()
  set(zavit_form_tool $<TARGET_FILE:zavit_form>)
  set(zavit_form_tool_target zavit_form)
endif()

set(zavit_form_source ${CMAKE_CURRENT_BINARY_DIR}/ZavitForm.cpp)
add_custom_command(OUTPUT ${zavit_form_source}
  COMMAND ${zavit_form_tool} ${zavit_form} ${zavit_assets} --cpp ${zavit_form_source}
  DEPENDS ${zavit_form_tool_target} ${zavit_form} ${zavit_form_images}
  COMMENT "Reading the window's form" VERBATIM)
add_library(zavit_ui_form STATIC ${zavit_form_source})
add_library(zavit::ui_form ALIAS zavit_ui_form)
target_link_libraries(zavit_ui_form PUBLIC zavit::ui_shared)
zavit_defaults(zavit_ui_form)

function(zavit_web_form page dir)
  get_filename_component(page ${page} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  add_custom_command(OUTPUT ${dir}/index.html ${dir}/form.css
    COMMAND ${zavit_form_tool} ${zavit_form} ${zavit_assets} --web ${page} ${dir}
    DEPENDS ${zavit_form_tool_target} ${zavit_form} ${zavit_form_images} ${page}
    COMMENT "Writing the window's form for the web" VERBATIM)
endfunction()
