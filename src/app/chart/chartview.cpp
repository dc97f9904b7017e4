/*
 * Draws the chart and maps places on it back to weapons, from one layout. Measure computes a
 * Geometry for an area: value ranges rounded out to tick steps, a plot rectangle that leaves room
 * for title, legend, caption, tick numbers and labels, and, for bars, the points drawn and the
 * width of each. Render, PointAt and PlaceOf each call Measure afresh, and PointAt and PlaceOf use
 * the widget's rect, so clicks and tooltips match what paintEvent drew. Show replaces the data and
 * asks for a repaint; the press and tooltip handlers find the point through PointAt.
 */
#include "chart/chartview.h"

#include "kit/bytetext.h"
#include "chartsummary.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

using namespace weapondata;

namespace {

// Blank space in pixels between the area's edge and anything drawn.
constexpr double Margin = 8;
// The farthest a click or the mouse may be from a point of the scatter.
constexpr double PointReach = 6;
// Smaller than PointReach, so a click a little off a mark still finds it.
constexpr double PointRadius = 3;
// The longest identifier label under a bar; a longer one is cut short.
constexpr int LongestLabel = 140;

// About five values on an axis, at steps of 1, 2 or 5 times a power of ten,
// covering low to high.
std::vector<double> Ticks(double& low, double& high) {
    // Equal bounds would give a zero step and the log of zero: 8 and 8 become 4 and 12, 0 and 0
    // become -1 and 1.
    if (!(high > low)) {
        // One value: a range around it.
        const double around = low == 0 ? 1 : std::fabs(low) / 2;
        low -= around;
        high += around;
    }
    // Example: 0 to 37 gives rough 7.4 and power 1; factors 1, 2 and 5 are below 7.4, so the step
    // is 10.
    const double rough = (high - low) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough)
            break;
    }
    // Bounds rounded outward to whole steps, so the axis starts and ends on a tick: -3 to 37 with
    // step 10 becomes -10 to 40.
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    std::vector<double> ticks;
    // Going to high + step / 2 keeps the last tick despite rounding in the repeated additions; a
    // tick within a millionth of a step of zero is written as exactly 0.
    for (double tick = low; tick <= high + step / 2; tick += step)
        ticks.push_back(std::fabs(tick) < step / 1e6 ? 0.0 : tick);
    return ticks;
}

// Up to 12 significant digits, so sums such as 0.1 + 0.2 print without their last-digit error.
QString NumberText(double value) {
    return QString::number(value, 'g', 12);
}

} // namespace

// Types beyond the four colours are clamped: a negative index takes the first colour, one above 3
// takes the last.
QColor FireTypeColour(int fireType) {
    // Told apart also by most who see colours differently.
    static const QColor colours[] = {QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x72, 0xB2),
                                     QColor(0xE6, 0x9F, 0x00), QColor(0x00, 0x9E, 0x73)};
    return colours[std::clamp(fireType, 0, 3)];
}

// One layout of the chart for an area; X and Y map values to pixels, Y upside down because pixel y
// grows downwards.
struct ChartView::Geometry {
    QRectF plot;
    double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
    std::vector<double> xTicks, yTicks;
    // Bars: the points drawn, the width each has, which carry a label.
    std::vector<std::size_t> bars;
    // Width in pixels of each drawn bar's slot; 0 when no bar is drawn.
    double slot = 0;
    // Only every labelEvery-th bar is labelled, so the rotated labels, each a line high, do not
    // overlap.
    std::size_t labelEvery = 1;
    int labelWidth = 0;

    double X(double value) const {
        // xLow falls on the plot's left edge and xHigh on its right.
        return plot.left() + (value - xLow) / (xHigh - xLow) * plot.width();
    }
    double Y(double value) const {
        return plot.bottom() - (value - yLow) / (yHigh - yLow) * plot.height();
    }
    QRectF Bar(std::size_t slotIndex, double value) const {
        // Slots of 4 pixels or more leave 15% blank at each side; narrower ones are packed edge to
        // edge. Slot 20 gives gap 3 and a bar 14 wide.
        const double gap = slot >= 4 ? slot * 0.15 : 0;
        const double left = plot.left() + static_cast<double>(slotIndex) * slot + gap;
        // A positive bar rises from the zero line and a negative one hangs below it, so the top is
        // the smaller pixel y of the two.
        const double top = std::min(Y(value), Y(0));
        // At least a line, so a bar of 0 or a thin one can still be seen.
        const double height = std::max(std::fabs(Y(value) - Y(0)), 1.0);
        return {left, top, std::max(slot - 2 * gap, 1.0), height};
    }
};

