// When a typed value reaches the weapon's line: the user's clicks, keys and
// wheel that leave a control write it back; another window, a drop-down list
// or a dialog over the window do not.

#include "kit/qtmodaldialogs.h"
#include "tokenizer.h"
#include "windowtest.h"

#include <QWheelEvent>
#include <qpa/qwindowsysteminterface.h>

namespace {

using weapondata::SetToken;

// Two weapons told apart by their Reload, which the General page shows first.
const std::string WeaponA = Record("A");
const std::string WeaponB = SetToken(Record("B"), weapondata::Reload, "2000");
const std::string TypedIntoA = SetToken(WeaponA, weapondata::Reload, "10007");

// One thing the user does.
struct Step {
    enum What { Page, ClickInto, Type, Key, WheelDown, BoxMenu, OtherWindow, BackToWindow } what;
    const char* control = nullptr;
    QString text;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

Step Page(const char* button) {
    return {Step::Page, button, QString()};
}
Step ClickInto(const char* box) {
    return {Step::ClickInto, box, QString()};
}
Step Type(const QString& text) {
    return {Step::Type, nullptr, text};
}
Step Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {Step::Key, nullptr, QString(), key, modifiers};
}
const Step Tab = Key(Qt::Key_Tab);
const Step Backtab = Key(Qt::Key_Backtab, Qt::ShiftModifier);
const Step WheelDownOverTheSelector{Step::WheelDown, nullptr, QString()};
const Step OpenAndCloseTheBoxMenu{Step::BoxMenu, nullptr, QString()};
const Step OtherWindow{Step::OtherWindow, nullptr, QString()};
const Step BackToWindow{Step::BackToWindow, nullptr, QString()};

struct InputCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> lines;
    bool modified;
    QString shown;  // the selected weapon
    QString reload; // what its Reload box shows
};

class LeavingAControl : public WindowTest, public testing::WithParamInterface<InputCase> {
protected:
    LeavingAControl() {
        LoadFile(WeaponA + "\r\n" + WeaponB + "\r\n");
        other.resize(100, 100);
    }

    void Do(const Step& step) {
        switch (step.what) {
        case Step::Page:
            Click(step.control);
            break;
        case Step::ClickInto:
            WindowTest::ClickInto(step.control);
            Press(Qt::Key_End);
            break;
        case Step::Type:
            WindowTest::Type(step.text);
            break;
        case Step::Key:
            Press(step.key, step.modifiers);
            break;
        case Step::WheelDown:
            WheelDown(Selector());
            break;
        case Step::BoxMenu:
            OpenAndCloseTheMenuOf(window->focusWidget());
            break;
        case Step::OtherWindow:
            other.show();
            QApplication::setActiveWindow(&other);
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            break;
        case Step::BackToWindow:
            Activate();
            break;
        }
    }

    // One notch of the wheel with the pointer over a control, as the window
    // system brings it.
    void WheelDown(QWidget* control) {
        const QPoint local = control->mapTo(window, control->rect().center());
        QWindowSystemInterface::handleWheelEvent(window->windowHandle(), local,
                                                 window->mapToGlobal(local), QPoint(),
                                                 QPoint(0, -QWheelEvent::DefaultDeltasPerStep));
        QCoreApplication::processEvents();
    }

