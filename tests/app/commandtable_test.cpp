// The table of commands: no key means two things, and the README's list of
// keys is the table's.

#include "editor/commandregistry.h"

#include <QFile>
#include <QKeySequence>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace {

// PlaceWords gives each CommandPlace the words the README's third column uses for it. The empty
// string after the switch is returned only for a value outside the four enumerators.
QString PlaceWords(CommandPlace place) {
    switch (place) {
    case CommandPlace::EveryWindow:
        return QStringLiteral("every window");
    case CommandPlace::MainWindow:
        return QStringLiteral("main window");
    case CommandPlace::Grid:
        return QStringLiteral("All Weapons");
    case CommandPlace::Resolve:
        return QStringLiteral("Resolve Conflicts");
    }
    return {};
}

TEST(CommandTable, NoKeyMeansTwoThings) {
    std::map<QString, QString> commandOfKey;
    for (const CommandInfo& command : Commands()) {
        // Each command offers its main and its other key combination. A combination whose key is
        // Qt::Key_unknown means no key and is skipped, so commands without keys never count as
        // sharing one.
        for (const QKeyCombination keys : {command.keys, command.otherKeys}) {
            if (keys.key() == Qt::Key_unknown)
                continue;
            // Keys are compared by QKeySequence's text, so two combinations that print alike count
            // as one key. emplace keeps the first command for a key and returns false for any
            // later one, and the message names both commands.
            const QString key = QKeySequence(keys).toString();
            const auto [place, added] =
                commandOfKey.emplace(key, QString::fromLatin1(command.text));
            EXPECT_TRUE(added) << key.toStdString() << " is the key of " << command.text
                               << " and of " << place->second.toStdString();
        }
    }
}

// The README lists every key in its section "Keys", a row a command with its
// keys and where it works, in the table's order.
TEST(CommandTable, TheReadmeListsItsKeys) {
    QFile readme(QStringLiteral(ARMORIST_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    QStringList listed;
    bool inKeys = false;
    for (const QString& line : lines) {
        // A "## " heading turns the Keys section on or off, so rows of tables under other headings
        // are never collected.
        if (line.startsWith(QLatin1String("## ")))
            inKeys = line == QLatin1String("## Keys");
        if (!inKeys || !line.startsWith(QLatin1String("| ")) ||
            line.startsWith(QLatin1String("| Command")))
            continue;
        QStringList cells = line.split(QLatin1Char('|'));
        QStringList row;
        // Splitting "| A | B | C |" on '|' gives an empty first and last cell. Only the cells
        // between them are kept, trimmed, and joined into "A / B / C", the form the expected rows
        // use.
        for (int cell = 1; cell + 1 < cells.size(); ++cell)
            row << cells[cell].trimmed();
        listed << row.join(QLatin1String(" / "));
    }
    QStringList expected;
    // Only commands with keys are expected, in the order Commands() returns them, so the README's
    // rows must follow that order.
    for (const CommandInfo& command : Commands()) {
        if (command.HasKeys())
            expected << CommandRegistry::HelpName(command) + QStringLiteral(" / ") +
                            CommandRegistry::KeysText(command) + QStringLiteral(" / ") +
                            PlaceWords(command.place);
    }
    // Comparing the two listings as whole strings makes a failure show every row, including a
    // missing, extra or misplaced one.
    EXPECT_EQ(listed.join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
}

} // namespace
