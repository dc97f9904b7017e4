# Packages the installed files with CPack; `cpack -G DEB` in a build folder
# makes armorist_<version>_<arch>.deb. Only what the install rules name goes
# in: the programs, their manual pages, the desktop files, the copyright file
# and the changelog. lintian accepts the package without overrides.

set(CPACK_PACKAGE_NAME armorist)
set(CPACK_PACKAGE_VENDOR "The Armorist developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for a game's weapon statistics table")
# The long description, one line of the package's control file per line here.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Armorist edits weapon.dat, the table that holds one weapon per line in\n"
  "22 fields. It shows the fields of a weapon on four pages, adds, renames\n"
  "and deletes weapons and saves the table. The armorist-check command\n"
  "reports the lines that keep a weapon file from loading, and\n"
  "armorist-table carries a table to a spreadsheet as CSV and back\n"
  "without losing a byte.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME armorist)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# An editor of one kind of file, not a game itself.
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Depends line comes from dpkg-shlibdeps (package dpkg-dev), which names
# the Qt, C and C++ runtime packages the programs link against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The same person signs the changelog; see ARMORIST_MAINTAINER.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ARMORIST_MAINTAINER}")

include(CPack)
