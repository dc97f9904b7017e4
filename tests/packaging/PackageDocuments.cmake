# The documents of an installed tree: manual pages and changelog gzipped as
# Debian wants them (maximum compression, no name or time stamp, so the
# same source gives the same bytes), every template value filled in, the
# current version in the manual pages, the changelog and the metainfo, and
# a machine-readable copyright file. Part of InstalledTree.cmake, whose
# variables it uses.

find_program(GZIP_PROGRAM gzip REQUIRED)

# The header of `gzip -9n` output: magic, deflate, no flags (so no file name),
# time stamp 0, "maximum compression", made on Unix.
function(CheckGzipHeader file)
  file(READ ${file} header LIMIT 10 HEX)
  if(NOT header STREQUAL "1f8b0800000000000203")
    message(FATAL_ERROR "${file}: gzip header ${header}, expected that of gzip -9n "
      "(1f8b0800000000000203: no name, no time stamp, maximum compression)")
  endif()
endfunction()

function(Gunzip file out)
  CheckGzipHeader(${file})
  execute_process(COMMAND ${GZIP_PROGRAM} --decompress --stdout ${file}
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${file}: gzip failed (${result}): ${errors}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A template installed without being configured keeps its @NAME@ placeholders.
function(CheckFilledIn file text)
  if(text MATCHES "@[A-Za-z_]+@")
    message(FATAL_ERROR "${file}: template value ${CMAKE_MATCH_0} is not filled in")
  endif()
endfunction()

function(CheckManualPages root)
  string(REPLACE "." "\\." version "${VERSION}")
  foreach(program IN LISTS ARMORIST_PROGRAMS)
    set(page ${root}/usr/${MANDIR}/man1/${program}.1.gz)
    Gunzip(${page} text)
    CheckFilledIn(${page} "${text}")
    string(TOUPPER "${program}" title)
    if(NOT text MATCHES "^\\.TH ${title} 1 \"[A-Z][a-z]+ [0-9][0-9][0-9][0-9]\" \"Armorist ${version}\"")
      message(FATAL_ERROR "${page}: the .TH line does not name ${title}, a month and "
        "Armorist ${VERSION}")
    endif()
  endforeach()
endfunction()

function(CheckChangelog root)
  set(changelog ${root}/usr/${DATAROOTDIR}/doc/armorist/changelog.gz)
  Gunzip(${changelog} text)
  CheckFilledIn(${changelog} "${text}")
  string(REPLACE "." "\\." version "${VERSION}")
  if(NOT text MATCHES "^armorist \\(${version}\\) ")
    message(FATAL_ERROR "${changelog}: the newest entry is not for armorist ${VERSION}")
  endif()
endfunction()

# The header paragraph names the format; the licence text follows its name,
# each line indented as in a Debian control file.
function(CheckCopyright root)
  set(copyright ${root}/usr/${DATAROOTDIR}/doc/armorist/copyright)
  file(READ ${copyright} text)
  CheckFilledIn(${copyright} "${text}")
  if(NOT text MATCHES "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n")
    message(FATAL_ERROR "${copyright}: not in the machine-readable format 1.0")
  endif()
  if(NOT text MATCHES "\nCopyright: [^\n]+\nLicense: Expat\n( [^\n]*\n)+$")
    message(FATAL_ERROR "${copyright}: no copyright line followed by the Expat licence text")
  endif()
  if(NOT CMAKE_MATCH_0 MATCHES "\n Permission is hereby granted")
    message(FATAL_ERROR "${copyright}: the licence paragraph lacks the permission notice")
  endif()
endfunction()

function(CheckTemplatesFilledIn root)
  set(share ${root}/usr/${DATAROOTDIR})
  foreach(file applications/${APP_ID}.desktop metainfo/${APP_ID}.metainfo.xml
      mime/packages/${APP_ID}.xml)
    file(READ ${share}/${file} text)
    CheckFilledIn(${share}/${file} "${text}")
  endforeach()
  string(REPLACE "." "\\." version "${VERSION}")
  file(READ ${share}/metainfo/${APP_ID}.metainfo.xml xml)
  if(NOT xml MATCHES "<releases>[^<]*(<!--[^>]*-->[^<]*)?<release version=\"${version}\"")
    message(FATAL_ERROR "${share}/metainfo/${APP_ID}.metainfo.xml: "
      "the newest release is not ${VERSION}")
  endif()
endfunction()

function(CheckDocuments root)
  CheckManualPages(${root})
  CheckChangelog(${root})
  CheckCopyright(${root})
  CheckTemplatesFilledIn(${root})
endfunction()
