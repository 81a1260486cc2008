# SPDX-License-Identifier: MIT
# Gives a cut font a name of its own: the family, full, unique and
# PostScript names (name table ids 1, 3, 4, 6, 16, 17, 18) of a dump of
# its name table (ttx -t name), "Liberation Sans" becoming NAME. Its
# licence, the SIL Open Font License, lets no modified version carry its
# Reserved Font Name, Liberation; the copyright and the trademark notice
# stay as they are.
#   cmake -DTTX=name.ttx -DNAME="Zavit Sans" -P rename-font.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${TTX} lines)
string(REPLACE " " "" compact "${NAME}")
set(out "")
set(renamed OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "<namerecord nameID=\"([0-9]+)\"")
    set(renamed OFF)
    if(CMAKE_MATCH_1 MATCHES "^(1|3|4|6|16|17|18)$")
      set(renamed ON)
    endif()
  elseif(renamed)
    string(REPLACE "Liberation Sans" "${NAME}" line "${line}")
    string(REPLACE "LiberationSans" "${compact}" line "${line}")
  endif()
  string(APPEND out "${line}\n")
endforeach()
file(WRITE ${TTX} "${out}")
