#!/usr/bin/env bash
# Remakes the files in fixtures/libreoffice/ that LibreOffice wrote, for the
# tests to use where LibreOffice is not installed: weapons.dat exported as
# .ods, then opened and saved by Calc set to each language, Calc's own CSV of
# it, the sheet sorted by Damage with Range multiplied by 1.1, and the sheet
# saved with a password.
#   bash tests/table/make-libreoffice-fixtures.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
table="${1:?build directory}/src/cli/armorist-table"
fixtures="$here/fixtures/libreoffice"
calc=(/usr/bin/python3 "$here/libreoffice_calc.py")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$table" export -o "$work/weapons.ods" "$fixtures/weapons.dat" 2>/dev/null
for locale in en-US de-DE fr-FR da-DK fi-FI pl-PL; do
  "${calc[@]}" save "$locale" "$work/weapons.ods" "$fixtures/saved-$locale.ods"
done
"${calc[@]}" csv en-US "$work/weapons.ods" "$fixtures/calc-en-US.csv"
"${calc[@]}" edit "$work/weapons.ods" "$fixtures/edited.ods"
"${calc[@]}" password "$work/weapons.ods" "$fixtures/with-password.ods"
soffice --version > "$fixtures/VERSION"
