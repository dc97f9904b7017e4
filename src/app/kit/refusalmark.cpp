/*
 * Marks a line edit as refused by keeping its own palette and tool tip as dynamic properties, and
 * puts them back when the mark ends. A kept palette is what IsMarkedRefused tests.
 */
#include "kit/refusalmark.h"

#include <QLineEdit>
#include <QPalette>
#include <QVariant>

namespace {

// What the box showed before it was marked.
constexpr const char* OwnToolTip = "armoristOwnToolTip";
constexpr const char* OwnPalette = "armoristOwnPalette";

} // namespace

void MarkRefused(QLineEdit& box, const QString& reason) {
    // Only the first mark keeps the box's own state, so a second mark with a new reason still
    // restores the box's own colours and tip, never the red ones.
    if (!IsMarkedRefused(box)) {
        box.setProperty(OwnToolTip, box.toolTip());
        box.setProperty(OwnPalette, QVariant::fromValue(box.palette()));
    }
    QPalette marked = box.property(OwnPalette).value<QPalette>();
    marked.setColor(QPalette::Text, Qt::red);
    box.setPalette(marked);
    box.setToolTip(reason);
    box.setAccessibleDescription(reason);
}

void ClearRefusedMark(QLineEdit& box) {
    if (!IsMarkedRefused(box))
        return;
    box.setPalette(box.property(OwnPalette).value<QPalette>());
    box.setToolTip(box.property(OwnToolTip).toString());
    box.setAccessibleDescription(QString());
    box.setProperty(OwnToolTip, QVariant());
    box.setProperty(OwnPalette, QVariant());
}

bool IsMarkedRefused(const QLineEdit& box) {
    return box.property(OwnPalette).isValid();
}
