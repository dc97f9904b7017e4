// The keys of the window's buttons.

#include "mainwindow/shortcuts.h"

#include "mainwindow/fmmain.h"

#include <QAbstractButton>
#include <QShortcut>
#include <map>
#include <string_view>

void TfmMain::BindShortcuts() {
    for (const ButtonShortcut& entry : ButtonShortcuts) {
        auto* button = findChild<QAbstractButton*>(QLatin1String(entry.button));
        Q_ASSERT_X(button, "BindShortcuts", "the layout lacks a button of a shortcut");
        const QKeySequence keys(entry.keys);
        // A shortcut of the window's own: a button's shortcut works only while
        // the button is visible, and the Main page's buttons are hidden while
        // another page shows.
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setAutoRepeat(false);
        // A page's key goes on into the page; a click on its button does not.
        if (button->group())
            connect(shortcut, &QShortcut::activated, this,
                    [this, button] { Handle([&] { EnterPage(button); }); });
        else
            connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
        button->setToolTip(button->text() + QStringLiteral(" (") +
                           keys.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    }
    const std::map<std::string_view, void (TfmMain::*)()> commands{
        {"Show Changes", &TfmMain::ShowChangesClick},
        {"Duplicate", &TfmMain::DuplicateClick},
        {"Undo", &TfmMain::UndoClick},
        {"Redo", &TfmMain::RedoClick},
        {"All Weapons", &TfmMain::AllWeaponsClick},
    };
    for (const CommandShortcut& entry : CommandShortcuts) {
        const auto command = commands.at(entry.command);
        auto* shortcut = new QShortcut(QKeySequence(entry.keys), this);
        // Undo and redo repeat while the key is held, as in any editor.
        shortcut->setAutoRepeat(command == &TfmMain::UndoClick || command == &TfmMain::RedoClick);
        connect(shortcut, &QShortcut::activated, this, command);
    }
}
