#pragma once

// A message box that fits the screen at any size and scale: a text that would
// make it taller or wider than the screen's available area scrolls inside it,
// and its buttons stay in sight.

#include <QMessageBox>

class FittingMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ScrollText();

    // The size that fits the screen, once the text scrolls.
    QSize fitted_;
};
