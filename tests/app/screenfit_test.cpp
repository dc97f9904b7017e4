// The windows and boxes fit the screen whatever its size and scale: each
// lies wholly within the screen's available area, frame included, with its
// buttons in sight. The suite also runs on an 800 by 600 screen and at a
// scale factor of 2 (see CMakeLists.txt).

#include "kit/qtmodaldialogs.h"
#include "lists/weaponrowswindow.h"
#include "windowtest.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

namespace {

// What a window lacks to be wholly seen: nothing when it fits.
std::string WhatIsOffScreen(const QWidget& window) {
    std::string lacks;
    const QRect available = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (!available.contains(frame))
        lacks += "the window " + std::to_string(frame.width()) + "x" +
                 std::to_string(frame.height()) + "+" + std::to_string(frame.x()) + "+" +
                 std::to_string(frame.y()) + " is not within the screen's " +
                 std::to_string(available.width()) + "x" + std::to_string(available.height()) +
                 "; ";
    // Texts wrap within the window, or scroll only up and down.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QRect place(label->mapTo(&window, QPoint()), label->size());
        if (label->isVisibleTo(&window) && (place.left() < 0 || place.right() >= window.width()))
            lacks += "the text " + label->text().left(20).toStdString() + "... is not in sight; ";
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        const QRect place(button->mapTo(&window, QPoint()), button->size());
        if (!button->isVisibleTo(&window) || !window.rect().contains(place))
            lacks += "the button " + button->text().toStdString() + " is not in sight; ";
    }
    return lacks;
}

class FitTheScreen : public WindowTest {
protected:
    FitTheScreen() {
        dialogs->shown = &boxes;
        // The screen the suite was started for, when it says.
        const QByteArray expected = qgetenv("ARMORIST_TEST_SCREEN");
        if (!expected.isEmpty()) {
            const QSize size = window->screen()->geometry().size();
            EXPECT_EQ(QString::number(size.width()) + "x" + QString::number(size.height()),
                      QString::fromLatin1(expected));
        }
    }

    // Checks the modal box that the next step shows, then closes it with
    // Escape.
    void CheckNextBox() {
        QTimer::singleShot(0, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                ADD_FAILURE() << "no box";
                return;
            }
            // Laid out and shown as the user sees it.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
            QCoreApplication::processEvents();
            EXPECT_EQ(WhatIsOffScreen(*box), "") << box->windowTitle().toStdString();
            ++boxesChecked;
            QTest::keyClick(box, Qt::Key_Escape);
        });
    }

    QtModalDialogs boxes;
    int boxesChecked = 0;
};

TEST_F(FitTheScreen, TheMainWindow) {
    EXPECT_EQ(WhatIsOffScreen(*window), "");
}

TEST_F(FitTheScreen, Help) {
    CheckNextBox();
    Press(Qt::Key_F1);
    EXPECT_EQ(boxesChecked, 1);
}

// The box that refuses a file of 100 bad lines names the first few.
TEST_F(FitTheScreen, TheRefusalOfAFileWithAHundredFindings) {
    std::string table;
    for (int i = 0; i < 100; ++i)
        table += "W" + std::to_string(i) + " INSTANT_HIT 75.0\r\n";
    CheckNextBox();
    LoadFile(table);
    EXPECT_EQ(boxesChecked, 1);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.endsWith("and 95 more"));
}

TEST_F(FitTheScreen, TheFindingsOfAHundredWeapons) {
    std::string table;
    for (int i = 0; i < 100; ++i)
        table += Record("W" + std::to_string(i), "BURST") + "\r\n";
    LoadFile(table);
    Press(Qt::Key_E, Qt::ControlModifier);
    auto* findings = window->findChild<WeaponRowsWindow*>();
    ASSERT_NE(findings, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(findings));
    QCoreApplication::processEvents();
    EXPECT_EQ(findings->Rows().size(), 100u);
    EXPECT_EQ(WhatIsOffScreen(*findings), "");
}

// Long lines, a long path without a blank, and many lines, in each kind of
// box.
TEST_F(FitTheScreen, BoxesOfLongTexts) {
    const QString path = "/" + QString("folder/").repeated(60) + "weapon.dat";
    QString lines;
    for (int i = 1; i <= 60; ++i)
        lines += QString("Line %1: a reason why the file does not load, in a sentence of some "
                         "length\n")
                     .arg(i);
    const std::vector<QString> texts{"Unable to save to '" + path + "'", lines,
                                     "Save changes to " + path + "?\n" + lines};
    for (const MessageKind kind : {MessageKind::Error, MessageKind::Information,
                                   MessageKind::Question, MessageKind::YesNoQuestion}) {
        for (const QString& text : texts) {
            CheckNextBox();
            boxes.ShowMessage(kind, "Title", text);
        }
    }
    EXPECT_EQ(boxesChecked, 12);
}

} // namespace
