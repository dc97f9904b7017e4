// The message routines through which the window talks to the user, the box
// for failures that no command handles, and the information buttons.

#include "appinfo.h"
#include "failuretext.h"
#include "fmmain.h"

void TfmMain::Error(const QString& Msg) {
    dialogs_->ShowMessage(MessageKind::Error, QStringLiteral("Error"), Msg);
}

void TfmMain::Info(const QString& Msg) {
    dialogs_->ShowMessage(MessageKind::Information, QStringLiteral("Information"), Msg);
}

// Yes maps to 1 and No to 0. Ok, Cancel and any other answer map to 2, so a caller that tests for
// 1, as the delete command does, acts only on Yes.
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
    // Also reached by any answer outside the listed enumerators.
    return 2;
}

// Titled with the application's title rather than "Error"; the text comes from FailureBoxText.
void TfmMain::ShowUnhandledFailure(const std::exception& failure) {
    dialogs_->ShowMessage(MessageKind::Error, ApplicationTitle, FailureBoxText(failure));
}

// Help, About and Check Errors show fixed text through Info, each inside Handle.
void TfmMain::sbHelpClick() {
    Handle([&] {
        Info(QStringLiteral("Sorry, no help section till the final release.\n\n"
                            "Expected soon after the Torvane PC release."));
    });
}

void TfmMain::sbAboutClick() {
    Handle([&] {
        Info(WindowCaption + QStringLiteral(", the weapon statistics editor.\n"
                                            "Written by the Armorist developers."));
    });
}

void TfmMain::sbCheckErrorsClick() {
    Handle([&] {
        Info(QStringLiteral("Not implemented in this version...\n\n"
                            "I don't know the bounds :("));
    });
}
