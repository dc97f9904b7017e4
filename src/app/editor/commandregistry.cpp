/*
 * Turns the command table into QActions and keeps their keys working while a line edit has the
 * focus. The constructor makes one shared action for each command of every window, whose body
 * calls tableWide with its id; AddTo hands those same actions to each window and makes fresh ones
 * for the window's own place. Every action's triggered signal goes through the runner with the id
 * and the body. Installed on the application in the constructor and removed in the destructor, the
 * event filter turns down a line edit's claim on a key that an enabled window action holds.
 */
#include "editor/commandregistry.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

// NativeText spells the keys the way the platform shows them in menus, so tool tips and the help
// match the menus.
QString KeyText(QKeyCombination keys) {
    return QKeySequence(keys).toString(QKeySequence::NativeText);
}

// The keys of a box's own editing, which no command takes from it: select
// all, copy, cut and paste always; undo and redo while the box has typing to
// take back or make again.
bool IsBoxKey(const QLineEdit& box, const QKeyEvent& event) {
    if (event.matches(QKeySequence::SelectAll) || event.matches(QKeySequence::Copy) ||
        event.matches(QKeySequence::Cut) || event.matches(QKeySequence::Paste))
        return true;
    if (event.matches(QKeySequence::Undo))
        return box.isUndoAvailable();
    // Ctrl+Y is tested apart from QKeySequence::Redo, which need not hold it on every platform,
    // because the table gives Redo both keys.
    if (event.matches(QKeySequence::Redo) ||
        event.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y))
        return box.isRedoAvailable();
    return false;
}

// The enabled action of the window whose key the event is.
QAction* ActionOfKey(const QWidget& window, const QKeyEvent& event) {
    // The pressed keys as a one-chord sequence, compared whole with each of the action's
    // shortcuts.
    const QKeySequence pressed(event.keyCombination());
    for (QAction* action : window.actions()) {
        // Disabled actions and widget-wide ones (the onList commands) are skipped, so their keys
        // stay with the box.
        if (action->isEnabled() && action->shortcutContext() == Qt::WindowShortcut &&
            action->shortcuts().contains(pressed))
            return action;
    }
    return nullptr;
}

} // namespace

CommandRegistry::CommandRegistry(Runner runner, std::function<void(CommandId)> tableWide,
                                 QObject* parent)
    : QObject(parent)
    , runner_(std::move(runner)) {
    for (const CommandInfo& command : Commands()) {
        if (command.place != CommandPlace::EveryWindow)
            continue;
        // Parented to the registry, each shared action lives as long as it does, whichever windows
        // it is added to.
        actions_[command.id] =
            MakeAction(command, this, [tableWide, id = command.id] { tableWide(id); });
    }
    // On the application, the filter sees the events of every object, so line edits in any window
    // reach it.
    qApp->installEventFilter(this);
}

CommandRegistry::~CommandRegistry() {
    qApp->removeEventFilter(this);
}

QAction* CommandRegistry::Action(CommandId id) const {
    // Null for an id whose command is not of every window, since only those are kept here.
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

QAction* CommandRegistry::MakeAction(const CommandInfo& command, QObject* parent,
                                     const std::function<void()>& body) {
    // The menu text, with its accelerator, where there is one, else the plain name; the object
    // name always keeps the plain name.
    auto* action = new QAction(
        QString::fromLatin1(command.menuText ? command.menuText : command.text), parent);
    action->setObjectName(QString::fromLatin1(command.text));
    QList<QKeySequence> keys;
    // A combination of Qt::Key_unknown (NoKeys) is left out, so an action gets zero, one or two
    // shortcuts.
    for (const QKeyCombination combination : {command.keys, command.otherKeys}) {
        if (combination.key() != Qt::Key_unknown)
            keys.append(QKeySequence(combination));
    }
    action->setShortcuts(keys);
    // An onList key works only while its widget has the focus, so a plain letter such as O acts in
    // the list and not while typing elsewhere.
    action->setShortcutContext(command.onList ? Qt::WidgetShortcut : Qt::WindowShortcut);
    action->setAutoRepeat(command.repeats);
    action->setToolTip(ToolTip(command));
    // The signal reaches the runner, not body itself, so the runner decides whether body runs; the
    // registry as context keeps the captured this valid.
    connect(action, &QAction::triggered, this,
            [this, id = command.id, body] { runner_(id, body); });
    return action;
}

std::map<CommandId, QAction*> CommandRegistry::AddTo(QWidget& window, CommandPlace place,
                                                     std::function<void(CommandId)> run,
                                                     QWidget* list) {
    std::map<CommandId, QAction*> own;
    for (const CommandInfo& command : Commands()) {
        if (command.place == CommandPlace::EveryWindow) {
            // The shared action, the same object in every window the registry adds it to.
            window.addAction(actions_.at(command.id));
            continue;
        }
        if (command.place != place)
            continue;
        // Without a list, an onList command falls back to the window.
        QWidget& holder = command.onList && list ? *list : window;
        // The holder owns the new action; the returned map only points at it.
        QAction* action = MakeAction(command, &holder, [run, id = command.id] { run(id); });
        holder.addAction(action);
        own[command.id] = action;
    }
    return own;
}

QString CommandRegistry::KeysText(const CommandInfo& command) {
    // Redo gives "Ctrl+Shift+Z or Ctrl+Y"; only the first key is tested here, so a command with
    // NoKeys first gives an empty text.
    if (!command.HasKeys())
        return QString();
    QString text = KeyText(command.keys);
    if (command.HasOtherKeys())
        text += QStringLiteral(" or ") + KeyText(command.otherKeys);
    return text;
}

QString CommandRegistry::ToolTip(const CommandInfo& command) {
    // The tool tip's words fall back to the name: Save File gives "Save File (Ctrl+S)", About,
    // with no keys, just "About".
    const QString what = QString::fromLatin1(command.toolTip ? command.toolTip : command.text);
    if (!command.HasKeys())
        return what;
    return what + QStringLiteral(" (") + KeysText(command) + QLatin1Char(')');
}

QString CommandRegistry::HelpName(const CommandInfo& command) {
    return QString::fromLatin1(command.helpName ? command.helpName : command.text);
}

bool CommandRegistry::eventFilter(QObject* watched, QEvent* event) {
    // A box asks for the keys it edits with before any action sees them; a
    // command's key goes past it to the command, unless it is the box's own.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    // Only line edits are concerned; other widgets get their overrides as Qt sends them.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || !box->window())
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Returning false lets the box accept the override and keep the key; ignoring the event and
    // returning true stops it here, so Qt tries the key as a shortcut.
    if (IsBoxKey(*box, key) || !ActionOfKey(*box->window(), key))
        return false;
    event->ignore();
    return true;
}
