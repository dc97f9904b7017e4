// The message routines through which the window talks to the user, the box
// for failures that no command handles, and the information buttons.

#include "kit/appinfo.h"
#include "kit/failuretext.h"
#include "mainwindow/fmmain.h"
#include "kit/helptext.h"
#include "mainwindow/shortcuts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTimer>

void TfmMain::Error(const QString& Msg) {
    dialogs_->ShowMessage(MessageKind::Error, QStringLiteral("Error"), Msg);
}

void TfmMain::Info(const QString& Msg) {
    dialogs_->ShowMessage(MessageKind::Information, QStringLiteral("Information"), Msg);
}

// Gives 1 for Yes, 0 for No, and 2 for any other answer, Ok and Cancel included.
int TfmMain::Confirm(const QString& Msg) {
    switch (dialogs_->ShowMessage(MessageKind::Question, QStringLiteral("Confirm"), Msg)) {
    case MessageAnswer::Yes:
        return 1;
    case MessageAnswer::No:
        return 0;
    case MessageAnswer::Ok:
    case MessageAnswer::Cancel:
        break;
    }
    return 2;
}

void TfmMain::ShowUnhandledFailure(const std::exception& failure) {
    dialogs_->ShowMessage(MessageKind::Error, ApplicationTitle, FailureBoxText(failure));
}

// Only the first failure is kept until it is shown, and later ones are dropped. Outside a handler,
// a zero-delay timer shows the box once control is back in the event loop. Inside one (handling_),
// no timer is started here.
void TfmMain::DeferFailure(const std::exception& failure) {
    if (deferredFailure_)
        return; // the first one tells
    deferredFailure_ = FailureBoxText(failure);
    if (!handling_)
        QTimer::singleShot(0, this, [this] { ShowDeferredFailure(); });
}

void TfmMain::ShowDeferredFailure() {
    // std::exchange empties the slot before the box opens, so a failure deferred after this point
    // is stored anew rather than dropped as a second one.
    if (const std::optional<QString> text = std::exchange(deferredFailure_, std::nullopt))
        dialogs_->ShowMessage(MessageKind::Error, ApplicationTitle, *text);
}

// Builds the help from two tables: the button shortcuts, each button looked up by its object name,
// and the window commands.
void TfmMain::sbHelpClick() {
    Handle([&] {
        std::vector<KeyHelp> keys;
        for (const ButtonShortcut& shortcut : ButtonShortcuts) {
            // Buttons that belong to a group get " page" after their text.
            const auto* button = findChild<QAbstractButton*>(QLatin1String(shortcut.button));
            // The navigation buttons are named after their pages.
            keys.push_back(
                {KeysText(shortcut.keys),
                 button->group() ? button->text() + QStringLiteral(" page") : button->text()});
        }
        for (const Command<WindowCommand>& command : WindowCommands)
            keys.push_back({HelpKeys(command), QString::fromLatin1(command.name)});
        Info(HelpText(keys));
    });
}

void TfmMain::sbAboutClick() {
    Handle([&] {
        Info(WindowCaption + QStringLiteral(", the weapon statistics editor.\n"
                                            "Written by the Armorist developers."));
    });
}

// Writes pending typing first, so the findings cover the value being typed.
void TfmMain::sbCheckErrorsClick() {
    Handle([&] {
        // The table with a value typed for the shown weapon.
        CommitPendingEdit();
        ShowFindings();
    });
}
