# qzhost exchange staad from end to end: the reader tests' frame (taken from
# its header) read and written, the written file read and written again.
# The second pass finds the same joints, members, groups and positions; of
# the sections, the user-table one and the one no member uses are not
# written, so four of the six come back.
#   cmake -DPROGRAM=<qzhost> -DFRAME=<StaddFrameText.h> -DOUT=<dir> -P HostExchangeStaad.cmake
file(MAKE_DIRECTORY ${OUT})
file(READ ${FRAME} header)
string(FIND "${header}" "kFrame[] =" at)
string(SUBSTRING "${header}" ${at} -1 header)
string(FIND "${header}" ";\n" end)
string(SUBSTRING "${header}" 0 ${end} header)
# The text's semicolons would cut CMake's lists.
string(REPLACE ";" "@SEMICOLON@" header "${header}")
string(REGEX MATCHALL "\"[^\"]*\"" pieces "${header}")
set(text "")
foreach(piece IN LISTS pieces)
  string(REGEX REPLACE "^\"(.*)\"$" "\\1" piece "${piece}")
  string(REPLACE "\\r" "\r" piece "${piece}")
  string(REPLACE "\\n" "\n" piece "${piece}")
  string(APPEND text "${piece}")
endforeach()
string(REPLACE "@SEMICOLON@" ";" text "${text}")
file(WRITE ${OUT}/frame.std "${text}")

include(${CMAKE_CURRENT_LIST_DIR}/HostExchangeRun.cmake)
qz_exchange_run(staad ${OUT}/frame.std ${OUT}/first.std ": 9 joints, 11 members, 6 sections, 4 groups\n")
qz_exchange_run(staad ${OUT}/first.std ${OUT}/second.std ": 9 joints, 11 members, 4 sections, 4 groups\n")

# The same joint block (positions) and everything after it.
file(READ ${OUT}/first.std a)
file(READ ${OUT}/second.std b)
string(FIND "${a}" "JOINT COORDINATES" at)
string(SUBSTRING "${a}" ${at} -1 a)
string(FIND "${b}" "JOINT COORDINATES" at)
string(SUBSTRING "${b}" ${at} -1 b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the second file differs from the first")
endif()
# (file(READ) drops the CRs.)
string(FIND "${a}" "\n6 6.09576 3.65746 0; 10 0 7.31491 0; 11 3.04788 7.31491 0; \n12 6.09576 7.31491 0; \n" at)
if(at LESS 0)
  message(FATAL_ERROR "the joints are not where the frame puts them")
endif()

qz_exchange_missing(staad ${OUT})
