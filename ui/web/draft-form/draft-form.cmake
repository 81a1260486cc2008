# SPDX-License-Identifier: MIT
# A stand-in for the form tool until it lands: index.html from the page's
# template with the hand-written controls of controls.html (the tool's
# markup for ui/Zavit.ui), and form.css copied as it is.
#   cmake -DTEMPLATE=index.html.in -DCONTROLS=controls.html -DFORM_CSS=form.css
#         -DTITLE=Zavit -DOUT=dir -P draft-form.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} page)
file(READ ${CONTROLS} controls)
string(REGEX REPLACE "\n$" "" controls "${controls}")
string(FIND "${page}" "\n<!-- @FORM@ -->\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TEMPLATE}: no line that is <!-- @FORM@ --> alone")
endif()
string(REPLACE "\n<!-- @FORM@ -->\n" "\n${controls}\n" page "${page}")
string(REPLACE "@TITLE@" "${TITLE}" page "${page}")
file(WRITE ${OUT}/index.html "${page}")
file(COPY_FILE ${FORM_CSS} ${OUT}/form.css ONLY_IF_DIFFERENT)
