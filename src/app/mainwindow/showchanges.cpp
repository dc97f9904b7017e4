// Show Changes: what a save would change in the file on disk, listed with the
// diff that armorist-table prints, one change a row.

#include "kit/bytetext.h"
#include "fileerrors.h"
#include "fileservices.h"
#include "mainwindow/fmmain.h"
#include "recordtable.h"
#include "tablediff.h"
#include "lists/weaponrowswindow.h"

#include "kit/appinfo.h"
#include "linelist.h"
#include "weaponfile.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <optional>
#include <string>

namespace {

// What a save would change in the file on disk: the rows, or what keeps the
// changes from being told one by one, in their place.
struct DiskChanges {
    std::vector<WeaponRow> rows;
    QString notice;
};

QString RepeatNotice(const weaponcompare::RecordTable& table, const QString& where) {
    if (table.Repeats().empty())
        return QString();
    const weaponcompare::RepeatedIdentifier& repeat = table.Repeats().front();
    const QString first = QString::number(repeat.firstLine);
    return QStringLiteral("Nothing is compared: identifier '") + FromBytes(repeat.identifier) +
           QStringLiteral("' on line ") + QString::number(repeat.line) + QStringLiteral(" of ") +
           where +
           (repeat.identifier == repeat.first
                ? QStringLiteral(" is also on line ") + first
                : QStringLiteral(" differs only in case from '") + FromBytes(repeat.first) +
                      QStringLiteral("' on line ") + first) +
           QStringLiteral("; weapons are matched by identifier, so each must be unique up to "
                          "case.");
}

// The table's line the difference is about, from its line in the table as a
// save writes it, below the header; -1 for a removed weapon, which has none.
int IndexOfDifference(const weaponcompare::Difference& difference) {
    if (difference.kind == weaponcompare::Difference::Kind::Removed)
        return -1;
    return difference.line - weapondata::HeaderLineCount - 1;
}

// Every weapon is added for an untitled table.
DiskChanges ChangesFromDisk(const weapondata::WeaponDocument& document, const QString& name) {
    const std::string& path = document.CurrentFileName();
    std::string onDisk;
    if (!path.empty()) {
        const QString quoted = QLatin1Char('\'') + name + QLatin1Char('\'');
        if (const std::optional<weapondata::ReadRefusal> refusal = weapondata::WhyUnreadable(path)) {
            if (refusal->missing)
                return {{}, quoted + QStringLiteral(" is gone from the disk; a save writes it "
                                                    "anew with the whole table.")};
            return {{}, quoted + QStringLiteral(" on disk cannot be read now: ") +
                            FromPath(refusal->reason) +
                            QStringLiteral(". A save would replace it or fail.")};
        }
        if (document.ChangedOnDisk())
            return {{}, quoted +
                            QStringLiteral(" has been changed by another program since it was "
                                           "loaded") +
                            TfmMain::WhatTheDiskHolds(path) +
                            QStringLiteral("; a save would write over its changes.")};
        onDisk = weapondata::ReadWholeFile(path);
    }
    const std::optional<weaponcompare::RecordTable> older = weaponcompare::TableOfText(onDisk);
    if (!older) {
        bool conflict = false;
        weapondata::ForEachLine(onDisk, [&conflict](std::string_view line) {
            conflict = conflict || weapondata::ConflictMarkerOf(line) ==
                                       weapondata::ConflictMarker::OursStart;
        });
        return {{}, QLatin1Char('\'') + name + QStringLiteral("' on disk does not load") +
                        (conflict ? QStringLiteral(": it holds merge conflicts") : QString()) +
                        QStringLiteral(". A save replaces the whole file with the table.")};
    }
    const weaponcompare::RecordTable newer =
        weaponcompare::TableOfSavedRecords(document.WeaponLines());
    for (const auto& [table, where] :
         {std::pair{&*older, QStringLiteral("the file on disk")},
          std::pair{&newer, QStringLiteral("the table as a save writes it")}}) {
        if (QString notice = RepeatNotice(*table, where); !notice.isEmpty())
            return {{}, notice};
    }
    DiskChanges changes;
    for (const weaponcompare::Difference& difference : weaponcompare::DiffTables(*older, newer)) {
        const bool changed = difference.kind == weaponcompare::Difference::Kind::Changed;
        changes.rows.push_back(WeaponRow{difference.identifier, difference.line,
                                         changed ? static_cast<int>(difference.field) : 0,
                                         FromBytes(weaponcompare::DescribeDifference(difference)),
                                         IndexOfDifference(difference)});
    }
    return changes;
}

} // namespace

void TfmMain::ShowChangesClick() {
    Handle([&] {
        if (!document_.IsOpen())
            return;
        // A value still being typed is part of what a save would write.
        CommitPendingEdit();
        if (!changes_) {
            const WeaponRowsWindow::Texts texts{
                QStringLiteral("Show Changes"),
                QStringLiteral("What a save would change in the file on disk, field by field. "
                               "Enter or a double click shows the field."),
                QStringLiteral("Change"),
                QStringLiteral("No changes."),
            };
            changes_ = new WeaponRowsWindow(
                texts,
                [this] {
                    DiskChanges changes = ChangesFromDisk(
                        document_, document_.CurrentFileName().empty() ? UntitledFileName
                                                                       : FileNameOfCurrentFile());
                    changesNotice_ = changes.notice;
                    WatchDisk();
                    return std::move(changes.rows);
                },
                this);
            changes_->SetNotice([this] { return changesNotice_; });
            connect(changes_, &WeaponRowsWindow::RowChosen, this, &TfmMain::ShowWeaponField);
            changes_->RefreshFailed = [this](const std::exception& failure) {
                ShowUnhandledFailure(failure);
            };
            ShareFileKeys(*changes_);
            ShowSavedInLists();
            // While it is open, the list follows the table, once the edits of
            // a turn of the event loop are made, and the file on disk; it goes
            // with the table.
            document_.AddListener([this](const weapondata::DocumentChange& change) {
                using Kind = weapondata::DocumentChange::Kind;
                if (change.kind == Kind::Reset && !document_.IsOpen())
                    changes_->close();
                else if (change.kind == Kind::Reset || change.kind == Kind::Lines ||
                         change.kind == Kind::FileName || change.kind == Kind::Modified)
                    changes_->RefreshSoon();
            });
            diskWatcher_ = new QFileSystemWatcher(this);
            connect(diskWatcher_, &QFileSystemWatcher::fileChanged, changes_,
                    &WeaponRowsWindow::RefreshSoon);
            connect(diskWatcher_, &QFileSystemWatcher::directoryChanged, changes_,
                    &WeaponRowsWindow::RefreshSoon);
        }
        changes_->Open();
    });
}

// The file and its folder: a file replaced, removed or put back shows in the
// folder, an edit in place in the file.
void TfmMain::WatchDisk() {
    if (!diskWatcher_)
        return;
    const QString path = FromPath(document_.CurrentFileName());
    QStringList wanted;
    if (!path.isEmpty()) {
        const QFileInfo file(path);
        wanted << file.absolutePath();
        if (file.exists())
            wanted << file.absoluteFilePath();
    }
    QStringList watched = diskWatcher_->files() + diskWatcher_->directories();
    watched.sort();
    wanted.sort();
    if (watched == wanted)
        return;
    if (!watched.isEmpty())
        diskWatcher_->removePaths(watched);
    if (!wanted.isEmpty())
        diskWatcher_->addPaths(wanted);
}
