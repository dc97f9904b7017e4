#pragma once

// "Chart": a window beside the grid of all weapons that draws the grid's rows
// as the grid shows them, filtered and sorted: the bars of the grid's current
// column, or the scatter of two number columns. It follows every change of
// those rows at once, and a click on a weapon chooses it in the grid. It
// knows the grid only through what the grid gives it.

#include "chart/chartdata.h"
#include "kit/modaldialogs.h"
#include "weaponrecord.h"

#include <QWidget>
#include <functional>

class ChartView;
class QAbstractItemModel;
class QComboBox;
class QLabel;
class QRadioButton;

// What the chart asks of the grid.
struct ChartSource {
    // The grid's rows as it shows them; the chart follows their changes.
    const QAbstractItemModel* rows = nullptr;
    // The record line of a shown row.
    ShownLine line;
    // Chooses the weapon of a shown row, in the grid and the main window.
    std::function<void(int row)> choose;
};

class ChartWindow : public QWidget {
    Q_OBJECT

public:
    ChartWindow(ChartSource source, ModalDialogs& dialogs, QWidget* parent = nullptr);

    // The column of the bars: the grid's current one.
    void SetBarField(weapondata::Field field);
    // "Chart - " and the file part of the main window's caption.
    void SetFileName(const QString& name);
    // Draws the rows as they are now.
    void Refresh();

    // What is drawn, for a look from outside.
    const ChartView& View() const { return *view_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Follow();
    void SaveAs(bool svg);
    QByteArray PngBytes() const;
    QByteArray SvgBytes() const;
    weapondata::Field ChosenField(const QComboBox* box) const;

    ChartSource source_;
    ModalDialogs& dialogs_;
    weapondata::Field barField_ = weapondata::Damage;
    // The rows changed while the window was hidden.
    bool stale_ = true;
    ChartView* view_ = nullptr;
    QRadioButton* bars_ = nullptr;
    QRadioButton* scatter_ = nullptr;
    QComboBox* across_ = nullptr;
    QComboBox* up_ = nullptr;
    QLabel* caption_ = nullptr;
};
