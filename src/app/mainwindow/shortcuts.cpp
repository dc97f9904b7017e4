// The keys of the window's buttons.

#include "mainwindow/shortcuts.h"

#include "mainwindow/fmmain.h"

#include <QAbstractButton>
#include <QShortcut>

void TfmMain::ShareFileKeys(QWidget& window) {
    for (const ButtonShortcut& entry : ButtonShortcuts) {
        if (!entry.fileCommand)
            continue;
        auto* button = findChild<QAbstractButton*>(QLatin1String(entry.button));
        auto* shortcut = new QShortcut(QKeySequence(entry.keys), &window);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
    }
}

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
    BindCommandKeys<WindowCommand>(
        *this, WindowCommands, [this](WindowCommand command) { Run(command); },
        [](WindowCommand command) {
            return command == WindowCommand::Undo || command == WindowCommand::Redo;
        });
}

void TfmMain::Run(WindowCommand command) {
    switch (command) {
    case WindowCommand::ShowChanges:
        ShowChangesClick();
        break;
    case WindowCommand::Duplicate:
        DuplicateClick();
        break;
    case WindowCommand::Undo:
        UndoClick();
        break;
    case WindowCommand::Redo:
        RedoClick();
        break;
    case WindowCommand::AllWeapons:
        AllWeaponsClick();
        break;
    }
}
