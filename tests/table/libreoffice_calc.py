#!/usr/bin/python3
"""LibreOffice Calc, run headless through Python-UNO, on a weapon sheet.

    libreoffice_calc.py save LOCALE IN.ods OUT.ods   open and save, Calc set to LOCALE
    libreoffice_calc.py csv LOCALE IN.ods OUT.csv    Calc's own CSV of the sheet, as shown
    libreoffice_calc.py edit IN.ods OUT.ods          sort by Damage, highest first, and
                                                     multiply each Range by 1.1
    libreoffice_calc.py sort IN.ods OUT.pdf          sort by Damage, highest first, and
                                                     print the sheet as PDF (for the
                                                     README's picture, with pdftoppm)
    libreoffice_calc.py password IN.ods OUT.ods      open and save with the password
                                                     "armorist"

LOCALE is a language tag such as en-US or de-DE: it sets how Calc shows numbers
(the decimal separator) and reads what is typed. Each run has a profile of its
own in a temporary folder, so no setting of the user's is read or changed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

# Column indexes on the sheet, counted from 0.
RANGE_COLUMN = 2
DAMAGE_COLUMN = 6
LAST_COLUMN = 21

PROFILE_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry"
 xmlns:xs="http://www.w3.org/2001/XMLSchema"
 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>{locale}</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooLocale" oor:op="fuse"><value>{locale}</value></prop></item>
<item oor:path="/org.openoffice.Office.Linguistic/General"><prop oor:name="DefaultLocale" oor:op="fuse"><value>{locale}</value></prop></item>
</oor:items>
"""


def properties(**values):
    result = []
    for name, value in values.items():
        prop = PropertyValue()
        prop.Name = name
        prop.Value = value
        result.append(prop)
    return tuple(result)


def url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


class Calc:
    """A LibreOffice started for one job, with its own profile."""

    def __init__(self, locale):
        self.folder = tempfile.mkdtemp(prefix="armorist-calc-")
        user = os.path.join(self.folder, "user")
        os.makedirs(user)
        with open(os.path.join(user, "registrymodifications.xcu"), "w", encoding="utf-8") as f:
            f.write(PROFILE_SETTINGS.format(locale=locale))
        pipe = "armorist" + str(os.getpid())
        self.process = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
             "--nodefault", "-env:UserInstallation=" + url(self.folder),
             "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.time() + 120
        while True:
            try:
                context = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except NoConnectException:
                if time.time() > deadline or self.process.poll() is not None:
                    self.close()
                    raise RuntimeError("LibreOffice did not start")
                time.sleep(0.25)
        self.desktop = context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", context)

    def open(self, path):
        return self.desktop.loadComponentFromURL(url(path), "_blank", 0, properties(Hidden=True))

    def close(self):
        try:
            if hasattr(self, "desktop"):
                self.desktop.terminate()
        except Exception:
            pass
        try:
            self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def last_row(sheet):
    cursor = sheet.createCursor()
    cursor.gotoEndOfUsedArea(False)
    return cursor.getRangeAddress().EndRow


def sort_by_damage(document):
    """Sorts the weapons by Damage, highest first."""
    sheet = document.Sheets.getByIndex(0)
    end = last_row(sheet)
    weapons = sheet.getCellRangeByPosition(0, 1, LAST_COLUMN, end)
    field = uno.createUnoStruct("com.sun.star.table.TableSortField")
    field.Field = DAMAGE_COLUMN
    field.IsAscending = False
    descriptor = list(weapons.createSortDescriptor())
    for prop in descriptor:
        if prop.Name == "SortFields":
            prop.Value = uno.Any("[]com.sun.star.table.TableSortField", (field,))
        elif prop.Name == "ContainsHeader":
            prop.Value = False
    uno.invoke(weapons, "sort", (tuple(descriptor),))


def edit(document):
    """Sorts the weapons by Damage, highest first, and multiplies Range by 1.1."""
    sort_by_damage(document)
    sheet = document.Sheets.getByIndex(0)
    for row in range(1, last_row(sheet) + 1):
        cell = sheet.getCellByPosition(RANGE_COLUMN, row)
        if cell.getType().value == "VALUE":
            cell.setValue(cell.getValue() * 1.1)


def main(arguments):
    if len(arguments) == 4 and arguments[0] in ("save", "csv"):
        command, locale, source, target = arguments
    elif len(arguments) == 3 and arguments[0] in ("edit", "sort", "password"):
        command, source, target = arguments
        locale = "en-US"
    else:
        sys.stderr.write(__doc__)
        return 2
    calc = Calc(locale)
    try:
        document = calc.open(source)
        if document is None:
            raise RuntimeError("LibreOffice could not open " + source)
        if command == "edit":
            edit(document)
        if command == "sort":
            sort_by_damage(document)
            document.storeToURL(url(target), properties(FilterName="calc_pdf_Export"))
        elif command == "csv":
            # Comma, quote, UTF-8, from line 1; text as shown.
            document.storeToURL(url(target), properties(
                FilterName="Text - txt - csv (StarCalc)",
                FilterOptions="44,34,76,1,,0,false,true,true,false"))
        elif command == "password":
            document.storeToURL(url(target), properties(FilterName="calc8", Password="armorist"))
        else:
            document.storeToURL(url(target), properties(FilterName="calc8"))
        document.close(True)
    finally:
        calc.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
