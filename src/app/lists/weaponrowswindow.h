#pragma once

// A window that lists rows about the weapons of the open table, one a row:
// the weapon, its line, the field concerned and a text, such as what Check
// Errors finds. It stays open beside the main window while the user works;
// Enter or a double click on a row asks for that weapon's field to be shown.

#include <QDialog>
#include <QString>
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

    // Lists the rows anew. The row the user is on stays chosen while it is
    // listed; a list that has not changed is left alone.
    void Refresh();

    // Refreshes and shows the window, the first time beside its parent and
    // as large as its rows need and the screen allows, and puts the user on
    // the list.
    void Open();

    // The rows as listed.
    const std::vector<WeaponRow>& Rows() const;

signals:
    // The row stays valid while the list changes under the receiver.
    void RowChosen(const WeaponRow& row);

private:
    void FitColumns();
    void FitToScreen();

    RowSource source_;
    WeaponRowsModel* model_ = nullptr;
    QTreeView* list_ = nullptr;
    QLabel* none_ = nullptr;
    QPushButton* close_ = nullptr;
    bool listed_ = false;
    bool placed_ = false;
};
