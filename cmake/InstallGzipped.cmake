# InstallGzipped(<file> <destination>): installs <file>.gz, compressed at
# build time as Debian wants manual pages and changelogs: gzip -9 (the
# package tools check for maximum compression) and -n (no name or time stamp
# in the header, so the same source gives the same bytes).

find_program(GZIP_PROGRAM gzip REQUIRED)

function(InstallGzipped file destination)
  get_filename_component(name ${file} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gzipped
    COMMAND ${GZIP_PROGRAM} -9 -n --stdout ${file} > ${compressed}
    DEPENDS ${file}
    COMMENT "Compressing ${name}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()
