// The main window's side of the grid of all weapons: opening it, closing it
// with the document, and keeping the two windows in step.

#include "kit/appinfo.h"
#include "kit/bytetext.h"
#include "mainwindow/fmmain.h"
#include "tokenizer.h"
#include "grid/weapongrid.h"

// Only an open document gets a grid. The first call builds the grid with a GridLink of callbacks
// into this window; later calls reuse the same grid and only bring it to the front.
void TfmMain::AllWeaponsClick() {
    Handle([&] {
        if (!documentOpen_)
            return;
        if (!grid_) {
            GridLink link;
            link.writeBack = [this] {
                Handle([&] { CommitPendingEdit(); });
            };
            // Writes pending typing first, then selects the row's weapon by its identifier and
            // runs cbWeaponChange to show it. A row whose identifier is already selected changes
            // nothing.
            link.chooseLine = [this](int line) {
                Handle([&] {
                    CommitPendingEdit();
                    const std::string identifier(weapondata::TokenView(
                        document_.WeaponLines()[line], weapondata::Identifier));
                    if (identifier == SelectedIdentifier())
                        return;
                    SelectWeapon(identifier);
                    cbWeaponChange();
                });
            };
            link.undo = [this] {
                UndoClick();
            };
            link.redo = [this] {
                RedoClick();
            };
            // Lets the grid bring the main window back in front of itself.
            link.showMainWindow = [this] {
                raise();
                activateWindow();
            };
            // A document with no file name yet is shown under UntitledFileName.
            link.fileName = [this] {
                return document_.CurrentFileName().empty() ? UntitledFileName
                                                           : FileNameOfCurrentFile();
            };
            grid_ = std::make_unique<WeaponGrid>(document_, *dialogs_, std::move(link));
        }
        grid_->ShowInFront();
    });
}

// Drops the grid, and the links it holds into this window go with it; the next AllWeaponsClick
// builds a new one.
void TfmMain::CloseGrid() {
    grid_.reset();
}

// Does nothing while no grid exists.
void TfmMain::ShowChoiceInGrid(int index) {
    if (grid_)
        grid_->ShowLine(index);
}
