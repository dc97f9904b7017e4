/*
 * Builds the Show Changes list by comparing the table with the file on disk. Document changes
 * reach Follow through a listener guarded by a QPointer; they feed changes_ and, like the
 * watcher's signals through DiskChanged, mark when the disk must be read again. Rows reads the
 * disk first when due or hidden, then yields either a notice or one row per difference.
 */
#include "lists/showchangeswindow.h"

#include "kit/appinfo.h"
#include "kit/bytetext.h"
#include "kit/diskstate.h"
#include "fileservices.h"
#include "weapondocument.h"
#include "weaponfile.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <optional>
#include <string>

namespace {

const WeaponRowsWindow::Texts ShowChangesTexts{
    QStringLiteral("Show Changes"),
    QStringLiteral("What a save would change in the file on disk, field by field. Enter or a "
                   "double click shows the field."),
    QStringLiteral("Change"),
    QStringLiteral("No changes."),
};

// Describes only the first repeated identifier; an exact repeat and a repeat differing only in
// case get different wording, both ending in the same rule. An empty string means no repeats.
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
    // A difference on line HeaderLineCount + 1 is the table's index 0, since lines count from 1
    // and the header comes first.
    return difference.line - weapondata::HeaderLineCount - 1;
}

} // namespace

ShowChangesWindow::ShowChangesWindow(weapondata::WeaponDocument& document,
                                     std::function<QString()> fileName, QWidget* parent)
    : WeaponRowsWindow(ShowChangesTexts, [this] { return Rows(); }, parent)
    , document_(document)
    , fileName_(std::move(fileName)) {
    // A problem with the file outranks one in the table, so only one notice shows at a time.
    SetNotice([this] { return diskNotice_.isEmpty() ? tableNotice_ : diskNotice_; });
    // The document may outlive the window, or go first when the main window
    // closes: the listener asks whether the window is still there.
    document_.AddListener([window = QPointer(this)](const weapondata::DocumentChange& change) {
        if (window)
            window->Follow(change);
    });
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &ShowChangesWindow::DiskChanged);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this,
            &ShowChangesWindow::DiskChanged);
}

// While it is open, the list follows the table, once the edits of a turn of
// the event loop are made, and the file on disk; it goes with the table.
void ShowChangesWindow::Follow(const weapondata::DocumentChange& change) {
    using Kind = weapondata::DocumentChange::Kind;
    // changes_ sees every change, including the about-to kinds that return below without a
    // refresh.
    changes_.Follow(change);
    switch (change.kind) {
    case Kind::Reset:
        if (!document_.IsOpen()) {
            close();
            return;
        }
        diskDue_ = true;
        break;
    case Kind::FileName:
        diskDue_ = true;
        break;
    // Only a change that leaves the document unmodified marks a read; a read already due stays
    // due.
    case Kind::Modified:
        // A save wrote the file.
        diskDue_ = diskDue_ || !document_.Modified();
        break;
    case Kind::Lines:
        break;
    case Kind::AboutToReset:
    case Kind::LinesAboutToChange:
        return;
    }
    RefreshSoon();
}

void ShowChangesWindow::DiskChanged() {
    diskDue_ = true;
    RefreshSoon();
}

std::vector<WeaponRow> ShowChangesWindow::Rows() {
    // Opened again, the list reads the file again too: a change a watcher
    // misses (a file on a network share) shows then.
    if (diskDue_ || !isVisible())
        ReadDisk();
    tableNotice_.clear();
    // A disk notice leaves no rows and no table notice; a table repeat is not even checked then.
    if (!diskNotice_.isEmpty())
        return {};
    const weapondata::LineList& lines = document_.WeaponLines();
    // A repeated identifier in the table stops the comparison, since weapons are matched by
    // identifier.
    if (changes_.TableRepeatsAnIdentifier(lines)) {
        tableNotice_ = RepeatNotice(weaponcompare::TableOfSavedRecords(lines),
                                    QStringLiteral("the table as a save writes it"));
        return {};
    }
    std::vector<WeaponRow> rows;
    for (const weaponcompare::Difference& difference : changes_.Differences(lines)) {
        const bool changed = difference.kind == weaponcompare::Difference::Kind::Changed;
        // Only a Changed difference names its field; added and removed ones get 0, no one field.
        rows.push_back(WeaponRow{difference.identifier, difference.line,
                                 changed ? static_cast<int>(difference.field) : 0,
                                 FromBytes(weaponcompare::DescribeDifference(difference)),
                                 IndexOfDifference(difference)});
    }
    return rows;
}

// Every weapon is added for an untitled table.
void ShowChangesWindow::ReadDisk() {
    // Watching first keeps the watched paths in step with the current name, even when the table
    // has none.
    WatchDisk();
    const std::string& path = document_.CurrentFileName();
    const QString name = path.empty() ? UntitledFileName : fileName_();
    const QString quoted = QLatin1Char('\'') + name + QLatin1Char('\'');
    diskNotice_.clear();
    if (path.empty()) {
        changes_.SetNoFile();
        diskDue_ = false;
        return;
    }
    // Checks go in order: a file that cannot be read, then one changed by another program, and
    // only then is the text read and compared.
    if (const std::optional<weapondata::ReadRefusal> refusal = weapondata::WhyUnreadable(path)) {
        if (refusal->missing)
            diskNotice_ = quoted + QStringLiteral(" is gone from the disk; a save writes it anew "
                                                  "with the whole table.");
        else
            diskNotice_ = quoted + QStringLiteral(" on disk cannot be read now: ") +
                          FromPath(refusal->reason) +
                          QStringLiteral(". A save would replace it or fail.");
    } else if (document_.ChangedOnDisk()) {
        diskNotice_ = quoted +
                      QStringLiteral(" has been changed by another program since it was loaded") +
                      WhatTheDiskHolds(path) +
                      QStringLiteral("; a save would write over its changes.");
    } else {
        // Text that does not load gets a notice naming merge conflicts if it holds them; text that
        // loads gets a notice only for a repeated identifier.
        if (!changes_.SetFileText(weapondata::ReadWholeFile(path)))
            diskNotice_ = quoted + QStringLiteral(" on disk does not load") +
                          (HoldsMergeConflict(changes_.FileText())
                               ? QStringLiteral(": it holds merge conflicts")
                               : QString()) +
                          QStringLiteral(". A save replaces the whole file with the table.");
        else
            diskNotice_ = RepeatNotice(*changes_.File(), QStringLiteral("the file on disk"));
    }
    // Cleared even when a notice stands, so the file is read again only after a watcher signal, a
    // reset, a rename, a save, or with the window hidden.
    diskDue_ = false;
}

void ShowChangesWindow::WatchDisk() {
    const QString path = FromPath(document_.CurrentFileName());
    QStringList wanted;
    // An untitled table wants nothing watched, which empties the watcher; otherwise the folder is
    // always watched, the file only while it exists.
    if (!path.isEmpty()) {
        const QFileInfo file(path);
        wanted << file.absolutePath();
        if (file.exists())
            wanted << file.absoluteFilePath();
    }
    // Sorted lists are compared so an unchanged set of paths is left as it is.
    QStringList watched = watcher_->files() + watcher_->directories();
    watched.sort();
    wanted.sort();
    if (watched == wanted)
        return;
    if (!watched.isEmpty())
        watcher_->removePaths(watched);
    if (!wanted.isEmpty())
        watcher_->addPaths(wanted);
}
