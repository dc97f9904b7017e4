// Help: the help the box shows.

#include "windowtest.h"

namespace {

class Help : public WindowTest {
protected:
    // The text of the one box shown since the last call.
    QString ShownText() {
        // Each call clears the boxes after reading them, so exactly one box here means one box was
        // raised since the previous call or since the fixture began.
        EXPECT_EQ(dialogs->messages.size(), 1u);
        // On no box, this returns an empty string so the test goes on after the failed expectation
        // instead of reading back() with nothing in it.
        if (dialogs->messages.empty())
            return QString();
        // The box is copied out before the clear below drops it.
        const ShownMessage message = dialogs->messages.back();
        EXPECT_EQ(message.kind, MessageKind::Information);
        EXPECT_EQ(message.title, "Information");
        dialogs->messages.clear();
        return message.text;
    }
};

// The help is first raised from the toolbar with no file open, then by F1 with a table loaded, the
// Animation page shown and the focus in edModelID. Both must give the same text, so the help does
// not depend on the page, the focus or a loaded table.
TEST_F(Help, TellsThePagesTheWriteBackTheKeysAndTheTools) {
    Click("sbHelp");
    const QString help = ShownText();
    LoadFile(Record("A") + "\r\n");
    Click("sbAnimation");
    ClickInto("edModelID");
    Press(Qt::Key_F1);
    EXPECT_EQ(ShownText(), help);
    const std::vector<QString> parts{
        "Pages: Main has",
        "General, Firing and Animation show",
        "Flags shows",
        "A value goes into the table when you leave its box",
        "Escape in a box puts back the value the table holds",
        "Ctrl+N New File, Ctrl+O Load File, Ctrl+S Save File, Ctrl+Shift+S Save File As.., "
        "Ctrl+W Close File, Ctrl+Q Quit, F1 Help, Ctrl+E Check Errors, F7 Show Changes, "
        "Ctrl+T All Weapons, Ctrl+G Chart, Ctrl+Z Undo, Ctrl+Shift+Z or Ctrl+Y Redo, "
        "Alt+1 Main page, Alt+2 General page, Alt+3 Firing page, Alt+4 Animation page, "
        "Alt+5 Flags page, Ctrl+Shift+N Add, F2 Rename, Ctrl+Shift+Del Delete, "
        "Ctrl+D Duplicate.",
        "O ours for the row, T theirs for the row, B the base for the row, Ctrl+Shift+O ours "
        "for every row, Ctrl+Shift+T theirs for every row, Ctrl+Return or Ctrl+Num+Enter Open "
        "Table.",
        "Show Changes lists what a save would change in the file",
        "Undo takes back the last change to the table, from anywhere in the window",
        "A page's key puts the focus in the page's first box",
        "Ctrl+Z",
        "armorist-check tells which lines keep a file from loading",
        "armorist-table",
        "man armorist, man armorist-check and man armorist-table",
    };
    // Each part is checked on its own, and its text is streamed with the failure, so a failing run
    // names the missing sentence.
    for (const QString& part : parts)
        EXPECT_TRUE(help.contains(part)) << part.toStdString();
    EXPECT_FALSE(help.contains("Sorry"));
}

} // namespace
