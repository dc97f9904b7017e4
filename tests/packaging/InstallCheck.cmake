# `cmake --install` of the build folder into a scratch prefix installs the
# programs, the manual page and the desktop files, and nothing else.
#
# cmake -D BUILD_DIR=... -D WORK_DIR=... -D BINDIR=... -D DATAROOTDIR=...
#       -D MANDIR=... -P InstallCheck.cmake

include(${CMAKE_CURRENT_LIST_DIR}/InstalledTree.cmake)

# An inherited DESTDIR would send the files elsewhere.
unset(ENV{DESTDIR})

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/usr
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

CheckInstalledTree(${WORK_DIR})
file(REMOVE_RECURSE ${WORK_DIR})
