// The window's commands by the names it has always had: each hands its
// command to the editor, which asks, writes the typing waiting in the boxes
// first and shows the windows.

#include "editor/editor.h"
#include "mainwindow/fmmain.h"

// Each of these message routines hands its text to editor_ and adds nothing of its own.
void TfmMain::Error(const QString& Msg) {
    editor_.Error(Msg);
}

void TfmMain::Info(const QString& Msg) {
    editor_.Info(Msg);
}

// The editor's answer is passed back unchanged.
int TfmMain::Confirm(const QString& Msg) {
    return editor_.Confirm(Msg);
}

// Each button click passes its command's id to RunCommand together with the editor call to run.
void TfmMain::sbNewClick() {
    editor_.RunCommand(CommandId::NewFile, [&] { editor_.NewFile(); });
}

void TfmMain::sbLoadClick() {
    editor_.RunCommand(CommandId::LoadFile, [&] { editor_.LoadFile(); });
}

void TfmMain::sbCloseClick() {
    editor_.RunCommand(CommandId::CloseFile, [&] { editor_.CloseFile(); });
}

void TfmMain::sbSaveClick() {
    editor_.RunCommand(CommandId::SaveFile, [&] { editor_.SaveFile(); });
}

void TfmMain::sbSaveAsClick() {
    editor_.RunCommand(CommandId::SaveFileAs, [&] { editor_.SaveAs(); });
}

void TfmMain::LoadConfig(const std::string& Path) {
    editor_.LoadConfig(Path);
}

void TfmMain::LoadFileFrom(const std::string& path) {
    editor_.LoadFileFrom(path);
}

// Unlike sbSaveAsClick, SaveAs and SaveQuery call the editor directly, without RunCommand, and
// return its result.
bool TfmMain::SaveAs() {
    return editor_.SaveAs();
}

bool TfmMain::SaveQuery() {
    return editor_.SaveQuery();
}

// CanClose is overwritten with the editor's verdict, whatever the caller set it to.
void TfmMain::FormCloseQuery(bool& CanClose) {
    CanClose = editor_.MayEnd();
}

void TfmMain::sbAddClick() {
    editor_.RunCommand(CommandId::AddWeapon, [&] { editor_.AddWeapon(); });
}

void TfmMain::sbRenameClick() {
    editor_.RunCommand(CommandId::RenameWeapon, [&] { editor_.RenameWeapon(); });
}

void TfmMain::sbDeleteClick() {
    editor_.RunCommand(CommandId::DeleteWeapon, [&] { editor_.DeleteWeapon(); });
}

// The help is given this window as its argument.
void TfmMain::sbHelpClick() {
    editor_.RunCommand(CommandId::Help, [&] { editor_.ShowHelp(this); });
}

void TfmMain::sbAboutClick() {
    editor_.RunCommand(CommandId::About, [&] { editor_.ShowAbout(); });
}

void TfmMain::sbCheckErrorsClick() {
    editor_.RunCommand(CommandId::CheckErrors, [&] { editor_.ShowCheckErrors(); });
}
