# The frames of the two-bay sample (qzhost model new, then render) and of
# the base-plate run stay byte for byte what this engine drew when they were
# recorded: a change to how the entities compile their display lists must
# not change a pixel. The images depend on the rasterizer, so they are
# compared only under the Mesa they were recorded with; under any other the
# test is skipped.
#   cmake -DPROGRAM=<qzhost> -DFRAME=<sample frame> -DOUT=<folder> -P ImagesUnchanged.cmake
set(RECORDED_MESA "Mesa 22.3.6")
set(TWO_BAY_SHA256 345c353a96715823f5f075ab90c7d414a7e1c00d49ae811389ee455b61eac8b5)
set(BASEPLATE_SHA256 c230f7a13f4ba1a7f5356043d832259a8e4d341f1fc5ecff0de66ecf8d447745)

execute_process(COMMAND ${PROGRAM} version RESULT_VARIABLE status OUTPUT_VARIABLE version)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "qzhost version: exit status ${status}")
endif()
if(NOT version MATCHES "${RECORDED_MESA}\n")
  message("SKIPPED: the images were recorded with ${RECORDED_MESA}; this is ${version}")
  return()
endif()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
function(run)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "qzhost ${ARGN}: exit status ${status}: ${out}${err}")
  endif()
endfunction()
run(model new ${OUT}/two-bay.model)
run(render ${OUT}/two-bay.model ${OUT}/two-bay.bmp)
run(baseplate ${FRAME} ${OUT})

set(failed "")
foreach(pair "two-bay;${TWO_BAY_SHA256}" "baseplate;${BASEPLATE_SHA256}")
  list(GET pair 0 name)
  list(GET pair 1 expected)
  file(SHA256 ${OUT}/${name}.bmp actual)
  if(NOT actual STREQUAL expected)
    string(APPEND failed "${name}.bmp: SHA-256 ${actual}, recorded ${expected}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the images changed (kept in ${OUT}):\n${failed}")
endif()
