// The windows beside the main one: All Weapons and its chart, the lists of
// Check Errors and Show Changes, and the help. Each is made when first asked
// for and goes before the table it shows.

#include "chart/chartwindow.h"
#include "editor/editor.h"
#include "grid/weapongrid.h"
#include "kit/appinfo.h"
#include "kit/helptext.h"
#include "kit/screenplacement.h"
#include "lists/checkerrorswindow.h"
#include "lists/showchangeswindow.h"
#include "mainwindow/fmmain.h"
#include "resolve/resolvewindow.h"

#include <QApplication>
#include <QScreen>

using namespace weapondata;

namespace {

// The keys of the commands offered in a window of the place, as the help
// lists them.
std::vector<KeyHelp> KeysOf(CommandPlace place) {
    std::vector<KeyHelp> keys;
    for (const CommandInfo& command : Commands()) {
        if (command.HasKeys() && OfferedIn(command.place, place))
            keys.push_back(
                {CommandRegistry::KeysText(command), CommandRegistry::HelpName(command)});
    }
    return keys;
}

std::vector<KeyHelp> OwnKeysOf(CommandPlace place) {
    std::vector<KeyHelp> keys;
    for (const CommandInfo& command : Commands()) {
        if (command.HasKeys() && command.place == place)
            keys.push_back(
                {CommandRegistry::KeysText(command), CommandRegistry::HelpName(command)});
    }
    return keys;
}

} // namespace

std::map<CommandId, QAction*> Editor::AddCommands(QWidget& window, CommandPlace place,
                                                  std::function<void(CommandId)> run,
                                                  QWidget* list) {
    return commands_.AddTo(window, place, std::move(run), list);
}

void Editor::ShowHelp(const QWidget* from) {
    if (grid_ && from == grid_.get())
        Info(GridHelpText(KeysOf(CommandPlace::Grid)));
    else
        Info(HelpText(KeysOf(CommandPlace::MainWindow), OwnKeysOf(CommandPlace::Resolve)));
}

void Editor::ShowAbout() {
    Info(WindowCaption + QStringLiteral(", the weapon statistics editor.\n"
                                        "Written by the Armorist developers."));
}

// The lists -------------------------------------------------------------------------

void Editor::LinkList(WeaponRowsWindow& list) {
    connect(&list, &WeaponRowsWindow::RowChosen, this, &Editor::ShowWeaponField);
    list.RefreshFailed = [this](const std::exception& failure) {
        ShowUnhandledFailure(failure);
    };
    AddCommands(list, CommandPlace::EveryWindow);
    list.setWindowModified(document_.Modified());
}

void Editor::ShowCheckErrors() {
    if (!document_.IsOpen() || document_.WeaponLines().Count() == 0)
        return;
    if (!findings_) {
        findings_ = new CheckErrorsWindow(document_, main_.get());
        LinkList(*findings_);
    }
    findings_->Open();
}

void Editor::ShowChanges() {
    if (!document_.IsOpen())
        return;
    if (!changes_) {
        changes_ = new ShowChangesWindow(
            document_, [this] { return FileTitle(); }, main_.get());
        LinkList(*changes_);
    }
    changes_->Open();
}

void Editor::ShowWeaponField(const WeaponRow& row) {
    int line = -1;
    Handle([&] {
        // The row's line stays valid: the typing is written first, and the
        // list is refreshed after that edit.
        if (WriteTyping() && row.index >= 0 && row.index < document_.WeaponLines().Count())
            line = row.index;
    });
    if (line < 0)
        return;
    // As when the user chooses the weapon: a Flags field that cannot be shown
    // is told in the failure box, and the weapon's field is shown all the same.
    main_->ShowWeaponOfLine(line);
    Handle([&] { main_->ShowField(row.field); });
}

// All Weapons and its chart ----------------------------------------------------------

void Editor::AllWeaponsOrMainWindow(const QWidget* from) {
    if (grid_ && from == grid_.get())
        ShowMainWindow();
    else
        ShowAllWeapons();
}

void Editor::ShowMainWindow() {
    main_->raise();
    main_->activateWindow();
}

WeaponGrid& Editor::Grid() {
    if (!grid_)
        grid_ = std::make_unique<WeaponGrid>(*this);
    return *grid_;
}

void Editor::ShowAllWeapons() {
    if (document_.IsOpen())
        Grid().ShowInFront();
}

void Editor::ShowChart() {
    if (!document_.IsOpen())
        return;
    if (!chart_) {
        // The chart draws the grid's rows, also while the grid is hidden.
        WeaponGrid* grid = &Grid();
        ChartSource source;
        source.rows = grid->ShownRows();
        source.line = [grid](int row) {
            return grid->LineOfShownRow(row);
        };
        source.choose = [grid](int row) {
            grid->ChooseShownRow(row);
        };
        // The grid's child: it goes with the grid.
        chart_ = new ChartWindow(std::move(source), *dialogs_, grid);
        AddCommands(*chart_, CommandPlace::EveryWindow);
        chart_->SetFileName(FileTitle());
        chart_->SetBarField(grid->CurrentField());
        connect(grid, &WeaponGrid::CurrentFieldChanged, chart_.data(), &ChartWindow::SetBarField);
        // Beside the grid, on the screen.
        const QRect beside = grid->isVisible() ? grid->frameGeometry() : main_->frameGeometry();
        QRect place(beside.topRight() + QPoint(1, 0), chart_->frameGeometry().size());
        if (const QScreen* screen = main_->screen())
            place.moveTopLeft(WhollyVisiblePlace(place, screen->availableGeometry()));
        chart_->move(place.topLeft());
    }
    chart_->show();
    chart_->raise();
    chart_->activateWindow();
}

void Editor::ShowTitles() {
    if (chart_)
        chart_->SetFileName(FileTitle());
    // The lists mark unsaved changes in their titles.
    for (WeaponRowsWindow* list :
         {static_cast<WeaponRowsWindow*>(findings_), static_cast<WeaponRowsWindow*>(changes_)}) {
        if (list)
            list->setWindowModified(document_.Modified());
    }
}

void Editor::CloseOtherWindows() {
    // The grid's typing was written, or is dropped with the program's end.
    grid_.reset();
    delete findings_.data();
    delete changes_.data();
    if (main_) {
        for (ResolveWindow* resolve : main_->findChildren<ResolveWindow*>())
            resolve->close();
    }
}
