/*
 * Builds the help text as lines joined by newlines: fixed paragraphs on the pages and on when
 * values reach the table, then one line for each of the window's keys in the order given, then
 * fixed lines on box keys and checking.
 */
#include "helptext.h"

#include <QStringList>

QString HelpText(const std::vector<KeyHelp>& windowKeys) {
    QStringList lines{
        QStringLiteral("Armorist edits a weapon table (weapon.dat): one weapon a line, 22 fields."),
        QString(),
        QStringLiteral("Pages"),
        QStringLiteral("Main: the file commands, this help and Check Errors."),
        QStringLiteral("General, Firing, Animation: the values of the weapon chosen in the "
                       "Weapon list at the bottom. Number boxes take digits, decimal ones also "
                       "\".\" and a leading \"-\"; animation names take letters, digits and _. "
                       "A box's tool tip names its field in the file."),
        QStringLiteral("Flags: the weapon's eleven flags."),
        QStringLiteral("Add, Rename and Delete change the list of weapons."),
        QString(),
        QStringLiteral("When a value goes into the table"),
        QStringLiteral("A value goes into the table when you leave its box, and before every "
                       "save; an emptied box gets its value back. Escape in a box puts back the "
                       "value the table holds. The file changes only when you save it."),
        QString(),
        QStringLiteral("Keys"),
    };
    // Each entry gives one line, its keys and command joined by ": "; an empty list leaves the
    // Keys heading with no entries under it.
    for (const KeyHelp& key : windowKeys)
        lines << key.keys + QStringLiteral(": ") + key.command;
    lines << QStringLiteral("In a box: Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z and Ctrl+Shift+Z "
                            "select all, copy, cut, paste, undo and redo; pasted text keeps only "
                            "what the box takes.")
          << QString() << QStringLiteral("Checking")
          << QStringLiteral("Check Errors lists what may be wrong in the open table. On the "
                            "command line, armorist-check tells which lines keep a file from "
                            "loading. See the manual pages: man armorist, man armorist-check.");
    // The empty QStrings become blank lines between the sections.
    return lines.join(QLatin1Char('\n'));
}
