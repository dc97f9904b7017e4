# Checks a tree installed under <root>/usr, by `cmake --install` or by
# unpacking the Debian package: exactly the expected files, menu entry,
# icons and metainfo that refer to each other, and the files accepted by the
# desktop and AppStream validators where those are installed.
#
# Needs BINDIR, DATAROOTDIR and MANDIR: the install folders relative to the
# prefix, as the build folder's GNUInstallDirs chose them.

set(ARMORIST_APP_ID io.github.armorist.Armorist)
set(ARMORIST_ICON_SIZES 16 32 48 64 128 256)

function(ExpectedFiles out)
  set(files
    usr/${BINDIR}/armorist
    usr/${BINDIR}/armorist-check
    usr/${BINDIR}/armorist-table
    usr/${MANDIR}/man1/armorist-check.1
    usr/${MANDIR}/man1/armorist-table.1
    usr/${DATAROOTDIR}/applications/${ARMORIST_APP_ID}.desktop
    usr/${DATAROOTDIR}/metainfo/${ARMORIST_APP_ID}.metainfo.xml
    usr/${DATAROOTDIR}/icons/hicolor/scalable/apps/armorist.svg
    usr/${DATAROOTDIR}/doc/armorist/LICENSE)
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
  # A packager may compress the manual page.
  list(TRANSFORM found REPLACE "^(.*/man1/.*\\.1)\\.gz$" "\\1")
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

# The value of <key>= in the [Desktop Entry] group; the file has no other group.
function(DesktopEntryValue file key out)
  file(STRINGS ${file} lines REGEX "^${key}=")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${file}: expected one ${key}= line, found ${count}")
  endif()
  string(REGEX REPLACE "^${key}=" "" value "${lines}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Width and height from a PNG's IHDR chunk: big-endian, at bytes 16 and 20.
function(PngSize file out)
  file(READ ${file} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${file} is not a PNG image")
  endif()
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  set(${out} "${width}x${height}" PARENT_SCOPE)
endfunction()

function(CheckReferences root)
  set(share ${root}/usr/${DATAROOTDIR})
  set(desktop ${share}/applications/${ARMORIST_APP_ID}.desktop)
  set(metainfo ${share}/metainfo/${ARMORIST_APP_ID}.metainfo.xml)

  # The menu entry starts an installed program and shows an installed icon.
  DesktopEntryValue(${desktop} Exec exec)
  string(REGEX REPLACE " .*" "" program "${exec}")
  if(NOT EXISTS ${root}/usr/${BINDIR}/${program})
    message(FATAL_ERROR "${desktop}: Exec=${exec} names no installed program")
  endif()
  DesktopEntryValue(${desktop} Icon icon)
  if(NOT EXISTS ${share}/icons/hicolor/scalable/apps/${icon}.svg)
    message(FATAL_ERROR "${desktop}: Icon=${icon} has no scalable icon")
  endif()
  foreach(size IN LISTS ARMORIST_ICON_SIZES)
    set(png ${share}/icons/hicolor/${size}x${size}/apps/${icon}.png)
    if(NOT EXISTS ${png})
      message(FATAL_ERROR "${desktop}: Icon=${icon} has no ${size}x${size} icon")
    endif()
    PngSize(${png} actual)
    if(NOT actual STREQUAL "${size}x${size}")
      message(FATAL_ERROR "${png} is ${actual} pixels, not ${size}x${size}")
    endif()
  endforeach()

  # The metainfo is found by its id and names the menu entry and every program.
  file(READ ${metainfo} xml)
  if(NOT xml MATCHES "<id>${ARMORIST_APP_ID}</id>")
    message(FATAL_ERROR "${metainfo}: the component id is not ${ARMORIST_APP_ID}")
  endif()
  if(NOT xml MATCHES "<launchable type=\"desktop-id\">${ARMORIST_APP_ID}\\.desktop</launchable>")
    message(FATAL_ERROR "${metainfo}: the launchable is not ${ARMORIST_APP_ID}.desktop")
  endif()
  string(REGEX MATCHALL "<binary>[^<]*</binary>" binaries "${xml}")
  list(TRANSFORM binaries REPLACE "</?binary>" "")
  list(SORT binaries)
  if(NOT binaries STREQUAL "armorist;armorist-check;armorist-table")
    message(FATAL_ERROR "${metainfo}: provides binaries '${binaries}', "
      "expected armorist, armorist-check and armorist-table")
  endif()
endfunction()

function(RunValidator)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  message("${output}")
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "`${command}` failed (${result})")
  endif()
endfunction()

function(ValidateDesktopFiles root)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(DESKTOP_FILE_VALIDATE)
    RunValidator(${DESKTOP_FILE_VALIDATE}
      ${root}/usr/${DATAROOTDIR}/applications/${ARMORIST_APP_ID}.desktop)
  else()
    message("desktop-file-validate not installed (desktop-file-utils); "
      "the desktop entry is not validated")
  endif()

  # validate-tree also checks that the launchable desktop entry is installed.
  find_program(APPSTREAMCLI appstreamcli)
  if(APPSTREAMCLI)
    RunValidator(${APPSTREAMCLI} validate-tree --no-net --pedantic ${root})
  else()
    message("appstreamcli not installed (appstream); the metainfo is not validated")
  endif()
endfunction()

function(CheckInstalledTree root)
  foreach(variable BINDIR DATAROOTDIR MANDIR)
    if(NOT DEFINED ${variable})
      message(FATAL_ERROR "${variable} is not set")
    endif()
  endforeach()
  CheckFileList(${root})
  CheckReferences(${root})
  ValidateDesktopFiles(${root})
endfunction()
