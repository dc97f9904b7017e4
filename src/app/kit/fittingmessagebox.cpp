#include "kit/fittingmessagebox.h"

#include "kit/screenplacement.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QStyle>

bool FittingMessageBox::event(QEvent* event) {
    // The message box sizes itself for its text again whenever its layout
    // asks, as it does once the text is moved into the scroll area; a scrolled
    // text keeps the size that fits.
    if (event->type() == QEvent::LayoutRequest && fitted_.isValid())
        return QDialog::event(event);
    return QMessageBox::event(event);
}

void FittingMessageBox::showEvent(QShowEvent* event) {
    // The box sizes itself for its text here, and is centred.
    QMessageBox::showEvent(event);
    const QRect room = RoomForContents(*this);
    if (fitted_.isValid() || room.isEmpty() ||
        (width() <= room.width() && height() <= room.height()))
        return;
    const QSize whole = size();
    ScrollText();
    // Room for the scroll bar beside the text, as far as the screen allows.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    fitted_ = QSize(std::min(whole.width() + scrollBar, room.width()),
                    std::min(whole.height(), room.height()));
    setFixedSize(fitted_);
    CentreOnScreen(*this);
}

void FittingMessageBox::ScrollText() {
    QLabel* label = nullptr;
    for (QLabel* candidate : findChildren<QLabel*>()) {
        if (candidate->text() == text())
            label = candidate;
    }
    if (!label || !layout())
        return;
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    delete layout()->replaceWidget(label, scroller);
    label->setWordWrap(true);
    scroller->setWidget(label);
}
