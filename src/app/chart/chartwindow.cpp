/*
 * Builds the chart window and keeps its chart in step with the grid. The constructor makes the
 * kind buttons, the two field boxes, the view, the caption and the save buttons, and connects each
 * change signal of source_.rows to Follow. Follow redraws at once while the window is visible and
 * otherwise only sets stale_, which showEvent acts on, so a hidden window does no work for each
 * change. Refresh collects ChartData for the chosen kind, hands it to the view and builds the
 * caption; SaveAs renders the same view into PNG or SVG bytes and writes them.
 */
#include "chart/chartwindow.h"

#include "kit/bytetext.h"
#include "cellorder.h"
#include "chart/chartview.h"
#include "fileerrors.h"
#include "fileservices.h"
#include "weapondocument.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgGenerator>
#include <QVBoxLayout>

using namespace weapondata;

ChartWindow::ChartWindow(ChartSource source, ModalDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , source_(std::move(source))
    , dialogs_(dialogs) {
    setObjectName(QStringLiteral("ChartWindow"));
    // The chart does not keep the program running: Qt leaves it out when deciding whether the last
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(QGuiApplication::windowIcon());

    bars_ = new QRadioButton(QStringLiteral("&Bars of the current column"), this);
    bars_->setObjectName(QStringLiteral("rbBars"));
    bars_->setChecked(true);
    scatter_ = new QRadioButton(QStringLiteral("&Scatter:"), this);
    scatter_->setObjectName(QStringLiteral("rbScatter"));
    across_ = new QComboBox(this);
    across_->setObjectName(QStringLiteral("cbAcross"));
    up_ = new QComboBox(this);
    up_->setObjectName(QStringLiteral("cbUp"));
    // Only fields for which SortsByValue holds are offered; each item keeps its Field as int data,
    // which ChosenField reads back.
    for (const RecordField& field : RecordFields) {
        if (!SortsByValue(field))
            continue;
        across_->addItem(FromBytes(field.name), static_cast<int>(field.field));
        up_->addItem(FromBytes(field.name), static_cast<int>(field.field));
    }
    // Damage against Reload at first; a field not offered gives findData -1, which leaves the box
    // with no choice.
    across_->setCurrentIndex(across_->findData(static_cast<int>(Reload)));
    up_->setCurrentIndex(up_->findData(static_cast<int>(Damage)));
    across_->setAccessibleName(QStringLiteral("Across"));
    up_->setAccessibleName(QStringLiteral("Up"));

    view_ = new ChartView(this);
    view_->setObjectName(QStringLiteral("chartView"));
    view_->setAccessibleName(QStringLiteral("Chart"));
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("lblChartCaption"));
    auto* png = new QPushButton(QStringLiteral("Save as &PNG..."), this);
    png->setObjectName(QStringLiteral("btnSavePng"));
    auto* svg = new QPushButton(QStringLiteral("Save as S&VG..."), this);
    svg->setObjectName(QStringLiteral("btnSaveSvg"));

    auto* top = new QHBoxLayout;
    top->addWidget(bars_);
    top->addSpacing(12);
    top->addWidget(scatter_);
    top->addWidget(up_);
    top->addWidget(new QLabel(QStringLiteral("against"), this));
    top->addWidget(across_);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption_, 1);
    bottom->addWidget(png);
    bottom->addWidget(svg);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);

    // The two buttons toggle together; reacting only to the one turned on draws once for each
    // switch, not twice.
    for (QRadioButton* kind : {bars_, scatter_})
        connect(kind, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Refresh();
        });
    // The boxes only matter for the scatter; while bars are shown a change is ignored.
    for (QComboBox* box : {across_, up_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (scatter_->isChecked())
                Refresh();
        });
    connect(view_, &ChartView::RowChosen, this, [this](int row) { source_.choose(row); });
    connect(png, &QPushButton::clicked, this, [this] { SaveAs(false); });
    connect(svg, &QPushButton::clicked, this, [this] { SaveAs(true); });

    // Changes of data, inserted, removed and moved rows, new layouts and resets of the shown rows
    // all reach Follow.
    const QAbstractItemModel* rows = source_.rows;
    connect(rows, &QAbstractItemModel::dataChanged, this, &ChartWindow::Follow);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &ChartWindow::Follow);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &ChartWindow::Follow);
    connect(rows, &QAbstractItemModel::rowsMoved, this, &ChartWindow::Follow);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &ChartWindow::Follow);
    connect(rows, &QAbstractItemModel::modelReset, this, &ChartWindow::Follow);
    resize(720, 480);
}

