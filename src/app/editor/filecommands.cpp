// The file commands: new, load, close, save, save as, the questions about
// unsaved changes before a table is dropped, and the end of the program.

#include "editor/editor.h"
#include "fileerrors.h"
#include "kit/appinfo.h"
#include "kit/bytetext.h"
#include "kit/diskstate.h"
#include "linelist.h"
#include "lists/checkreport.h"
#include "mainwindow/fmmain.h"
#include "recordtable.h"
#include "resolve/resolvewindow.h"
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

void Editor::NewFile() {
    if (document_.Modified()) {
        const int answer = AskToSaveChanges();
        if (answer == 2)
            return;
        // The document the user asked to keep stays when it was not saved.
        if (answer == 1 && !SaveDocument())
            return;
    }
    document_.New();
}

void Editor::LoadFile() {
    if (document_.Modified() && !SaveQuery())
        return;
    if (const std::optional<QString> path = dialogs_->AskOpenPath(main_.get(), OpenDialogSettings))
        LoadConfig(ToPath(*path));
}

void Editor::LoadFileFrom(const std::string& path) {
    RunCommand(CommandId::LoadFile, [&] {
        if (document_.Modified() && !SaveQuery())
            return;
        LoadConfig(path);
    });
}

void Editor::LoadConfig(const std::string& path) {
    // A load that fails leaves the document, and the windows, as they were.
    std::string invalidText;
    switch (document_.Load(path, &invalidText)) {
    case LoadOutcome::Missing:
        Error(NoFileText(path));
        return;
    case LoadOutcome::Invalid:
        if (!OfferToResolve(path, invalidText))
            Error(QStringLiteral("Invalid config file.") + RefusalText(invalidText));
        return;
    case LoadOutcome::Loaded:
        break;
    }
    main_->FocusSelector();
}

bool Editor::OfferToResolve(const std::string& path, const std::string& text) {
    std::unique_ptr<ResolveWindow> resolve =
        ResolveWindow::ForText(*this, path, text, VersionOf(path).value_or(FileVersion{}),
                               FilePart(FromPath(path)), main_.get());
    if (!resolve)
        return false;
    // Window-modal and open until Open Table or Cancel; the document stays as
    // it is until Open Table.
    ResolveWindow* window = resolve.release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QDialog::accepted, this,
            [this, window] { RunCommand(CommandId::OpenTable, [&] { OpenResolved(*window); }); });
    window->open();
    return true;
}

// The decided table, as the file's own with unsaved changes: Save File
// writes it over the conflicts.
void Editor::OpenResolved(const ResolveWindow& resolved) {
    weaponcompare::OpenDecidedTable(resolved.Table(), document_, resolved.Path(),
                                    resolved.Version(), resolved.Text());
    main_->FocusSelector();
}

void Editor::CloseFile() {
    if (document_.Modified() && !SaveQuery())
        return;
    document_.Close();
}

bool Editor::SaveFile() {
    return SaveDocument();
}

// Writes the document to its file, or asks for one when it is untitled.
// Another program's changes to the file are not written over unasked.
bool Editor::SaveDocument() {
    if (document_.CurrentFileName().empty())
        return SaveAs();
    if (document_.ChangedOnDisk() &&
        dialogs_->ShowMessage(MessageKind::CautiousQuestion, QStringLiteral("Confirm"),
                              QLatin1Char('\'') + FileTitle() +
                                  QStringLiteral("' has been changed by another program since it "
                                                 "was loaded") +
                                  WhatTheDiskHolds(document_.CurrentFileName()) +
                                  QStringLiteral(". Save over it?")) != MessageAnswer::Yes)
        return false;
    return document_.DoSave(document_.CurrentFileName());
}

bool Editor::SaveAs() {
    const std::optional<QString> path = dialogs_->AskSavePath(main_.get(), SaveDialogSettings);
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
int Editor::AskToSaveChanges() {
    if (document_.CurrentFileName().empty())
        return Confirm(QStringLiteral("Do you wish to save ") + UntitledFileName +
                       QLatin1Char('?'));
    return Confirm(QStringLiteral("Do you wish to save changes to '") + FileTitle() +
                   QLatin1Char('\''));
}

bool Editor::SaveQuery() {
    switch (AskToSaveChanges()) {
    case 1:
        return SaveDocument();
    case 2:
        return false;
    default:
        return true;
    }
}

bool Editor::MayEnd() {
    if (ending_)
        return true;
    bool mayEnd = false;
    Handle([&] {
        if (!WriteTyping())
            return;
        mayEnd = !document_.Modified() || SaveQuery();
    });
    if (!mayEnd)
        return false;
    ending_ = true;
    CloseOtherWindows();
    return true;
}

void Editor::Quit() {
    if (MayEnd())
        main_->close();
}
