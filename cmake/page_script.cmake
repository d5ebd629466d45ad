# Joins the results page's script files into the one script the page carries
# and makes the C++ source that carries it, squeezed as it is compiled
# (results/script_squeeze.h). Run by the build as a script:
#   cmake -DSCRIPTS=a.js,b.js -DTEMPLATE=page_script.cpp.in -DSOURCE=page_script.cpp
#         -DJOINED=page_script.js -P page_script.cmake
# The files are parts of one function: what one declares at its top, the
# others see, as they did when the script was one text. The function keeps
# them out of the page's global names; it is strict, as each part was written.
# JOINED gets the script as it is joined, for node to check as the page has it.
foreach(variable SCRIPTS TEMPLATE SOURCE JOINED)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "page_script.cmake: ${variable} is not given")
  endif()
endforeach()

# The text goes into a raw string literal that this delimiter ends.
set(delimiter ")js\"")
string(REPLACE "," ";" scripts "${SCRIPTS}")
set(PAGE_SCRIPT "(function () {\n  'use strict';\n")
foreach(script IN LISTS scripts)
  file(READ "${script}" text)
  string(FIND "${text}" "${delimiter}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${script} holds ${delimiter}, which would end the C++ string that carries it")
  endif()
  string(APPEND PAGE_SCRIPT "${text}")
endforeach()
string(APPEND PAGE_SCRIPT "})();\n")

file(WRITE "${JOINED}" "${PAGE_SCRIPT}")
configure_file("${TEMPLATE}" "${SOURCE}" @ONLY)
