#pragma once

// A window that lists rows about the weapons of the open table, one a row:
// the weapon, its line, the field concerned and a text, such as what Check
// Errors finds. It stays open beside the main window while the user works;
// Enter or a double click on a row asks for that weapon's field to be shown.

#include <QDialog>
#include <QString>
#include <exception>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeView;
class WeaponRowsModel;

struct WeaponRow {
    std::string identifier; // field 1 of the weapon's line, as the table holds it
    int line = 0;           // the line that names the weapon; 0 for none
    int field = 0;          // the field concerned, counted from 1; 0 for no one field
    QString text;
    int index = -1;         // the weapon's line in the open table; -1 for none

    friend bool operator==(const WeaponRow&, const WeaponRow&) = default;
};

class WeaponRowsWindow : public QDialog {
    Q_OBJECT

public:
    struct Texts {
        QString title;   // of the window
        QString about;   // what the list is, above it
        QString heading; // of the column of texts
        QString none;    // in place of an empty list
    };
    using RowSource = std::function<std::vector<WeaponRow>()>;

    // The rows come from source, at every refresh.
    WeaponRowsWindow(const Texts& texts, RowSource source, QWidget* parent);

    // Asked after the rows at every refresh: a text that, when not empty, is
    // shown in the place of the rows, which are then not listed.
    void SetNotice(std::function<QString()> notice) { notice_ = std::move(notice); }

    // Lists the rows anew. The row the user is on stays chosen while it is
    // listed; a list that has not changed is left alone.
    void Refresh();
    // Refreshes once the event loop runs again, while the window is shown:
    // many changes in one turn of the loop make one refresh.
    void RefreshSoon();

    // Refreshes and shows the window, the first time beside its parent and
    // as large as its rows need and the screen allows, and puts the user on
    // the list.
    void Open();

    // The rows as listed.
    const std::vector<WeaponRow>& Rows() const;

    // Shows a failure of a refresh that RefreshSoon made.
    std::function<void(const std::exception&)> RefreshFailed;

signals:
    // The row stays valid while the list changes under the receiver.
    void RowChosen(const WeaponRow& row);

private:
    void FitColumns();
    void FitToScreen();

    RowSource source_;
    std::function<QString()> notice_;
    QString noneText_;
    QString shownNotice_;
    WeaponRowsModel* model_ = nullptr;
    QTreeView* list_ = nullptr;
    QLabel* none_ = nullptr;
    QPushButton* close_ = nullptr;
    bool listed_ = false;
    bool refreshDue_ = false;
    bool placed_ = false;
};
