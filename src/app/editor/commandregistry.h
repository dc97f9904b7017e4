#pragma once

// The commands as actions. A command offered in every window is one action,
// added to each window of the table, so that its key does the same wherever
// the user presses it; a window's own commands are actions made for that
// window. Every action runs its command through the runner the editor gives,
// which first writes any typing waiting in a box. The registry also keeps a
// command's key from being taken by a text box, which on some desktops binds
// keys such as Ctrl+E to its own editing; a box's own Ctrl+A, Ctrl+C, Ctrl+X,
// Ctrl+V, and Ctrl+Z while it holds typing, stay the box's.

#include "editor/commands.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QAction;
class QWidget;

class CommandRegistry : public QObject {
    Q_OBJECT

public:
    // Runs a command: its id, and what it does.
    using Runner = std::function<void(CommandId, const std::function<void()>&)>;

    // The commands of every window run table-wide (the editor's), each
    // through the runner.
    CommandRegistry(Runner runner, std::function<void(CommandId)> tableWide,
                    QObject* parent = nullptr);
    ~CommandRegistry() override;

    // The one action of a command of every window.
    QAction* Action(CommandId id) const;

    // Adds the commands of every window to the window, and makes the
    // window's own commands of its place as actions of the window, each
    // running run; a command that works on the window's list (onList) is an
    // action of that widget instead. The window's own actions, by id.
    std::map<CommandId, QAction*> AddTo(QWidget& window, CommandPlace place,
                                        std::function<void(CommandId)> run = {},
                                        QWidget* list = nullptr);

    // "Ctrl+Shift+Z or Ctrl+Y"; empty for a command without keys.
    static QString KeysText(const CommandInfo& command);
    // "Save File (Ctrl+S)", or what the command does with its keys.
    static QString ToolTip(const CommandInfo& command);
    // The command's name as the help lists it.
    static QString HelpName(const CommandInfo& command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* MakeAction(const CommandInfo& command, QObject* parent,
                        const std::function<void()>& body);

    Runner runner_;
    std::map<CommandId, QAction*> actions_;
};
