#pragma once

// A window's commands as its keys, its menus and its help show them, in one
// table per window: a command's key, its menu entry and its help line come
// from the same row, so they cannot disagree.

#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <QWidget>
#include <span>

template <typename Id> struct Command {
    Id id;
    const char* name;     // as the help names it
    const char* menuText; // as a menu shows it, with its accelerator; nullptr for none
    QKeyCombination keys;
    QKeyCombination otherKeys = QKeyCombination(Qt::Key_unknown); // a second key, or none

    bool HasOtherKeys() const { return otherKeys.key() != Qt::Key_unknown; }
};

// The row of a command in its window's table.
template <typename Id> const Command<Id>& CommandOf(std::span<const Command<Id>> table, Id id) {
    for (const Command<Id>& command : table) {
        if (command.id == id)
            return command;
    }
    return table.front();
}

// A key as the user's platform writes it: "Ctrl+Shift+Z".
inline QString KeysText(QKeyCombination keys) {
    return QKeySequence(keys).toString(QKeySequence::NativeText);
}

// The keys of a command as the help names them: "Ctrl+Shift+Z or Ctrl+Y".
template <typename Id> QString HelpKeys(const Command<Id>& command) {
    QString text = KeysText(command.keys);
    if (command.HasOtherKeys())
        text += QStringLiteral(" or ") + KeysText(command.otherKeys);
    return text;
}

// Every key of every command of the table, as a shortcut of the window that
// runs the command. Undo and redo repeat while the key is held, as in any
// editor; repeats says which commands do.
template <typename Id, typename Run, typename Repeats>
void BindCommandKeys(QWidget& window, std::span<const Command<Id>> table, Run run,
                     Repeats repeats) {
    for (const Command<Id>& command : table) {
        for (const QKeyCombination keys : {command.keys, command.otherKeys}) {
            if (keys.key() == Qt::Key_unknown)
                continue;
            auto* shortcut = new QShortcut(QKeySequence(keys), &window);
            shortcut->setAutoRepeat(repeats(command.id));
            QObject::connect(shortcut, &QShortcut::activated, &window,
                             [run, id = command.id] { run(id); });
        }
    }
}
