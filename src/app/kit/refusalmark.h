#pragma once

// A text box that holds a text its field does not take, such as a number box
// with two decimal points: marked in red, the reason in its tool tip, until
// the mark ends and the box's own tool tip is back.

#include <QString>

class QLineEdit;

void MarkRefused(QLineEdit& box, const QString& reason);
void ClearRefusedMark(QLineEdit& box);
bool IsMarkedRefused(const QLineEdit& box);
