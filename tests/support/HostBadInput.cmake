# The sample host fed damaged and impossible input as a new user feeds it:
# each case must end with its exit status and a message naming what is
# wrong, and a failed save must leave the file it would replace as it was.
#   cmake -DPROGRAM=<qzhost> -DBIN=<folder of the host's data> -DOUT=<folder> -P HostBadInput.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# expect(STATUS REGEX command...): runs the command in OUT.
function(expect status regex)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${OUT} RESULT_VARIABLE got OUTPUT_VARIABLE out
    ERROR_VARIABLE err TIMEOUT 120)
  if(NOT got STREQUAL "${status}" OR NOT "${out}${err}" MATCHES "${regex}")
    message(FATAL_ERROR "${ARGN}: exit status ${got} (expected ${status}), output '${out}${err}' (expected '${regex}')")
  endif()
endfunction()

# the same file, byte for byte
function(expect_same a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${a} is no longer what it was")
  endif()
endfunction()

expect(0 "written" ${PROGRAM} model new m.model)

# Saves that fail part way (a 4 KB file-size limit, the signal ignored so
# that the write fails instead) keep the old file; so does a read-only one.
# A symbolic link stays and its file is replaced.
file(COPY_FILE ${OUT}/m.model ${OUT}/x.model)
expect(1 "cannot write x\\.model" sh -c "trap '' XFSZ && exec prlimit --fsize=4096 ${PROGRAM} model load x.model x.model")
expect_same(${OUT}/x.model ${OUT}/m.model)
file(WRITE ${OUT}/old.qzx "an older export")
file(COPY_FILE ${OUT}/old.qzx ${OUT}/old-copy.qzx)
expect(1 "cannot write old\\.qzx" sh -c "trap '' XFSZ && exec prlimit --fsize=4096 ${PROGRAM} model export m.model old.qzx")
expect_same(${OUT}/old.qzx ${OUT}/old-copy.qzx)
file(COPY_FILE ${OUT}/old.qzx ${OUT}/locked.qzx)
file(CHMOD ${OUT}/locked.qzx PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
expect(1 "cannot write locked\\.qzx" ${PROGRAM} model export m.model locked.qzx)
expect_same(${OUT}/locked.qzx ${OUT}/old-copy.qzx)
file(CREATE_LINK old-copy.qzx ${OUT}/link.qzx SYMBOLIC)
expect(0 "exported to link\\.qzx" ${PROGRAM} model export m.model link.qzx)
if(NOT IS_SYMLINK ${OUT}/link.qzx)
  message(FATAL_ERROR "the export replaced the link by a file")
endif()
expect(0 "23 entities before, 46 after" ${PROGRAM} model import m.model old-copy.qzx imported.model)

# Imports that cannot be read say so, and why.
file(MAKE_DIRECTORY ${OUT}/folder.qzx)
expect(1 "cannot open folder\\.qzx" ${PROGRAM} model import m.model folder.qzx out.model)
execute_process(COMMAND sh -c "head -c 300 m.model > cut.qzx" WORKING_DIRECTORY ${OUT})
expect(1 "cut\\.qzx cannot be read: the document is damaged or cut short" ${PROGRAM} model import m.model cut.qzx out.model)

# Survey points: numbers must be finite and spread in x and y.
file(WRITE ${OUT}/nan.xyz "0 0 1\n10 0 2\nnan 5 3\n5 10 1\n")
expect(1 "nan\\.xyz: line 3 is not three numbers" ${PROGRAM} tin nan.xyz nan.tin)
file(WRITE ${OUT}/inf.xyz "0 0 1\n10 0 2\n5 10 1\n5 infinity 3\n")
expect(1 "inf\\.xyz: line 4 is not three numbers" ${PROGRAM} tin inf.xyz inf.tin)
file(WRITE ${OUT}/one.xyz "3 4 5\n")
expect(1 "the points span no area \\(all at one position\\)" ${PROGRAM} tin one.xyz one.tin)
file(WRITE ${OUT}/onex.xyz "3 0 5\n3 4 5\n3 9 6\n")
expect(1 "the points span no area \\(all at one x\\)" ${PROGRAM} tin onex.xyz onex.tin)
file(WRITE ${OUT}/inf.tin "0 0 10 10\r\n@\r\n1 0 0 inf\r\n2 10 0 0\r\n3 0 10 0\r\n@\r\n1 1 2 3 5 5 7\r\n")
expect(1 "cannot read the TIN file inf\\.tin: line 3 is not a point" ${PROGRAM} render inf.tin inf.bmp)
expect(2 "usage: qzhost render" ${PROGRAM} render inf.tin)
expect(2 "usage: qzhost tin" ${PROGRAM} tin nan.xyz)

# Frames: each impossible record is named with its line, an empty frame is
# no frame.
set(column "member C1 COLUMN H-300X300X10X15 0 0 0 0 0 4\nbase 23 C1\n")
file(WRITE ${OUT}/zero.txt "member C1 COLUMN H-300X300X10X15 0 0 0 0 0 0\nbase 23 C1\n")
file(WRITE ${OUT}/thick.txt "${column}stiffeners C1 m_bStiffFlange=1 m_dThickStiffFlange=0\n")
file(WRITE ${OUT}/gap.txt "${column}stiffeners C1 m_bStiffFlangeSide=1 m_dGapStiffFlangeSide=-5\n")
file(WRITE ${OUT}/spacing.txt "${column}stiffeners C1 m_bStiffFlange=1 m_arrOffsetStiffFlange=2,-50\n")
string(REPEAT "100,10;" 999 runs)
file(WRITE ${OUT}/runs.txt "${column}stiffeners C1 m_bStiffFlange=1 m_arrOffsetStiffFlange=${runs}100,10\n")
file(WRITE ${OUT}/empty.txt "# nothing\n")
file(MAKE_DIRECTORY ${OUT}/frame-folder ${OUT}/run)
expect(1 "zero\\.txt:1: member C1 has no length" ${PROGRAM} baseplate zero.txt run)
expect(1 "thick\\.txt:3: cannot set m_dThickStiffFlange to 0: a thickness must be above 0" ${PROGRAM} baseplate thick.txt run)
expect(1 "gap\\.txt:3: cannot set m_dGapStiffFlangeSide to -5: a gap must be 0 or more" ${PROGRAM} baseplate gap.txt run)
expect(1 "spacing\\.txt:3: cannot set m_arrOffsetStiffFlange to 2,-50: a spacing must be 0 or more" ${PROGRAM} baseplate spacing.txt run)
expect(1 "runs\\.txt:3: cannot set m_arrOffsetStiffFlange to .*: at most 100 stiffeners in all" ${PROGRAM} baseplate runs.txt run)
expect(1 "empty\\.txt: the frame holds no members" ${PROGRAM} baseplate empty.txt run)
expect(1 "frame-folder: the frame holds no members" ${PROGRAM} baseplate frame-folder run)

# Connection schedules that cannot be read stop the run, not the placements.
foreach(kind empty damaged)
  set(host ${OUT}/host-${kind})
  file(MAKE_DIRECTORY ${host})
  file(GLOB data ${BIN}/DEFAULT.SECQDB ${BIN}/*.shx ${BIN}/default.vrk*)
  file(COPY ${PROGRAM} ${data} DESTINATION ${host})
  if(kind STREQUAL "empty")
    file(WRITE ${host}/DEFAULT.SCHQDB "")
  else()
    string(REPEAT "not a database " 400 damaged)
    file(WRITE ${host}/DEFAULT.SCHQDB "SQLite format 3\n${damaged}")
  endif()
  expect(1 "the connection schedules .*host-${kind}/DEFAULT\\.SCHQDB cannot be read" ${host}/qzhost baseplate
    ${BIN}/baseplate-frame.txt run)
endforeach()
