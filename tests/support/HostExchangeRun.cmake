# The host exchange tests' run: qzhost exchange FORM IN OUT must succeed and
# print what matches expect. Included by the scripts that set PROGRAM.
function(qz_exchange_run form in out expect)
  execute_process(COMMAND ${PROGRAM} exchange ${form} ${in} ${out} RESULT_VARIABLE status OUTPUT_VARIABLE stdout
    ERROR_VARIABLE stderr)
  message("${stdout}${stderr}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit status ${status}")
  endif()
  if(NOT stdout MATCHES "${expect}")
    message(FATAL_ERROR "the output does not match: ${expect}")
  endif()
endfunction()

# A missing input file fails with status 1 and says so.
function(qz_exchange_missing form dir)
  execute_process(COMMAND ${PROGRAM} exchange ${form} ${dir}/no-such.in ${dir}/none.out RESULT_VARIABLE status
    ERROR_VARIABLE stderr)
  if(NOT status EQUAL 1 OR NOT stderr MATCHES "cannot read")
    message(FATAL_ERROR "a missing file gave ${status}: ${stderr}")
  endif()
endfunction()