ChartView::ChartView(QWidget* parent)
    : QWidget(parent) {
    // No move events are needed: clicks come through mousePressEvent and hovering through ToolTip
    // events in event().
    setMouseTracking(false);
    setMinimumSize(320, 240);
    // Render fills its whole area white, so the background need not be cleared first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The data is moved in; no layout is kept, so the next paint and each hit test measure again.
void ChartView::Show(Kind kind, ChartData data, QString xName, QString yName, QString caption) {
    kind_ = kind;
    data_ = std::move(data);
    xName_ = std::move(xName);
    yName_ = std::move(yName);
    caption_ = std::move(caption);
    update();
}

std::vector<std::size_t> ChartView::DrawnBars(const QRectF& area) const {
    std::vector<double> values;
    values.reserve(data_.points.size());
    for (const ChartPoint& point : data_.points)
        values.push_back(point.y);
    // A negative width counts as 0 pixel columns.
    return SummarisedBars(values, static_cast<std::size_t>(std::max(area.width(), 0.0)));
}

ChartView::Geometry ChartView::Measure(const QRectF& area) const {
    Geometry g;
    const QFontMetricsF metrics(font());
    const double line = metrics.height();
    // Title and legend, then the caption, above the plot.
    const double top = area.top() + Margin + 2 * line + line / 2;
    double yLow = 0, yHigh = 0, xLow = 0, xHigh = 0;
    bool first = true;
    // Bar ranges start at 0 so every bar rises from a zero line inside the axis; a scatter starts
    // from its first point, so its axes need not include 0.
    for (const ChartPoint& point : data_.points) {
        if (kind_ == Kind::Bars) {
            yLow = std::min(yLow, point.y);
            yHigh = std::max(yHigh, point.y);
            continue;
        }
        if (first) {
            xLow = xHigh = point.x;
            yLow = yHigh = point.y;
            first = false;
        }
        xLow = std::min(xLow, point.x);
        xHigh = std::max(xHigh, point.x);
        yLow = std::min(yLow, point.y);
        yHigh = std::max(yHigh, point.y);
    }
    // With no points the range stays 0 to 0, which Ticks widens to -1 to 1, so an empty chart
    // still has an axis.
    g.yTicks = Ticks(yLow, yHigh);
    g.yLow = yLow;
    g.yHigh = yHigh;
    double tickWidth = 0;
    for (const double tick : g.yTicks)
        tickWidth = std::max(tickWidth, metrics.horizontalAdvance(NumberText(tick)));
    // The plot starts right of the widest value label and a 6 pixel gap, the same gap Render
    // leaves before each label.
    const double left = area.left() + Margin + tickWidth + 6;
    double right = area.right() - Margin;
    double bottomRoom = 0;
    if (kind_ == Kind::Bars) {
        // A plot 1 pixel high for now: only its width decides which bars are drawn, and the real
        // height depends on the label room those bars need.
        g.plot = QRectF(left, top, std::max(right - left, 1.0), 1);
        g.bars = DrawnBars(g.plot);
        g.slot = g.bars.empty() ? 0 : g.plot.width() / static_cast<double>(g.bars.size());
        g.labelEvery = g.slot > 0 ? static_cast<std::size_t>(std::ceil(line / g.slot)) : 1;
        for (std::size_t at = 0; at < g.bars.size(); at += g.labelEvery) {
            // Only the labels to be drawn are measured, and the room is capped at LongestLabel
            // because Render cuts longer ones short.
            const QString label = FromBytes(data_.points[g.bars[at]].identifier);
            g.labelWidth = std::max(
                g.labelWidth,
                static_cast<int>(std::ceil(metrics.horizontalAdvance(label))));
        }
        g.labelWidth = std::min(g.labelWidth, LongestLabel);
        // Labels run downwards from just below the plot, so their width is the room needed under
        // it.
        bottomRoom = g.labelWidth + 6;
    } else {
        g.xTicks = Ticks(xLow, xHigh);
        g.xLow = xLow;
        g.xHigh = xHigh;
        // The last value of the axis is written centred on the plot's edge.
        right -= metrics.horizontalAdvance(NumberText(g.xTicks.back())) / 2;
        // Under the scatter: a line of tick numbers, then a line with the x field's name.
        bottomRoom = 2 * line + 4;
    }
    const double bottom = area.bottom() - Margin - bottomRoom;
    // Both sizes are kept at least 1, so a very small area still gives a usable rectangle.
    g.plot = QRectF(left, top, std::max(right - left, 1.0), std::max(bottom - top, 1.0));
    return g;
}

void ChartView::Render(QPainter& painter, const QRectF& area) const {
    // The painter's state is put back at the end, for the caller that renders into an image or
    // SVG.
    painter.save();
    painter.setFont(font());
    painter.fillRect(area, Qt::white);
    const QFontMetricsF metrics(font());
    const double line = metrics.height();
    // The same Measure as PointAt and PlaceOf, so drawing and hit tests agree.
    const Geometry g = Measure(area);

    // Title, legend and caption.
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    const QString title =
        kind_ == Kind::Bars ? yName_ : yName_ + QStringLiteral(" against ") + xName_;
    painter.drawText(QPointF(area.left() + Margin, area.top() + Margin + metrics.ascent()),
                     title);
    painter.setFont(font());
    double legendX = area.right() - Margin;
    // The legend is laid out right to left from the right edge: the last choice first, each as its
    // caption, then a square swatch 0.8 lines wide to its left, then 12 pixels of space.
    for (int type = static_cast<int>(FireTypeChoices.size()) - 1; type >= 0; --type) {
        const QString caption = FromBytes(FireTypeChoices[static_cast<std::size_t>(type)].caption);
        legendX -= metrics.horizontalAdvance(caption);
        painter.drawText(QPointF(legendX, area.top() + Margin + metrics.ascent()), caption);
        legendX -= line * 0.8 + 4;
        painter.fillRect(QRectF(legendX, area.top() + Margin + line * 0.1, line * 0.8, line * 0.8),
                         FireTypeColour(type));
        legendX -= 12;
    }
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawText(QPointF(area.left() + Margin, area.top() + Margin + line + metrics.ascent()),
                     caption_);

    // The value axis with its grid lines.
    for (const double tick : g.yTicks) {
        // A light grey line across the plot, then the number right-aligned 6 pixels left of the
        // plot and centred on the line.
        const double y = g.Y(tick);
        painter.setPen(QColor(0xE0, 0xE0, 0xE0));
        painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
        painter.setPen(Qt::black);
        const QString text = NumberText(tick);
        painter.drawText(QPointF(g.plot.left() - 6 - metrics.horizontalAdvance(text),
                                 y + metrics.ascent() / 2 - 1),
                         text);
    }
    painter.setPen(Qt::black);
    painter.drawLine(g.plot.topLeft(), g.plot.bottomLeft());

    if (kind_ == Kind::Bars) {
        // The zero line, inside the value range because bar ranges start at 0.
        painter.drawLine(QPointF(g.plot.left(), g.Y(0)), QPointF(g.plot.right(), g.Y(0)));
        for (std::size_t at = 0; at < g.bars.size(); ++at) {
            const ChartPoint& point = data_.points[g.bars[at]];
            // at is the slot position and g.bars gives the point, so bars left after the summary
            // still stand edge to edge.
            painter.fillRect(g.Bar(at, point.y), FireTypeColour(point.fireType));
        }
        // The identifiers under their bars, read upwards.
        painter.setPen(Qt::black);
        for (std::size_t at = 0; at < g.bars.size(); at += g.labelEvery) {
            const QString label = metrics.elidedText(
                FromBytes(data_.points[g.bars[at]].identifier), Qt::ElideRight, LongestLabel);
            // Labels are centred on their slot; after the turn of -90 degrees, drawing from minus
            // the text's width makes the text end 4 pixels under the plot and hang below it.
            const double x = g.plot.left() + (static_cast<double>(at) + 0.5) * g.slot;
            painter.save();
            painter.translate(x + metrics.ascent() / 2 - 1, g.plot.bottom() + 4);
            painter.rotate(-90);
            painter.drawText(QPointF(-metrics.horizontalAdvance(label), 0), label);
            painter.restore();
        }
    } else {
        painter.drawLine(g.plot.bottomLeft(), g.plot.bottomRight());
        for (const double tick : g.xTicks) {
            const double x = g.X(tick);
            painter.setPen(QColor(0xE0, 0xE0, 0xE0));
            painter.drawLine(QPointF(x, g.plot.top()), QPointF(x, g.plot.bottom()));
            painter.setPen(Qt::black);
            const QString text = NumberText(tick);
            painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2,
                                     g.plot.bottom() + 2 + metrics.ascent()),
                             text);
        }
        painter.drawText(QPointF(g.plot.center().x() - metrics.horizontalAdvance(xName_) / 2,
                                 g.plot.bottom() + 4 + line + metrics.ascent()),
                         xName_);
        // Marks are smoothed only below 5000 points.
        painter.setRenderHint(QPainter::Antialiasing, data_.points.size() < 5000);
        painter.setPen(Qt::NoPen);
        // Points are drawn in data order, so a later one covers an earlier one at the same place;
        // PointAt prefers the later one to match.
        for (const ChartPoint& point : data_.points) {
            painter.setBrush(FireTypeColour(point.fireType));
            painter.drawEllipse(QPointF(g.X(point.x), g.Y(point.y)), PointRadius, PointRadius);
        }
    }
    // With no weapon the axes from -1 to 1 are still drawn, with this text in the middle.
    if (data_.points.empty()) {
        painter.setPen(Qt::black);
        painter.drawText(g.plot, Qt::AlignCenter, QStringLiteral("No weapon to draw"));
    }
    painter.restore();
}

