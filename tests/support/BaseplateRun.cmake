# The base-plate run as a user runs it: the sample frame into a fresh
# folder, the image read by ImageMagick, the document counted by the host's
# own model info; then a frame with a bad line, a column without a schedule
# row, a column hidden from the picks and an output folder that cannot be
# written.
#   cmake -DPROGRAM=<qzhost> -DFRAME=<sample frame> -DOUT=<folder> -P BaseplateRun.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${PROGRAM} baseplate ${FRAME} ${OUT} RESULT_VARIABLE status OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0 OR NOT out MATCHES "\nall checks passed\n$")
  message(FATAL_ERROR "qzhost baseplate: exit status ${status}")
endif()
foreach(line
    "kind 23 BPLT_[0-9]+ on C1: BASEPLATE 1, BASEPLATE_ANCHOR 1 \\(4 anchors\\), BASEPLATE_STIFF_FLANGE 2, BASEPLATE_STIFF_FLANGE_SIDE 4, HSTIFF 2, welds 8; plate 0\\.00625 m3"
    "kind 74 TBPLT_[0-9]+ on C5: Tubular BasePlate 1, unmarked bolt group 1 \\(8 anchors\\), TubularBasePlate_Stiffner 4; plate 0\\.00390181 m3"
    "kind 43 SBPLT_[0-9]+ on B1/P1: SIMPLE_BASEPLATE 1, SIMPLE_BASEPLATE_BOLT 1 \\(4 bolts\\); plate 6e-05 m3")
  if(NOT out MATCHES "${line}")
    message(FATAL_ERROR "the report lacks '${line}'")
  endif()
endforeach()
execute_process(COMMAND identify -format "%m %w %h" ${OUT}/baseplate.bmp RESULT_VARIABLE status OUTPUT_VARIABLE kind)
if(NOT status EQUAL 0 OR NOT kind MATCHES "^BMP3? 1024 768$")
  message(FATAL_ERROR "identify reads '${kind}' (status ${status})")
endif()
execute_process(COMMAND ${PROGRAM} model info ${OUT}/baseplate.qzm RESULT_VARIABLE status OUTPUT_VARIABLE info)
if(NOT status EQUAL 0 OR NOT info MATCHES "\n  kind 23: 4\n" OR NOT info MATCHES "\n  kind 43: 1\n"
   OR NOT info MATCHES "\n  kind 74: 1\n")
  message(FATAL_ERROR "qzhost model info: status ${status}, '${info}'")
endif()

# A line the host cannot read: file and line named, nothing saved.
file(MAKE_DIRECTORY ${OUT}/bad)
file(WRITE ${OUT}/bad.txt "# a frame\nholes on\nmember C1 COLUMN H-300X300X10X15 0 0 0 0 0 four\n")
execute_process(COMMAND ${PROGRAM} baseplate ${OUT}/bad.txt ${OUT}/bad RESULT_VARIABLE status OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT "${out}${err}" MATCHES "bad\\.txt:3: ")
  message(FATAL_ERROR "a bad line: exit status ${status}, '${out}${err}'")
endif()
if(EXISTS ${OUT}/bad/baseplate.qzm)
  message(FATAL_ERROR "a bad line saved a document")
endif()

# A column whose section has no row in the tubular schedule: the question's
# text, nothing placed on it, listed as not placed.
file(MAKE_DIRECTORY ${OUT}/norow)
file(WRITE ${OUT}/norow.txt "member C1 COLUMN H-300X300X10X15 0 0 0 0 0 4\nmember C5 COLUMN P-216.3X6 3 2 0 3 2 4\nbase 74 C1\nbase 74 C5\n")
execute_process(COMMAND ${PROGRAM} baseplate ${OUT}/norow.txt ${OUT}/norow RESULT_VARIABLE status OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "Not Exist Schedule \\[DB_TUB_BASEPLATE\\]\\. Do you want create Connection - \\[H-300X300X10X15\\]"
   OR NOT out MATCHES "not placed on C1\n" OR out MATCHES "on C1:" OR NOT out MATCHES "on C5:")
  message(FATAL_ERROR "a column without a row: exit status ${status}, '${out}${err}'")
endif()

# A column inside a pipe column, hidden at every point the run may click:
# the pick names what it returned, nothing is placed or saved.
file(MAKE_DIRECTORY ${OUT}/hidden)
file(WRITE ${OUT}/hidden.txt "member C5 COLUMN P-216.3X6 3 2 0 3 2 4\nmember C6 COLUMN H-100X100X6X8 3 2 1 3 2 3\nbase 74 C5\nbase 23 C6\n")
execute_process(COMMAND ${PROGRAM} baseplate ${OUT}/hidden.txt ${OUT}/hidden RESULT_VARIABLE status OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT out MATCHES "^pick of C6 at \\([0-9]+, [0-9]+\\) returned C5\n$"
   OR EXISTS ${OUT}/hidden/baseplate.qzm)
  message(FATAL_ERROR "a hidden column: exit status ${status}, '${out}${err}'")
endif()

# An output folder that cannot be written: the file named.
file(WRITE ${OUT}/not-a-folder "")
execute_process(COMMAND ${PROGRAM} baseplate ${FRAME} ${OUT}/not-a-folder RESULT_VARIABLE status OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT "${out}${err}" MATCHES "cannot write .*not-a-folder/baseplate\\.qzm")
  message(FATAL_ERROR "an output folder that cannot be written: exit status ${status}, '${out}${err}'")
endif()
