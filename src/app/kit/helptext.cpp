/*
 * Assembles the two help texts from fixed prose and the key lists the windows pass in, so the keys
 * the help names are the ones the caller supplies. The grid help also takes the row filter's
 * syntax text from the filter code.
 */
#include "kit/helptext.h"

#include "kit/bytetext.h"
#include "rowfilter.h"

#include <QStringList>

namespace {

// "Ctrl+N New File, Ctrl+O Load File": each command after its keys.
QString KeysSentence(const std::vector<KeyHelp>& keys) {
    // Each entry becomes its keys, a space, then its command. The parts are joined with ", " and
    // no final "and", so an empty list gives an empty string and the help then reads "Keys: .".
    QStringList parts;
    for (const KeyHelp& key : keys)
        parts << key.keys + QLatin1Char(' ') + key.command;
    return parts.join(QStringLiteral(", "));
}

} // namespace

// The main help is three fixed passages, with the window's keys after the first and the Resolve
// Conflicts keys after the second. Each passage that follows a key list begins with the full stop
// that ends that list.
QString HelpText(const std::vector<KeyHelp>& windowKeys, const std::vector<KeyHelp>& resolveKeys) {
    // "\n\n" separates the paragraphs. The keys named inside these passages, such as Ctrl+A in a
    // box or the keys of every window, are written here by hand and are not taken from the key
    // lists, so they stay as written whatever keys a caller binds.
    return QStringLiteral(
               "Armorist edits a weapon table (weapon.dat): one weapon a line, 22 fields.\n\n"
               "Pages: Main has the file commands, this help and Check Errors. General, Firing "
               "and Animation show the values of the weapon chosen in the Weapon list at the "
               "bottom; a box's tool tip names its field in the file. Number boxes take digits, "
               "decimal ones also \".\" and a leading \"-\"; animation names take letters, "
               "digits and _. Flags shows the weapon's eleven flags. Add, Duplicate, Rename and "
               "Delete change the list of weapons.\n\n"
               "A value goes into the table when you leave its box, and before every save; an "
               "emptied box gets its value back, and Escape in a box puts back the value the "
               "table holds. Undo takes back the last change to the table, from anywhere in "
               "the window, and shows the weapon it changed; Redo makes it again. The file "
               "changes only when you save it.\n\n"
               "Keys: ") +
           KeysSentence(windowKeys) +
           QStringLiteral(". A page's key puts the focus in the page's first box with its value "
                          "selected. In a box, Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z and "
                          "Ctrl+Shift+Z select all, copy, cut, paste, undo and redo; while a box "
                          "holds typing not yet left, its own undo goes first; pasted text keeps "
                          "only what the box takes.\n\n"
                          "Every window of the table takes the keys of the file commands, Undo, "
                          "Redo, Check Errors, Show Changes, All Weapons, Chart, Help and Quit.\n\n"
                          "All Weapons shows the table as a grid: a click on a header sorts, "
                          "again reverses, a third time gives file order back; its filter takes "
                          "words and fields (FireType:MELEE Damage>100 SAWNOFF|AA12); Chart "
                          "draws the weapons it shows, and Help there lists its keys.\n\n"
                          "Check Errors lists what may be wrong in the open table; Show Changes "
                          "lists what a save would change in the file. A table that a merge left "
                          "with merge conflicts opens in Resolve Conflicts: decide each row, or "
                          "type a value; Open Table opens the table as decided, unsaved, each "
                          "decision a step of Undo. Its keys: ") +
           KeysSentence(resolveKeys) +
           QStringLiteral(". On the command line, armorist-check tells which lines keep a file "
                          "from loading, and armorist-table carries a table to a spreadsheet and "
                          "back. See man armorist, man armorist-check and man armorist-table.");
}

// The grid help has the same shape, with one key list closed by its own full stop. RowFilterSyntax
// sits between two passages and is decoded with FromBytes, so its lines appear in the help as the
// filter code writes them.
QString GridHelpText(const std::vector<KeyHelp>& gridKeys) {
    // The passage before the syntax ends with ":\n" and the one after starts with "\n", so the
    // syntax starts on a line of its own and is followed by a line break.
    return QStringLiteral(
               "All Weapons shows the table as a grid beside the main window, a row a weapon in "
               "file order, on the same table: an edit in either window shows in the other, and "
               "choosing a row chooses its weapon there.\n\n"
               "Click a column's header to sort by it, again to reverse, a third time for file "
               "order; the view starts at the top of the sorted column. Sorting and filtering "
               "change only the grid, never the file. The filter keeps the weapons that pass "
               "every term:\n") +
           FromBytes(weapondata::RowFilterSyntax) +
           QStringLiteral(
               "\nA term it cannot read is marked in red and named in its tool tip, "
               "and left out.\n\n"
               "The chart draws the weapons the grid shows, in its order: the "
               "bars of the current column, or a scatter of two number columns, in the "
               "colours of their fire types. It follows every edit, sort and filter; "
               "a click on a bar or a point chooses that weapon here and in the main "
               "window; it saves as PNG or SVG.\n\n"
               "F2, Enter or typing edits a cell as its box would, Enter or leaving writes it, "
               "Escape drops it. Set to, Scale by and Add change every selected number cell, or "
               "none when one cannot take it; Copy and Paste carry cells to and from a "
               "spreadsheet as tab-separated lines. Each edit is one step of Undo. Ctrl+A "
               "selects the cells of the weapons shown, and only those.\n\n"
               "Keys: ") +
           KeysSentence(gridKeys) + QLatin1Char('.');
}
