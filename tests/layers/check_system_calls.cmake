# linux/ holds the back-ends, each of which calls the system or a library, and
# terminal/ the pure logic beneath them: every source file of linux/ includes
# a system or library header (<poll.h>, <curses.h>, <chafa.h>...), and no file
# of terminal/ includes one. The C++ standard headers (<vector>, <cstring>)
# count as neither, so a file that only computes cannot hide in linux/.
cmake_minimum_required(VERSION 3.20)
set(system_header "^[ \t]*#[ \t]*include[ \t]*<[^>]+\\.h>")

set(problems)
file(GLOB linux_sources ${SOURCE_DIR}/linux/*.cpp)
foreach(file ${linux_sources})
  file(STRINGS ${file} calls REGEX "${system_header}")
  if(NOT calls)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    string(APPEND problems "\n  ${shown} includes no system or library header: "
                           "pure logic belongs in terminal/")
  endif()
endforeach()

file(GLOB_RECURSE terminal_files ${SOURCE_DIR}/terminal/*.h ${SOURCE_DIR}/terminal/*.cpp)
foreach(file ${terminal_files})
  file(STRINGS ${file} calls REGEX "${system_header}")
  if(calls)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    list(GET calls 0 first)
    string(STRIP "${first}" first)
    string(APPEND problems "\n  ${shown} calls the system or a library (${first}): "
                           "that belongs in linux/")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "Files on the wrong side of linux/ and terminal/:${problems}")
endif()
