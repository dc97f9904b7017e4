#pragma once

// Show Changes: what a save would change in the file on disk, one change a
// row, kept up to date as the table and the file change. The file is read
// again only when it changed on disk (a watcher tells), when the table was
// loaded, saved or named anew; an edit compares only the weapons it changed.

#include "filechanges.h"
#include "lists/weaponrowswindow.h"

#include <functional>

class QFileSystemWatcher;

namespace weapondata {
class WeaponDocument;
struct DocumentChange;
} // namespace weapondata

class ShowChangesWindow : public WeaponRowsWindow {
    Q_OBJECT

public:
    // fileName gives the file's name as the window titles show it.
    ShowChangesWindow(weapondata::WeaponDocument& document, std::function<QString()> fileName,
                      QWidget* parent);

private:
    void Follow(const weapondata::DocumentChange& change);
    void DiskChanged();
    std::vector<WeaponRow> Rows();
    // Reads the file again, or says what keeps its changes from being told.
    void ReadDisk();
    void WatchDisk();

    weapondata::WeaponDocument& document_;
    std::function<QString()> fileName_;
    weaponcompare::ChangesAgainstFile changes_;
    bool diskDue_ = true;
    // What keeps the file's changes from being listed; empty for nothing.
    QString diskNotice_;
    QString tableNotice_; // and from the table
    // The file and its folder: a file replaced, removed or put back shows in
    // the folder, an edit in place in the file.
    QFileSystemWatcher* watcher_ = nullptr;
};
