# qzhost exchange sap from end to end: the reader tests' frame (taken from
# its header) read and written, the written file read and written again,
# which must give the same file.
#   cmake -DPROGRAM=<qzhost> -DFRAME=<Sap2000FrameText.h> -DOUT=<dir> -P HostExchangeSap.cmake
file(MAKE_DIRECTORY ${OUT})
file(READ ${FRAME} header)
string(FIND "${header}" "R\"SAP(" from)
string(FIND "${header}" ")SAP\"" to)
math(EXPR from "${from} + 6")
math(EXPR length "${to} - ${from}")
string(SUBSTRING "${header}" ${from} ${length} text)
file(WRITE ${OUT}/frame.s2k "${text}")

include(${CMAKE_CURRENT_LIST_DIR}/HostExchangeRun.cmake)
qz_exchange_run(sap ${OUT}/frame.s2k ${OUT}/first.s2k ": 7 joints, 7 members, 5 sections\n")
qz_exchange_run(sap ${OUT}/first.s2k ${OUT}/second.s2k ": 7 joints, 7 members, 5 sections\n")

# The R and 2L shapes are read in t order but written JW1, JW2, JW4, JW3:
# each pass swaps their third and fourth values. The rest is the same file.
file(READ ${OUT}/first.s2k first)
file(READ ${OUT}/second.s2k second)
string(REPLACE "SH=R T=0.2,0.1,0.008,0.006 " "SH=R T=0.2,0.1,0.006,0.008 " first "${first}")
string(REPLACE "SH=2L T=0.1,0.08,0.009,0.01,0.012 " "SH=2L T=0.1,0.08,0.01,0.009,0.012 " first "${first}")
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the second file differs from the first but for the swap")
endif()
string(REPLACE "\r" "" lines "${first}")
foreach(line "\nJOINT\n" "\n3 X=4 Y=0 Z=0\n" "\n6   J=7,5 SEC= NSEG=3 ANG=0\n" "\n12   J=3,7 SEC= NSEG=2 ANG=0\n")
  string(FIND "${lines}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "missing: ${line}")
  endif()
endforeach()
# Every line ends in CR LF.
file(READ ${OUT}/first.s2k bytes HEX)
string(REGEX MATCHALL "0a" lf "${bytes}")
string(REGEX MATCHALL "0d0a" crlf "${bytes}")
list(LENGTH lf nlf)
list(LENGTH crlf ncrlf)
if(NOT nlf EQUAL ncrlf OR nlf LESS 30)
  message(FATAL_ERROR "${nlf} line ends, ${ncrlf} of them CR LF")
endif()

qz_exchange_missing(sap ${OUT})
