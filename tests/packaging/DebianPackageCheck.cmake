# `cpack -G DEB` in the build folder makes armorist_<version>_<arch>.deb whose
# Depends line names the Qt libraries, which unpacks to the same files as
# `cmake --install`, and which lintian, where installed, passes without an
# error or a warning. The package is unpacked into a scratch folder, never
# installed. Skipped where the Debian tools are missing.
#
# cmake -D BUILD_DIR=... -D WORK_DIR=... -D CPACK=... -D VERSION=...
#       -D BINDIR=... -D DATAROOTDIR=... -D MANDIR=... -D APP_ID=...
#       -D MIME_TYPE=... -P DebianPackageCheck.cmake

include(${CMAKE_CURRENT_LIST_DIR}/InstalledTree.cmake)

# dpkg-shlibdeps (dpkg-dev) and file find the library packages for CPack.
foreach(tool dpkg dpkg-deb dpkg-shlibdeps file)
  string(MAKE_C_IDENTIFIER "${tool}" name)
  find_program(${name}_PROGRAM ${tool})
  if(NOT ${name}_PROGRAM)
    message("SKIPPED: ${tool} is not installed; no Debian package is built")
    return()
  endif()
endforeach()

function(Run out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "`${command}` failed (${result}):\n${output}\n${errors}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

unset(ENV{DESTDIR})
file(REMOVE_RECURSE ${WORK_DIR})

# -B keeps the package and CPack's staging folder out of the build folder.
Run(output ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/out)
Run(architecture ${dpkg_PROGRAM} --print-architecture)
set(package ${WORK_DIR}/out/armorist_${VERSION}_${architecture}.deb)
if(NOT EXISTS ${package})
  file(GLOB made ${WORK_DIR}/out/*.deb)
  message(FATAL_ERROR "cpack did not make ${package}; it made: ${made}")
endif()

# The control fields users and apt see.
foreach(field_and_value "Package=armorist" "Version=${VERSION}"
    "Architecture=${architecture}" "Section=editors")
  string(REPLACE "=" ";" pair "${field_and_value}")
  list(GET pair 0 field)
  list(GET pair 1 expected)
  Run(value ${dpkg_deb_PROGRAM} --field ${package} ${field})
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "${field}: '${value}', expected '${expected}'")
  endif()
endforeach()
Run(maintainer ${dpkg_deb_PROGRAM} --field ${package} Maintainer)
if(NOT maintainer MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(FATAL_ERROR "Maintainer: '${maintainer}' is not 'Name <email>'")
endif()
Run(depends ${dpkg_deb_PROGRAM} --field ${package} Depends)
message("Depends: ${depends}")
foreach(library libqt6widgets6 libqt6gui6 libqt6core6 libcsv3 libc6)
  if(NOT depends MATCHES "(^|, )${library}( |,|$)")
    message(FATAL_ERROR "Depends does not name ${library}: ${depends}")
  endif()
endforeach()

# The programs must be executable for everyone once installed.
Run(listing ${dpkg_deb_PROGRAM} --contents ${package})
foreach(program IN LISTS ARMORIST_PROGRAMS)
  if(NOT listing MATCHES "(^|\n)-rwxr-xr-x [^\n]* \\./usr/${BINDIR}/${program}(\n|$)")
    message(FATAL_ERROR "usr/${BINDIR}/${program} is missing or not mode 755:\n${listing}")
  endif()
endforeach()

Run(output ${dpkg_deb_PROGRAM} --extract ${package} ${WORK_DIR}/root)
CheckInstalledTree(${WORK_DIR}/root)

# Every tag of level error or warning fails; info tags are only shown.
# --no-cfg keeps a user's lintianrc from hiding tags.
find_program(LINTIAN_PROGRAM lintian)
if(LINTIAN_PROGRAM)
  execute_process(COMMAND ${LINTIAN_PROGRAM} --no-cfg --display-level ">=info"
      --fail-on error,warning ${package}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  message("lintian:\n${output}${errors}")
  if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian reports errors or warnings (exit status ${result})")
  endif()
else()
  message("lintian not installed; the package is not checked against Debian policy")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
