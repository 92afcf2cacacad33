include(GNUInstallDirs)

# A database that one of our tools builds in build/bin at build time, with
# the data folder's README.md beside it as <name>.README.md; both go into
# any install beside the programs.
#   qz_data_database(<target> <file name> TOOL <tool> COMMENT <text>
#                    [ARGS <tool arguments before the output>]
#                    INPUTS <source files after the output>
#                    [OUTPUTS <more built files the target carries and installs>])
function(qz_data_database target name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "TOOL;COMMENT" "ARGS;INPUTS;OUTPUTS")
  set(database ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
  set(notice ${database}.README.md)
  add_custom_command(OUTPUT ${database}
    COMMAND ${arg_TOOL} ${arg_ARGS} ${database} ${arg_INPUTS}
    DEPENDS ${arg_TOOL} ${arg_INPUTS}
    COMMENT "${arg_COMMENT}"
    VERBATIM)
  add_custom_command(OUTPUT ${notice}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${notice}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/README.md
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${arg_OUTPUTS} ${database} ${notice})
  install(FILES ${arg_OUTPUTS} ${database} ${notice} DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
