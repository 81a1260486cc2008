# SPDX-License-Identifier: MIT
# The form FROM, with its control Edit1 renamed Edit9 and nothing else, as
# TO: cmake -DFROM=... -DTO=... -P rename_control.cmake
file(READ ${FROM} form)
string(REPLACE "name=\"Edit1\"" "name=\"Edit9\"" renamed "${form}")
string(REPLACE "<tabstop>Edit1</tabstop>" "<tabstop>Edit9</tabstop>" renamed "${renamed}")
if(renamed STREQUAL form)
  message(FATAL_ERROR "${FROM} has no control Edit1")
endif()
file(WRITE ${TO} "${renamed}")
