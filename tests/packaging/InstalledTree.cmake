# Checks a tree installed under <root>/usr, by `cmake --install` or by
# unpacking the Debian package: exactly the expected files, menu entry,
# MIME type, icons and metainfo that refer to each other, manual pages and
# changelog gzipped reproducibly with every template value filled in, and the
# files accepted by the desktop, AppStream and shared-mime-info tools where
# those are installed.
#
# Needs BINDIR, DATAROOTDIR and MANDIR: the install folders relative to the
# prefix, as the build folder's GNUInstallDirs chose them; APP_ID and
# MIME_TYPE, the names the top-level CMakeLists.txt gives; VERSION, the
# project version; and WORK_DIR, a scratch folder.

# Each program comes with a manual page of its own name.
set(ARMORIST_PROGRAMS armorist armorist-check armorist-table)
set(ARMORIST_ICON_SIZES 16 32 48 64 128 256)

function(ExpectedFiles out)
  set(files
    usr/${DATAROOTDIR}/applications/${APP_ID}.desktop
    usr/${DATAROOTDIR}/metainfo/${APP_ID}.metainfo.xml
    usr/${DATAROOTDIR}/mime/packages/${APP_ID}.xml
    usr/${DATAROOTDIR}/icons/hicolor/scalable/apps/armorist.svg
    usr/${DATAROOTDIR}/doc/armorist/copyright
    usr/${DATAROOTDIR}/doc/armorist/changelog.gz)
  foreach(program IN LISTS ARMORIST_PROGRAMS)
    list(APPEND files usr/${BINDIR}/${program} usr/${MANDIR}/man1/${program}.1.gz)
  endforeach()
  foreach(size IN LISTS ARMORIST_ICON_SIZES)
    list(APPEND files usr/${DATAROOTDIR}/icons/hicolor/${size}x${size}/apps/armorist.png)
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Nothing beyond the expected files: no libraries, headers or test programs.
function(CheckFileList root)
  ExpectedFiles(expected)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
  list(SORT found)

  set(missing ${expected})
  list(REMOVE_ITEM missing ${found})
  set(unexpected ${found})
  list(REMOVE_ITEM unexpected ${expected})
  if(missing OR unexpected)
    list(JOIN missing "\n  " missing)
    list(JOIN unexpected "\n  " unexpected)
    message(FATAL_ERROR "Installed files under ${root} differ from the expected list.\n"
      "Missing:\n  ${missing}\nUnexpected:\n  ${unexpected}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/DesktopIntegration.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PackageDocuments.cmake)

function(CheckInstalledTree root)
  foreach(variable BINDIR DATAROOTDIR MANDIR APP_ID MIME_TYPE VERSION WORK_DIR)
    if(NOT DEFINED ${variable})
      message(FATAL_ERROR "${variable} is not set")
    endif()
  endforeach()
  CheckFileList(${root})
  CheckDocuments(${root})
  CheckDesktopReferences(${root})
  ValidateDesktopFiles(${root})
endfunction()
