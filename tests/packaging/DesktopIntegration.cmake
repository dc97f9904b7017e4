# The desktop files of an installed tree: the menu entry opens files of the
# weapon table MIME type with an installed program and shows installed
# icons; the MIME package file declares that type for weapon.dat in any case
# as plain text; the metainfo names the entry, the programs and the type.
# Part of InstalledTree.cmake, whose variables it uses.

# <text> with the characters that regular expressions treat specially escaped.
function(RegexLiteral text out)
  string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" escaped "${text}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# The value of <key>= in the [Desktop Entry] group; the file has no other group.
function(DesktopEntryValue file key out)
  file(STRINGS ${file} lines REGEX "^${key}=")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${file}: expected one ${key}= line, found ${count}")
  endif()
  string(REGEX REPLACE "^${key}=" "" value "${lines}")
  # file(STRINGS) escapes the semicolons that end the entries of a list value.
  string(REPLACE "\\;" ";" value "${value}")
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

function(CheckMenuEntry root)
  set(share ${root}/usr/${DATAROOTDIR})
  set(desktop ${share}/applications/${APP_ID}.desktop)

  # The entry starts an installed program with the one file it is to open.
  DesktopEntryValue(${desktop} Exec exec)
  if(NOT exec MATCHES "^([^ ]+) %f$")
    message(FATAL_ERROR "${desktop}: Exec=${exec} does not pass one file (%f)")
  endif()
  if(NOT EXISTS ${root}/usr/${BINDIR}/${CMAKE_MATCH_1})
    message(FATAL_ERROR "${desktop}: Exec=${exec} names no installed program")
  endif()
  DesktopEntryValue(${desktop} MimeType mime_types)
  if(NOT mime_types STREQUAL "${MIME_TYPE};")
    message(FATAL_ERROR "${desktop}: MimeType=${mime_types}, expected ${MIME_TYPE};")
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
endfunction()

# The one type of the package file, as plain text, for weapon.dat in any case.
function(CheckMimePackage root)
  set(package ${root}/usr/${DATAROOTDIR}/mime/packages/${APP_ID}.xml)
  file(READ ${package} xml)
  string(REGEX MATCHALL "<mime-type type=\"[^\"]*\"" types "${xml}")
  if(NOT types STREQUAL "<mime-type type=\"${MIME_TYPE}\"")
    message(FATAL_ERROR "${package}: declares ${types}, expected only ${MIME_TYPE}")
  endif()
  if(NOT xml MATCHES "<sub-class-of type=\"text/plain\"/>")
    message(FATAL_ERROR "${package}: ${MIME_TYPE} is not a subclass of text/plain")
  endif()
  string(REGEX MATCHALL "<glob [^>]*>" globs "${xml}")
  if(NOT globs STREQUAL "<glob pattern=\"weapon.dat\" case-sensitive=\"false\"/>")
    message(FATAL_ERROR "${package}: globs ${globs}, expected weapon.dat in any case")
  endif()
endfunction()

# The metainfo is found by its id and names the menu entry, the programs and
# the type of the files the editor opens.
function(CheckMetainfo root)
  set(metainfo ${root}/usr/${DATAROOTDIR}/metainfo/${APP_ID}.metainfo.xml)
  file(READ ${metainfo} xml)
  RegexLiteral("${APP_ID}" id)
  if(NOT xml MATCHES "<id>${id}</id>")
    message(FATAL_ERROR "${metainfo}: the component id is not ${APP_ID}")
  endif()
  if(NOT xml MATCHES "<launchable type=\"desktop-id\">${id}\\.desktop</launchable>")
    message(FATAL_ERROR "${metainfo}: the launchable is not ${APP_ID}.desktop")
  endif()
  string(REGEX MATCHALL "<binary>[^<]*</binary>" binaries "${xml}")
  list(TRANSFORM binaries REPLACE "</?binary>" "")
  list(SORT binaries)
  set(programs ${ARMORIST_PROGRAMS})
  list(SORT programs)
  if(NOT binaries STREQUAL programs)
    message(FATAL_ERROR "${metainfo}: provides binaries '${binaries}', expected '${programs}'")
  endif()
  string(REGEX MATCHALL "<mediatype>[^<]*</mediatype>" media_types "${xml}")
  if(NOT media_types STREQUAL "<mediatype>${MIME_TYPE}</mediatype>")
    message(FATAL_ERROR "${metainfo}: provides media types '${media_types}', "
      "expected ${MIME_TYPE}")
  endif()
endfunction()

function(CheckDesktopReferences root)
  CheckMenuEntry(${root})
  CheckMimePackage(${root})
  CheckMetainfo(${root})
endfunction()

function(RunValidator)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  message("${output}")
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "`${command}` failed (${result})")
  endif()
  set(validator_output "${output}" PARENT_SCOPE)
endfunction()

# update-mime-database builds a database from the package file alone, as the
# desktop does after installation; its glob list must then give the type
# for weapon.dat without the "cs" (case-sensitive) flag.
function(ValidateMimePackage root)
  set(package ${root}/usr/${DATAROOTDIR}/mime/packages/${APP_ID}.xml)
  find_program(XMLLINT xmllint)
  if(XMLLINT)
    RunValidator(${XMLLINT} --noout ${package})
  else()
    message("xmllint not installed (libxml2-utils); the MIME package file is not parsed")
  endif()

  find_program(UPDATE_MIME_DATABASE update-mime-database)
  if(NOT UPDATE_MIME_DATABASE)
    message("update-mime-database not installed (shared-mime-info); "
      "the MIME package file is not compiled")
    return()
  endif()
  set(database ${WORK_DIR}/mime-database/mime)
  file(REMOVE_RECURSE ${database})
  file(COPY ${package} DESTINATION ${database}/packages)
  # A database outside the search path earns a note; only complaints may remain.
  set(ENV{XDG_DATA_DIRS} ${WORK_DIR}/mime-database)
  RunValidator(${UPDATE_MIME_DATABASE} ${database})
  if(validator_output MATCHES "[^\n]")
    message(FATAL_ERROR "update-mime-database complained about ${package}")
  endif()
  file(STRINGS ${database}/globs2 globs REGEX "^[0-9]+:")
  RegexLiteral("${MIME_TYPE}" type)
  if(NOT globs MATCHES "^[0-9]+:${type}:weapon\\.dat$")
    message(FATAL_ERROR "${package}: the compiled globs are '${globs}', "
      "expected weapon.dat for ${MIME_TYPE} without case sensitivity")
  endif()
  file(STRINGS ${database}/subclasses parents)
  if(NOT parents STREQUAL "${MIME_TYPE} text/plain")
    message(FATAL_ERROR "${package}: the compiled parents are '${parents}'")
  endif()
  file(REMOVE_RECURSE ${WORK_DIR}/mime-database)
endfunction()

function(ValidateDesktopFiles root)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(DESKTOP_FILE_VALIDATE)
    RunValidator(${DESKTOP_FILE_VALIDATE}
      ${root}/usr/${DATAROOTDIR}/applications/${APP_ID}.desktop)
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

  ValidateMimePackage(${root})
endfunction()
