# SPDX-License-Identifier: MIT
# The window's form, Zavit.ui, read and checked once by the build's compiler
# (zavit_form, form/) and written out for the front ends. Included by
# ui/CMakeLists.txt.
#
#   zavit::ui_form              a library that defines ui::ZavitForm(), with
#                               ZavitForm.h (the window's controls by name,
#                               form/FormWriter.h) and ZavitForm.rc (the
#                               Windows program's resources of the form) on
#                               its include path
#   zavit_form_files            the target that writes them
#   zavit_form_cpp(form dir target)
#                               the same of another form, by another target
#   zavit_web_form(page dir images)
#                               the web page's index.html, from the page
#                               `page` with the form's place in it, form.css
#                               and form.js, made in dir for a target of the
#                               caller's folder that depends on them; the
#                               list `images`, the page's pictures, must be
#                               those that the form names; what depends
#                               on them depends on ${zavit_web_form_stamp}
#   zavit_form_check_qrc(target qrc)
#                               target checks that the Qt resource
#                               collection qrc holds the form's images
#
# A form that breaks a rule stops the build with its line and the fault.
# Each step leaves a stamp, and the compiler rewrites only the files whose
# text changes: a build with nothing to do runs none of them.

set(zavit_form ${CMAKE_CURRENT_SOURCE_DIR}/Zavit.ui)
set(zavit_assets ${CMAKE_CURRENT_SOURCE_DIR}/assets)
file(GLOB zavit_form_images CONFIGURE_DEPENDS ${zavit_assets}/*.bmp ${zavit_assets}/*.png)

if(CMAKE_CROSSCOMPILING)
  # Built for this machine, with its compiler, in a build of its own.
  include(ExternalProject)
  set(ZAVIT_HOST_CXX c++ CACHE STRING "The C++ compiler of the machine that builds, for the form's compiler")
  set(zavit_host ${CMAKE_BINARY_DIR}/host)
  set(zavit_form_tool ${zavit_host}/form/zavit_form)
  ExternalProject_Add(zavit_form_host
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/host
    BINARY_DIR ${zavit_host}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${ZAVIT_HOST_CXX} -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${zavit_form_tool})
  # Built again when a file of the compiler's build changes, and only then:
  # its own build then decides what to make again.
  file(GLOB zavit_form_tool_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/form/*
    ${PROJECT_SOURCE_DIR}/cmake/host/* ${PROJECT_SOURCE_DIR}/cmake/zavit_defaults.cmake)
  ExternalProject_Add_StepDependencies(zavit_form_host build ${zavit_form_tool_sources})
  # The target orders the build; the file makes what it wrote again when
  # the compiler changes.
  set(zavit_form_tool_target zavit_form_host ${zavit_form_tool})
else()
  set(zavit_form_tool $<TARGET_FILE:zavit_form>)
  set(zavit_form_tool_target zavit_form)
endif()

set_property(GLOBAL PROPERTY zavit_form_tool ${zavit_form_tool})
set_property(GLOBAL PROPERTY zavit_form_tool_target ${zavit_form_tool_target})

# zavit_form_cpp(form dir target): the target `target` writes the C++ of
# the form `form` (ZavitForm.cpp, .h and .rc) into dir.
function(zavit_form_cpp form dir target)
  get_property(tool GLOBAL PROPERTY zavit_form_tool)
  get_property(tool_target GLOBAL PROPERTY zavit_form_tool_target)
  set(assets ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/assets)
  file(GLOB images CONFIGURE_DEPENDS ${assets}/*.bmp ${assets}/*.png)
  add_custom_command(OUTPUT ${dir}/cpp.stamp
    BYPRODUCTS ${dir}/ZavitForm.cpp ${dir}/ZavitForm.h ${dir}/ZavitForm.rc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${tool} ${form} ${assets} --cpp ${dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${dir}/cpp.stamp
    DEPENDS ${tool_target} ${form} ${images}
    COMMENT "Reading the window's form" VERBATIM)
  add_custom_target(${target} DEPENDS ${dir}/cpp.stamp)
endfunction()

set(zavit_form_dir ${CMAKE_CURRENT_BINARY_DIR}/ZavitForm)
zavit_form_cpp(${zavit_form} ${zavit_form_dir} zavit_form_files)
add_library(zavit_ui_form STATIC ${zavit_form_dir}/ZavitForm.cpp)
add_library(zavit::ui_form ALIAS zavit_ui_form)
add_dependencies(zavit_ui_form zavit_form_files)
target_include_directories(zavit_ui_form PUBLIC ${zavit_form_dir})
target_link_libraries(zavit_ui_form PUBLIC zavit::form_model)
zavit_defaults(zavit_ui_form)

function(zavit_web_form page dir)
  get_filename_component(page ${page} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/web_form.stamp)
  add_custom_command(OUTPUT ${stamp}
    BYPRODUCTS ${dir}/index.html ${dir}/form.css ${dir}/form.js
    COMMAND ${zavit_form_tool} ${zavit_form} ${zavit_assets} --web ${page} ${dir} ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${zavit_form_tool_target} ${zavit_form} ${zavit_form_images} ${page}
    COMMENT "Writing the window's form for the web" VERBATIM)
  set(zavit_web_form_stamp ${stamp} PARENT_SCOPE)
endfunction()

function(zavit_form_check_qrc target qrc)
  get_filename_component(qrc ${qrc} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${zavit_form_tool} ${zavit_form} ${zavit_assets} --qrc ${qrc}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${zavit_form_tool_target} ${zavit_form} ${qrc}
    COMMENT "Checking the resources against the window's form" VERBATIM)
  add_custom_target(${target} DEPENDS ${stamp})
endfunction()
