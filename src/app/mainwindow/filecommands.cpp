// The file commands: new, load, close, save, save as, and the questions about
// unsaved changes before a document is dropped or the window closed.

#include "kit/appinfo.h"
#include "kit/bytetext.h"
#include "kit/diskstate.h"
#include "lists/checkreport.h"
#include "mainwindow/fmmain.h"
#include "resolve/resolvewindow.h"
#include "ui_fmmain.h"

#include "fileerrors.h"
#include "linelist.h"
#include "recordtable.h"
#include "weaponfile.h"

using namespace weapondata;

namespace {

const FileDialogSettings OpenDialogSettings{QStringLiteral("Weapon Statistics File (*.dat)"),
                                            QStringLiteral("weapon.dat"), QStringLiteral("DAT")};
const FileDialogSettings SaveDialogSettings{QStringLiteral("Weapons Statistics File (*.dat)"),
                                            QString(), QStringLiteral("DAT")};

// A load found no file at the path: nothing is there, or something that is
// not a file (a folder, a loop of symbolic links).
QString NoFileText(const std::string& path) {
    const std::optional<ReadRefusal> refusal = WhyUnreadable(path);
    if (!refusal || refusal->missing)
        return QStringLiteral("Config file doesn't exist");
    return QStringLiteral("Cannot open file ") + FromPath(path) + QStringLiteral(": ") +
           FromPath(refusal->reason) + QLatin1Char('.');
}

} // namespace

void TfmMain::sbNewClick() {
    Handle([&] {
        CommitPendingEdit();
        if (document_.Modified()) {
            const int answer = AskToSaveChanges();
            if (answer == 2)
                return;
            // The document the user asked to keep stays when it was not saved.
            if (answer == 1 && !SaveDocument())
                return;
        }
        document_.New();
    });
}

void TfmMain::sbLoadClick() {
    Handle([&] {
        CommitPendingEdit();
        if (document_.Modified() && !SaveQuery())
            return;
        if (const std::optional<QString> path = dialogs_->AskOpenPath(this, OpenDialogSettings))
            LoadConfig(ToPath(*path));
    });
}

void TfmMain::LoadFileFrom(const std::string& path) {
    Handle([&] {
        CommitPendingEdit();
        if (document_.Modified() && !SaveQuery())
            return;
        LoadConfig(path);
    });
}

void TfmMain::LoadConfig(const std::string& Path) {
    // A load that fails leaves the document, and the window, as they were.
    std::string invalidText;
    switch (document_.Load(Path, &invalidText)) {
    case LoadOutcome::Missing:
        Error(NoFileText(Path));
        return;
    case LoadOutcome::Invalid:
        if (!OfferToResolve(Path, invalidText))
            Error(QStringLiteral("Invalid config file.") + RefusalText(invalidText));
        return;
    case LoadOutcome::Loaded:
        break;
    }
    if (ui->cbWeapon->count() > 0)
        ui->cbWeapon->setFocus(Qt::OtherFocusReason);
}

bool TfmMain::OfferToResolve(const std::string& path, const std::string& text) {
    std::unique_ptr<ResolveWindow> resolve =
        ResolveWindow::ForText(path, text, VersionOf(path).value_or(FileVersion{}),
                               FilePart(FromPath(path)), this);
    if (!resolve)
        return false;
    // Window-modal and open until Open Table or Cancel; the document stays as
    // it is until Open Table.
    ResolveWindow* window = resolve.release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QDialog::accepted, this, [this, window] {
        Handle([&] { OpenResolved(*window); });
    });
    window->open();
    return true;
}

// The decided table, as the file's own with unsaved changes: Save File
// writes it over the conflicts.
void TfmMain::OpenResolved(const ResolveWindow& resolved) {
    weaponcompare::OpenDecidedTable(resolved.Table(), document_, resolved.Path(),
                                    resolved.Version(), resolved.Text());
    if (ui->cbWeapon->count() > 0)
        ui->cbWeapon->setFocus(Qt::OtherFocusReason);
}

void TfmMain::sbCloseClick() {
    Handle([&] {
        CommitPendingEdit();
        if (document_.Modified() && !SaveQuery())
            return;
        document_.Close();
    });
}

void TfmMain::sbSaveClick() {
    Handle([&] { SaveDocument(); });
}

void TfmMain::sbSaveAsClick() {
    Handle([&] { SaveAs(); });
}

// Writes the document to its file, or asks for one when it is untitled.
// Another program's changes to the file are not written over unasked.
bool TfmMain::SaveDocument() {
    if (document_.CurrentFileName().empty())
        return SaveAs();
    if (document_.ChangedOnDisk() &&
        dialogs_->ShowMessage(MessageKind::CautiousQuestion, QStringLiteral("Confirm"),
                              QLatin1Char('\'') + FileNameOfCurrentFile() +
                                  QStringLiteral("' has been changed by another program since it "
                                                 "was loaded") +
                                  WhatTheDiskHolds(document_.CurrentFileName()) +
                                  QStringLiteral(". Save over it?")) != MessageAnswer::Yes)
        return false;
    return document_.DoSave(document_.CurrentFileName());
}

bool TfmMain::SaveAs() {
    const std::optional<QString> path = dialogs_->AskSavePath(this, SaveDialogSettings);
    if (!path)
        return false;
    // The dialog shows a name that is not valid in the file system's encoding
    // with replacement characters; its bytes are lost, and writing the name
    // shown would create another file.
    if (path->contains(QChar::ReplacementCharacter)) {
        Error(FromPath(WriteFailureMessage(ToPath(*path))));
        return false;
    }
    return document_.DoSave(ToPath(*path));
}

// The question about unsaved changes; Confirm's answer.
int TfmMain::AskToSaveChanges() {
    if (document_.CurrentFileName().empty())
        return Confirm(QStringLiteral("Do you wish to save ") + UntitledFileName +
                       QLatin1Char('?'));
    return Confirm(QStringLiteral("Do you wish to save changes to '") + FileNameOfCurrentFile() +
                   QLatin1Char('\''));
}

bool TfmMain::SaveQuery() {
    switch (AskToSaveChanges()) {
    case 1:
        return SaveDocument();
    case 2:
        return false;
    default:
        return true;
    }
}

void TfmMain::FormCloseQuery(bool& CanClose) {
    CommitPendingEdit();
    if (document_.Modified())
        CanClose = SaveQuery();
}
