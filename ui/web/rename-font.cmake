# SPDX-License-Identifier: MIT
# The page's font, Zavit Sans, and its licence, told here once: it is
# Liberation Sans 2 (Arial's metric twin, Debian's), cut to Latin-1, which
# is all that the calculation reads of a field, without hinting, as WOFF2
# (ui/web/CMakeLists.txt), so that every control's text fits its box as on
# the desktop also where there is no Arial. Cut, it is a modified version,
# which its licence, the SIL Open Font License, lets carry no Reserved Font
# Name, Liberation: this gives it a name of its own, the family, full,
# unique and PostScript names (name table ids 1, 3, 4, 6, 16, 17, 18) of a
# dump of its name table (ttx -t name), "Liberation Sans" becoming NAME.
# The copyright and the trademark notice stay as they are, and the licence
# goes with the font, as fonts/LICENSE.txt.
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