int ChartView::PointAt(const QPointF& place) const {
    // Measured on rect(), the area paintEvent draws into, so a place maps to what is on screen.
    const Geometry g = Measure(rect());
    if (kind_ == Kind::Bars) {
        if (g.bars.empty() || !g.plot.contains(place))
            return -1;
        // Only the horizontal position picks the slot, at any height in the plot: slots 10 wide
        // and a place 35 pixels in give slot 3.
        const auto slot = static_cast<std::size_t>((place.x() - g.plot.left()) / g.slot);
        return slot < g.bars.size() ? static_cast<int>(g.bars[slot]) : -1;
    }
    int found = -1;
    // nearest starts at the reach squared, so a mark more than 6 pixels off is never found; the <=
    // lets a later point at the same distance win.
    double nearest = PointReach * PointReach;
    for (std::size_t at = 0; at < data_.points.size(); ++at) {
        const ChartPoint& point = data_.points[at];
        const double dx = g.X(point.x) - place.x();
        const double dy = g.Y(point.y) - place.y();
        // The later of points at one place, which is drawn on top.
        if (dx * dx + dy * dy <= nearest) {
            nearest = dx * dx + dy * dy;
            found = static_cast<int>(at);
        }
    }
    return found;
}

QPointF ChartView::PlaceOf(int point) const {
    if (point < 0 || static_cast<std::size_t>(point) >= data_.points.size())
        return {};
    const Geometry g = Measure(rect());
    const ChartPoint& shown = data_.points[static_cast<std::size_t>(point)];
    if (kind_ == Kind::Scatter)
        return {g.X(shown.x), g.Y(shown.y)};
    // A bar point the summary left out has no place.
    const auto slot = std::find(g.bars.begin(), g.bars.end(), static_cast<std::size_t>(point));
    if (slot == g.bars.end())
        return {};
    // For a positive value, the rectangle's centre is halfway between the zero line and the bar's
    // top.
    return g.Bar(static_cast<std::size_t>(slot - g.bars.begin()), shown.y).center();
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter, rect());
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    // Other buttons go to the widget's own handling; a left click off every bar and mark does
    // nothing.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int point = PointAt(event->position());
    // The signal carries the grid row the point came from, not the point's index.
    if (point >= 0)
        emit RowChosen(data_.points[static_cast<std::size_t>(point)].row);
}

bool ChartView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int point = PointAt(help->pos());
    // No point under the mouse: any tooltip still showing for another point is hidden.
    if (point < 0) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const ChartPoint& shown = data_.points[static_cast<std::size_t>(point)];
    // For example "A12: Reload 2.5, Damage 40" for a scatter, or "A12: Damage 40" for bars.
    QString text = FromBytes(shown.identifier) + QStringLiteral(": ");
    if (kind_ == Kind::Scatter)
        text += xName_ + QLatin1Char(' ') + NumberText(shown.x) + QStringLiteral(", ");
    text += yName_ + QLatin1Char(' ') + NumberText(shown.y);
    QToolTip::showText(help->globalPos(), text, this);
    return true;
}
