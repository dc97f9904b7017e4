#pragma once

// The chart itself: the bars of one column or the scatter of two, each weapon
// coloured by its fire type, with axes, the weapons' identifiers and a
// legend. The same painting serves the screen, PNG and SVG. A click on a bar
// or a point chooses its weapon; resting the mouse on one names it.

#include "chart/chartdata.h"

#include <QString>
#include <QWidget>
#include <vector>

class ChartView : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Bars, Scatter };

    explicit ChartView(QWidget* parent = nullptr);

    // What to draw: the weapons, the title (the fields' names) and the
    // caption, which the drawing carries too.
    void Show(Kind kind, ChartData data, QString xName, QString yName, QString caption);
    const ChartData& Data() const { return data_; }
    Kind ShownKind() const { return kind_; }

    // Paints the chart into the area, of the widget or of an image.
    void Render(QPainter& painter, const QRectF& area) const;

    // The indexes of the points drawn as bars in an area this wide: every one
    // when they fit, else one per pixel column (SummarisedBars).
    std::vector<std::size_t> DrawnBars(const QRectF& area) const;
    // The point drawn at a place of the widget: its index in Data().points,
    // -1 when none.
    int PointAt(const QPointF& place) const;
    // The middle of a point's bar or mark in the widget; a bar's middle is
    // halfway up. Nothing drawn: an invalid point.
    QPointF PlaceOf(int point) const;

signals:
    // The weapon of a shown row was clicked.
    void RowChosen(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Geometry;
    Geometry Measure(const QRectF& area) const;

    Kind kind_ = Kind::Bars;
    ChartData data_;
    QString xName_;
    QString yName_;
    QString caption_;
};

// The colour of a fire type, by the index of its choice.
QColor FireTypeColour(int fireType);