// The same field again does nothing; a new one is drawn only while bars are shown, else it is read
// on the next Refresh.
void ChartWindow::SetBarField(Field field) {
    if (field == barField_)
        return;
    barField_ = field;
    if (bars_->isChecked())
        Follow();
}

void ChartWindow::SetFileName(const QString& name) {
    setWindowTitle(QStringLiteral("Chart - ") + name);
}

void ChartWindow::Follow() {
    if (isVisible())
        Refresh();
    else
        stale_ = true;
}

// stale_ starts true, so the first show draws; after that only changes made while hidden cause a
// redraw here.
void ChartWindow::showEvent(QShowEvent* event) {
    if (stale_)
        Refresh();
    QWidget::showEvent(event);
}

Field ChartWindow::ChosenField(const QComboBox* box) const {
    // The item data holds the Field as an int, as added in the constructor.
    return static_cast<Field>(box->currentData().toInt());
}

void ChartWindow::Refresh() {
    stale_ = false;
    // Only the rows the grid shows are drawn, each read through source_.line.
    const int rows = source_.rows->rowCount();
    ChartData data;
    QString xName;
    QString yName;
    ChartView::Kind kind = ChartView::Kind::Bars;
    if (bars_->isChecked()) {
        data = BarData(rows, source_.line, barField_);
        yName = FromBytes(FieldInfo(barField_).name);
    } else {
        kind = ChartView::Kind::Scatter;
        data = ScatterData(rows, source_.line, ChosenField(across_), ChosenField(up_));
        xName = FromBytes(FieldInfo(ChosenField(across_)).name);
        yName = FromBytes(FieldInfo(ChosenField(up_)).name);
    }
    const int drawn = static_cast<int>(data.points.size());
    // For example "12 weapons, 3 weapons without a number".
    QString caption = QStringLiteral("%1 %2").arg(drawn).arg(
        drawn == 1 ? QStringLiteral("weapon") : QStringLiteral("weapons"));
    if (data.withoutNumber > 0)
        caption += QStringLiteral(", ") + FromBytes(WithoutNumberText(data.withoutNumber));
    // data is moved into the view; drawn was taken before for the caption.
    view_->Show(kind, std::move(data), xName, yName, caption);
    if (kind == ChartView::Kind::Bars) {
        // More weapons than pixel columns: say how they are drawn.
        const std::size_t bars = view_->DrawnBars(view_->rect()).size();
        if (bars < static_cast<std::size_t>(drawn))
            caption += QStringLiteral("; %1 bars, each the weapon farthest from 0 among its "
                                      "neighbours")
                           .arg(bars);
    }
    caption_->setText(caption);
}

// Renders at the view's size into a white image, apart from any paint of the widget.
QByteArray ChartWindow::PngBytes() const {
    QImage image(view_->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter ends with this block, before the image is encoded.
        QPainter painter(&image);
        view_->Render(painter, QRectF(QPointF(0, 0), view_->size()));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The SVG's title is the window title and its description the label's caption, including any note
// on summarised bars.
QByteArray ChartWindow::SvgBytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(view_->size());
    generator.setViewBox(QRect(QPoint(0, 0), view_->size()));
    generator.setTitle(windowTitle());
    generator.setDescription(caption_->text());
    {
        // The painter ends with this block, so the generator has finished writing into bytes
        // before they are returned.
        QPainter painter(&generator);
        view_->Render(painter, QRectF(QPointF(0, 0), view_->size()));
    }
    return bytes;
}

void ChartWindow::SaveAs(bool svg) {
    FileDialogSettings settings;
    settings.filter = svg ? QStringLiteral("SVG Image (*.svg)") : QStringLiteral("PNG Image (*.png)");
    settings.defaultSuffix = svg ? QStringLiteral("svg") : QStringLiteral("png");
    settings.proposedName = QStringLiteral("chart.") + settings.defaultSuffix;
    const std::optional<QString> path = dialogs_.AskSavePath(this, settings);
    // A cancelled dialog: nothing is rendered or written.
    if (!path)
        return;
    const QByteArray bytes = svg ? SvgBytes() : PngBytes();
    // Only a FileWriteError is turned into a message box here; any other exception goes on to the
    // caller.
    try {
        WriteWholeFile(ToPath(*path),
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const FileWriteError& failure) {
        dialogs_.ShowMessage(MessageKind::Error, QStringLiteral("Error"),
                             FromPath(WriteFailureMessage(ToPath(*path), failure.Reason())));
    }
}
