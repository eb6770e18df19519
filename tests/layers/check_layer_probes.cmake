# Builds the layer probes: the allowed one must build, each failing one must
# fail, and for the header it names (not for some other reason).
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${ALLOWED_TARGET}
  RESULT_VARIABLE allowed_result OUTPUT_VARIABLE allowed_output ERROR_VARIABLE allowed_output)
if(NOT allowed_result EQUAL 0)
  message(FATAL_ERROR "An include along the layers did not build:\n${allowed_output}")
endif()

list(LENGTH FAILING_TARGETS count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET FAILING_TARGETS ${i} target)
  list(GET EXPECTED_ERRORS ${i} header)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    message(FATAL_ERROR "${target}: an include of ${header} against the layers built")
  endif()
  string(FIND "${output}" "${header}: No such file" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${target} failed, but not for its include of ${header}:\n${output}")
  endif()
endforeach()
