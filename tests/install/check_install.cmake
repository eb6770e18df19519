# Installs the build into a fresh prefix and checks what lands there: the
# program, its man page (which groff formats without a single warning and man
# shows) and the README with the page of design decisions it links to.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(installed bin/spokepad share/man/man1/spokepad.1 share/doc/spokepad/README.md
    share/doc/spokepad/docs/DECISIONS.md)
  if(NOT EXISTS ${PREFIX}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

execute_process(COMMAND ${PREFIX}/bin/spokepad --version
  OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version MATCHES "^spokepad [0-9]+\\.[0-9]+")
  message(FATAL_ERROR "installed program's version: ${result} '${version}'")
endif()

set(page ${PREFIX}/share/man/man1/spokepad.1)
execute_process(COMMAND groff -man -ww -z ${page}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z: ${result}\n${out}${err}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env MANPAGER=cat MANWIDTH=80 man -l ${page}
  OUTPUT_VARIABLE shown ERROR_VARIABLE err RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "man -l: ${result}\n${err}")
endif()
string(REGEX REPLACE ".\b" "" shown "${shown}")
foreach(heading NAME SYNOPSIS OPTIONS COMMANDS FILES TERMINAL "EXIT STATUS" ENVIRONMENT)
  if(NOT shown MATCHES "\n${heading}\n")
    message(FATAL_ERROR "the man page shows no ${heading} section:\n${shown}")
  endif()
endforeach()
foreach(word "--data-dir" "export" "import" "report text" "report summary" "chart" "65"
        "RIDEDATA.SP" "BICYCLES.SP" "PRINTER.SP")
  string(FIND "${shown}" "${word}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the man page does not mention ${word}")
  endif()
endforeach()

# Every environment variable the program reads is told in its ENVIRONMENT
# section, so a new one cannot go in unexplained.
string(FIND "${shown}" "\nENVIRONMENT\n" from)
string(SUBSTRING "${shown}" ${from} -1 environment)
string(FIND "${environment}" "\nEXAMPLES\n" to)
string(SUBSTRING "${environment}" 0 ${to} environment)
file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
set(read_variables)
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "getenv\\(\"[A-Z_]+\"\\)")
  foreach(line ${lines})
    string(REGEX MATCHALL "getenv\\(\"[A-Z_]+\"\\)" calls "${line}")
    foreach(call ${calls})
      string(REGEX REPLACE "getenv\\(\"([A-Z_]+)\"\\)" "\\1" variable "${call}")
      list(APPEND read_variables ${variable})
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES read_variables)
if(NOT read_variables)
  message(FATAL_ERROR "no getenv call found under ${SOURCE_DIR}/src")
endif()
foreach(variable ${read_variables})
  if(NOT environment MATCHES "(^|[ \n,])${variable}([ \n,]|$)")
    message(FATAL_ERROR "the program reads ${variable}, which the man page's ENVIRONMENT "
                        "section does not tell:\n${environment}")
  endif()
endforeach()
