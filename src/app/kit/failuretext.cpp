/*
 * Turns an uncaught failure into the box's text: a file failure's message is decoded as a path,
 * and any other as weapon-file bytes.
 */
#include "kit/failuretext.h"

#include "kit/bytetext.h"
#include "fileerrors.h"

QString FailureBoxText(const std::exception& failure) {
    QString text = dynamic_cast<const weapondata::FileError*>(&failure) ? FromPath(failure.what())
                                                                        : FromBytes(failure.what());
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    return text;
}
