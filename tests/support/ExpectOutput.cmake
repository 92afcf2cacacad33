# Runs a program and passes only when it exits with 0 and its standard
# output matches a regular expression (ctest's own PASS_REGULAR_EXPRESSION
# ignores the exit status).
#   cmake -DPROGRAM=<file> "-DARGS=<a;b;...>" "-DEXPECT=<regex>" -P ExpectOutput.cmake
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "the output does not match: ${EXPECT}")
endif()