    // A right click opens the box's own menu; Escape closes it.
    void OpenAndCloseTheMenuOf(QWidget* box) {
        bool opened = false;
        QObject answering; // no answer after this step
        QTimer::singleShot(0, &answering, [&opened] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                opened = true;
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        ClickOn(box, box->rect().center(), Qt::RightButton);
        ASSERT_TRUE(opened) << "no menu opened";
        Activate(); // the offscreen platform activates no window after the menu
    }

    QWidget other; // another program's window
};

TEST_P(LeavingAControl, WritesBackAsTheFocusRulesSay) {
    for (const Step& step : GetParam().steps)
        Do(step);
    EXPECT_EQ(Lines(), GetParam().lines);
    EXPECT_EQ(Document().Modified(), GetParam().modified);
    EXPECT_EQ(Selector()->currentText(), GetParam().shown);
    EXPECT_EQ(Edit("edReload")->text(), GetParam().reload);
}

// After loading, the selector has the focus and shows A.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LeavingAControl,
    testing::Values(
        InputCase{"TypedAndNotLeft",
                  {Page("sbGeneral"), ClickInto("edReload"), Type("7")},
                  {WeaponA, WeaponB},
                  false,
                  "A",
                  "10007"},
        InputCase{"ClickIntoAnotherField",
                  {Page("sbGeneral"), ClickInto("edReload"), Type("7"), ClickInto("edSpeed")},
                  {TypedIntoA, WeaponB},
                  true,
                  "A",
                  "10007"},
        InputCase{"Tab",
                  {Page("sbGeneral"), ClickInto("edReload"), Type("7"), Tab},
                  {TypedIntoA, WeaponB},
                  true,
                  "A",
                  "10007"},
        InputCase{"BacktabToTheSelector",
                  {Page("sbGeneral"), ClickInto("edReload"), Type("7"), Backtab},
                  {TypedIntoA, WeaponB},
                  true,
                  "A",
                  "10007"},
        // The selector keeps the focus: the next weapon is shown, nothing
        // is written back.
        InputCase{
            "DownKeyInTheSelector", {Key(Qt::Key_Down)}, {WeaponA, WeaponB}, false, "B", "2000"},
        InputCase{"DownKeyAfterLeavingAField",
                  {Page("sbGeneral"), ClickInto("edReload"), Type("7"), Backtab, Key(Qt::Key_Down)},
                  {TypedIntoA, WeaponB},
                  true,
                  "B",
                  "2000"},
        InputCase{"WheelOverTheSelector",
                  {WheelDownOverTheSelector},
                  {WeaponA, WeaponB},
                  false,
                  "B",
                  "2000"},
        // The wheel gives the selector the focus before it changes the
        // weapon, so the field is left while A is still shown.
        InputCase{"WheelOverTheSelectorFromAField",
                  {Page("sbGeneral"), ClickInto("edReload"), Type("7"), WheelDownOverTheSelector},
                  {TypedIntoA, WeaponB},
                  true,
                  "B",
                  "2000"},
        // The fire type's own list is part of the control, not another one.
        InputCase{"FireTypeListOpenedAndClosed",
                  {Page("sbFiring"), Backtab, Key(Qt::Key_F4), Key(Qt::Key_Escape)},
                  {WeaponA, WeaponB},
                  false,
                  "A",
                  "1000"},
        // Going to another program's window and back is no exit.
        InputCase{"AnotherWindowAndBack",
                  {Page("sbGeneral"), ClickInto("edReload"), Type("7"), OtherWindow, BackToWindow},
                  {WeaponA, WeaponB},
                  false,
                  "A",
                  "10007"},
        InputCase{
            "AnotherWindowAndBackThenTab",
            {Page("sbGeneral"), ClickInto("edReload"), Type("7"), OtherWindow, BackToWindow, Tab},
            {TypedIntoA, WeaponB},
            true,
            "A",
            "10007"},
        // The box's own menu takes the focus for a while; that is no exit.
        InputCase{"BoxMenuOpenedAndClosed",
                  {Page("sbGeneral"), ClickInto("edReload"), Type("7"), OpenAndCloseTheBoxMenu},
                  {WeaponA, WeaponB},
                  false,
                  "A",
                  "10007"}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

class DialogOverTheWindow : public WindowTest {};

// A modal dialog takes the focus to its own window: the field that had it is
// not left for another control, so nothing is written back until the user
// leaves it after the dialog. (Rename's dialog is the one that opens while a
// field on a record page keeps the focus; Help and the other information
// buttons are on the Main page, and switching there leaves the field.)
TEST_F(DialogOverTheWindow, WritesNothingBack) {
    LoadFile(WeaponA + "\r\n" + WeaponB + "\r\n");
    QtModalDialogs real;
    dialogs->shown = &real;
    Click("sbGeneral");
    ClickInto("edReload");
    Press(Qt::Key_End);
    Type("7");

    bool shownAndActive = false;
    bool fieldKeptTheFocus = true;
    QObject answering; // no answer after the click
    QTimer::singleShot(0, &answering, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        shownAndActive = QTest::qWaitForWindowActive(dialog);
        fieldKeptTheFocus = Edit("edReload")->hasFocus();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Click("sbRename");
    ASSERT_TRUE(shownAndActive) << "no dialog came up over the window";
    EXPECT_FALSE(fieldKeptTheFocus);
    EXPECT_EQ(dialogs->textInputs.size(), 1u);
    Activate();

    EXPECT_FALSE(Document().Modified());
    EXPECT_EQ(Lines(), (std::vector<std::string>{WeaponA, WeaponB}));
    EXPECT_EQ(window->focusWidget(), Edit("edReload"));
    Leave();
    EXPECT_EQ(Lines(), (std::vector<std::string>{TypedIntoA, WeaponB}));
}

} // namespace
