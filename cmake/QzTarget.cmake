# Compile rules shared by every target of the project.
#
# Narrow strings hold code page 949 bytes, so the Korean literals of our UTF-8
# sources are compiled into the same bytes the program's files and messages use.
# Floating point stays strict: results are fixed to the last bit by the order of
# operations in the code.
function(qz_target_options target)
  target_compile_options(${target} PRIVATE
    -fexec-charset=CP949
    -Wall -Wextra
    -Werror=conditionally-supported
    -ffp-contract=off
    -fno-fast-math)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(QZ_SANITIZE)
    # The sanitizers make GCC's flow analysis report false uninitialised uses in
    # the standard library's own templates.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -Wno-maybe-uninitialized)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(QZ_FUZZ)
    # The fuzzers (scripts/fuzz): the sanitizers stop at the first fault, and
    # every block and comparison is reported to libFuzzer. A double read from
    # a file that does not fit the integer it is converted to is undefined
    # too, which GCC's "undefined" set leaves out.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all -fsanitize-coverage=trace-pc,trace-cmp -fno-omit-frame-pointer
      -Wno-maybe-uninitialized)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  endif()
  if(QZ_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

# Collects the sources of a library folder (recursively), so that adding a
# class is adding its header/source pair.
function(qz_collect_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# One GoogleTest program per library: every *.cpp below the given test
# folders, less those below EXCLUDE (a library's own program tests those),
# and the shared helpers of tests/support/ it names in SOURCES. FILTER keeps
# tests that only make sense in a special run out of the ordinary ones (a
# gtest filter such as "-Suite.*").
function(qz_test_program name)
  cmake_parse_arguments(QT "" "FILTER" "DIRS;EXCLUDE;SOURCES;LIBS" ${ARGN})
  if(NOT QT_FILTER)
    set(QT_FILTER "*")
  endif()
  set(srcs)
  foreach(dir ${QT_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  foreach(dir ${QT_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  foreach(src ${QT_SOURCES})
    list(APPEND srcs ${CMAKE_CURRENT_SOURCE_DIR}/${src})
  endforeach()
  add_executable(${name} ${srcs} ${CMAKE_CURRENT_SOURCE_DIR}/support/LeakSuppressions.cpp)
  qz_target_options(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${QT_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    DISCOVERY_TIMEOUT 60
    TEST_FILTER ${QT_FILTER}
    PROPERTIES TIMEOUT 120)
endfunction()
