#pragma once

// Resolve Conflicts: a weapon table that holds the conflict blocks of a
// merge, one row per merge conflict, each decided by the user as ours,
// theirs, the base, or a value typed by the field's rules. When every row is
// decided, Open Table opens the decided table; Cancel leaves everything as it
// was. The window keeps the file's text, which the rows refer to.

#include "conflictedtable.h"
#include "editor/commands.h"
#include "fileservices.h"

#include <QDialog>
#include <memory>
#include <optional>
#include <string>

class Editor;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class ResolveWindow : public QDialog {
    Q_OBJECT

public:
    // Nothing unless the text holds merge conflicts, every block in the form
    // a merge writes, and would load with them resolved.
    static std::unique_ptr<ResolveWindow> ForText(Editor& editor, const std::string& path,
                                                  std::string text,
                                                  const weapondata::FileVersion& version,
                                                  const QString& fileName, QWidget* parent);

    const weaponcompare::ConflictedTable& Table() const { return *table_; }
    const std::string& Path() const { return path_; }
    const std::string& Text() const { return text_; }
    const weapondata::FileVersion& Version() const { return version_; }

private:
    ResolveWindow(const std::string& path, std::string text, const weapondata::FileVersion& version,
                  QWidget* parent);
    void Build(Editor& editor, const QString& fileName);
    void RunOwn(CommandId command);
    void FitColumns();

    // Decides the current row and goes on to the next one.
    void DecideCurrent(weaponcompare::Decision::Side side);
    void DecideTyped();
    void DecideAll(weaponcompare::Decision::Side side);
    void ShowDecision(int row);
    void ShowReady();
    void OpenTable();

    std::string path_;
    std::string text_;
    weapondata::FileVersion version_;
    std::optional<weaponcompare::ConflictedTable> table_;
    QTreeWidget* rows_ = nullptr;
    QLineEdit* value_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* open_ = nullptr;
};
