// The identifier dialogs as the user meets them: a refused identifier is
// offered again to be corrected, the title shows whole, and the selector's
// list shows long identifiers whole.

#include "kit/qtmodaldialogs.h"
#include "windowtest.h"

#include <QAbstractItemView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStyleFactory>
#include <QTimer>
#include <deque>
#include <functional>

namespace {

// Answers the modal boxes that open one after another: each step waits for
// a new box to be open, then acts on it as the user would.
class ModalSteps {
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalSteps(std::deque<Step> steps)
        : steps_(std::move(steps)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { TakeTurn(); });
        timer_.start();
        // Steps that never find their box must not hang the test.
        QTimer::singleShot(10000, &timer_, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a box was left open";
                box->close();
            }
        });
    }

    bool AllTaken() const { return steps_.empty(); }

private:
    void TakeTurn() {
        QWidget* box = QApplication::activeModalWidget();
        if (steps_.empty() || !box || box == last_ || !box->isVisible())
            return;
        last_ = box;
        const Step step = steps_.front();
        steps_.pop_front();
        step(box);
    }

    std::deque<Step> steps_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

// The window with Qt's own dialogs.
class RealDialogs : public testing::Test {
protected:
    RealDialogs()
        : editor(std::make_unique<QtModalDialogs>())
        , window(editor.MainWindow()) {
        window.show();
    }

    // After a modal box the focus goes back to no window here.
    void Press(QKeyCombination keys) {
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, keys.key(), keys.keyboardModifiers());
    }

    Editor editor;
    TfmMain& window;
};

QLineEdit* EditLine(QWidget* box) {
    auto* dialog = qobject_cast<QInputDialog*>(box);
    EXPECT_NE(dialog, nullptr);
    return dialog ? dialog->findChild<QLineEdit*>() : nullptr;
}

TEST_F(RealDialogs, ARefusedIdentifierIsOfferedAgainToBeCorrected) {
    Press(Qt::ControlModifier | Qt::Key_N); // New File: a table without weapons
    ModalSteps steps({
        [](QWidget* box) {
            EXPECT_EQ(box->windowTitle(), "Add Weapon");
            QTest::keyClicks(EditLine(box), "ak-47");
            QTest::keyClick(EditLine(box), Qt::Key_Return);
        },
        [](QWidget* box) {
            auto* refusal = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(refusal, nullptr);
            EXPECT_EQ(refusal->windowTitle(), "Error");
            EXPECT_EQ(refusal->text(),
                      "* Error: OutOfBounds/Invalid(AK-47) > sWeaponIdentifier (A..Z, 0..9, 1 - "
                      "14)\nAn identifier has 1 to 14 characters: A to Z, 0 to 9 and _.");
            QTest::keyClick(refusal, Qt::Key_Return);
        },
        [](QWidget* box) {
            EXPECT_EQ(box->windowTitle(), "Add Weapon");
            QLineEdit* edit = EditLine(box);
            EXPECT_EQ(edit->text(), "ak-47");
            EXPECT_EQ(edit->selectedText(), "ak-47");
            // Corrected, not retyped: the hyphen becomes an underscore.
            QTest::keyClick(edit, Qt::Key_End);
            for (int i = 0; i < 2; ++i)
                QTest::keyClick(edit, Qt::Key_Left);
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, "_");
            QTest::keyClick(edit, Qt::Key_Return);
        },
    });
    Press(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_N);
    EXPECT_TRUE(steps.AllTaken());
    EXPECT_EQ(window.Document().WeaponLines().AsVector(),
              std::vector<std::string>{"AK_47" + DefaultTail});
}

TEST_F(RealDialogs, CancelAfterARefusalChangesNothing) {
    Press(Qt::ControlModifier | Qt::Key_N);
    ModalSteps steps({
        [](QWidget* box) {
            QTest::keyClicks(EditLine(box), "a b");
            QTest::keyClick(EditLine(box), Qt::Key_Return);
        },
        [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); },
        [](QWidget* box) {
            EXPECT_EQ(EditLine(box)->text(), "a b");
            QTest::keyClick(box, Qt::Key_Escape);
        },
    });
    Press(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_N);
    EXPECT_TRUE(steps.AllTaken());
    EXPECT_TRUE(window.Document().WeaponLines().Empty());
    EXPECT_FALSE(window.Document().Modified());
}

// Wide enough for a title bar to show the title whole beside the window's
// icon and three buttons.
TEST_F(RealDialogs, TheInputDialogIsAsWideAsItsTitle) {
    Press(Qt::ControlModifier | Qt::Key_N);
    QStringList titles;
    const auto measure = [&titles](QWidget* box) {
        QFont titleFont = box->font();
        titleFont.setBold(true);
        const int buttons = 4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        EXPECT_GE(box->width(),
                  QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + buttons);
        titles << box->windowTitle();
    };
    ModalSteps steps({
        [&](QWidget* box) {
            measure(box);
            QTest::keyClicks(EditLine(box), "A");
            QTest::keyClick(EditLine(box), Qt::Key_Return);
        },
        [&](QWidget* box) {
            measure(box);
            QTest::keyClick(box, Qt::Key_Escape);
        },
    });
    Press(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_N);
    Press(Qt::Key_F2);
    EXPECT_TRUE(steps.AllTaken());
    EXPECT_EQ(titles, (QStringList{"Add Weapon", "Weapon Rename"}));
}

class SelectorList : public WindowTest {};

// The list that opens from the selector shows its widest identifier whole,
// also with a style that does not widen the list by itself.
TEST_F(SelectorList, OpensAsWideAsItsWidestIdentifier) {
    const std::unique_ptr<QStyle> plainStyle(QStyleFactory::create("Windows"));
    ASSERT_NE(plainStyle, nullptr);
    Selector()->setStyle(plainStyle.get());
    // A file's identifiers may be longer than the 14 characters of a new one.
    std::string table;
    for (int i = 0; i < 12; ++i)
        table += Record("A" + std::to_string(i)) + "\r\n";
    LoadFile(table + Record("WEAPON_WITH_A_LONG_NAME") + "\r\n");
    ClickOn(Selector());
    QAbstractItemView* list = Selector()->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // The text and the margins an item view draws around it.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int needed =
        list->fontMetrics().horizontalAdvance("WEAPON_WITH_A_LONG_NAME") + 2 * margin;
    EXPECT_GT(needed, Selector()->width());
    EXPECT_GE(list->viewport()->width(), needed);
    QTest::keyClick(list, Qt::Key_Escape);
    Selector()->setStyle(nullptr);
}

} // namespace
