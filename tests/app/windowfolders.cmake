# A window gets the editor, never another window: no file of a window's
# folder includes a header of another window's folder, and no key is bound to
# a button found by its name.
#
#   cmake -DSOURCE=<src/app> -P windowfolders.cmake
cmake_minimum_required(VERSION 3.25)
set(windows mainwindow grid chart lists resolve)
set(problems "")
foreach(window IN LISTS windows)
  file(GLOB files "${SOURCE}/${window}/*.cpp" "${SOURCE}/${window}/*.h")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"[a-z]+/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" folder "${include}")
      if(NOT folder STREQUAL window AND folder IN_LIST windows)
        list(APPEND problems "${file}: ${include}")
      endif()
    endforeach()
    file(STRINGS "${file}" lookups REGEX "findChild<QAbstractButton")
    foreach(lookup IN LISTS lookups)
      list(APPEND problems "${file}: a button found by name: ${lookup}")
    endforeach()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "A window folder reaches into another window:\n${text}")
endif()
