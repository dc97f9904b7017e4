// The window at start-up, page navigation, the window states and the caption.

#include "kit/screenplacement.h"
#include "windowtest.h"

#include <QLabel>

namespace {

class WindowFrame : public WindowTest {
protected:
    QColor CaptionColour(const char* button) const {
        return Widget(button)->palette().color(QPalette::ButtonText);
    }
};

// Page 0 is the Main page, which fits sbMain being checked and the viewer group reading " Main ".
TEST_F(WindowFrame, StartsOnTheMainPageWithoutADocument) {
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9");
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Widget<QGroupBox>("gbViewer")->title(), " Main ");
    EXPECT_TRUE(Widget<QAbstractButton>("sbMain")->isChecked());
    EXPECT_EQ(CaptionColour("sbMain"), QColor(255, 0, 0));
    // Each other page button must not carry the red caption, so at start-up only sbMain marks the
    // shown page.
    for (const char* other : {"sbGeneral", "sbFiring", "sbAnimation", "sbFlags"})
        EXPECT_NE(CaptionColour(other), QColor(255, 0, 0)) << other;
    // With no document open, the enabled set must equal NoDocumentState, the selector must be
    // empty, and the document must hold no weapon lines, no file name and no unsaved change.
    EXPECT_EQ(Enabled(), NoDocumentState);
    EXPECT_EQ(Selector()->count(), 0);
    EXPECT_TRUE(Document().WeaponLines().Empty());
    EXPECT_TRUE(Document().CurrentFileName().empty());
    EXPECT_FALSE(Document().Modified());
}

// 150 is the x at which the page fields start in the layout table, so each label's text must end
// at or before it.
TEST_F(WindowFrame, LabelsEndBeforeTheirFields) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // The logo shows an image rather than a caption, and the weapon label sits beside the
        // selector instead of a field, so both are checked differently or not at all.
        if (label->objectName() == "imgLogo" || label->objectName() == "lblWeapon")
            continue;
        EXPECT_LE(label->x() + label->sizeHint().width(), 150) << label->objectName().toStdString();
    }
    QLabel* weapon = Widget<QLabel>("lblWeapon");
    // The selector starts at x 55 and the label at x 8, so the label's text has 47 pixels to fit
    // in.
    EXPECT_LE(weapon->x() + weapon->sizeHint().width(), Selector()->x());
}

// One navigation case: the button to click, the nbPages index it must show, the word the viewer
// title carries between spaces, and the control that must then hold the focus.
struct PageCase {
    const char* button;
    int page;
    const char* caption;
    const char* firstControl;
};

class Navigation : public WindowFrame, public testing::WithParamInterface<PageCase> {};

TEST_P(Navigation, ShowsThePageNamesItAndFocusesItsFirstControl) {
    LoadFile(Record("AK47") + "\r\n");
    // The focus inside the notebook, on the Main page: a switch from a field
    // leaves it there.
    Click("sbFiring");
    // Clicking into a Firing field and then going back to Main is how the focus comes to rest on
    // the page widget pgMain, which the assertion below confirms before the case's button is
    // clicked.
    ClickInto("edRange");
    Click("sbMain");
    ASSERT_EQ(window->focusWidget(), Widget("pgMain"));
    Click(GetParam().button);
    EXPECT_EQ(Page(), GetParam().page);
    // The title is the caption padded with one space on each side, for example " Firing " in the
    // Firing case.
    EXPECT_EQ(Widget<QGroupBox>("gbViewer")->title(), QString(" %1 ").arg(GetParam().caption));
    EXPECT_TRUE(Widget<QAbstractButton>(GetParam().button)->isChecked());
    EXPECT_EQ(CaptionColour(GetParam().button), QColor(255, 0, 0));
    // down counts the checked buttons, each bool adding 0 or 1, so it must end at 1 for the five
    // buttons to act as one exclusive set.
    int down = 0;
    for (const char* name : {"sbMain", "sbGeneral", "sbFiring", "sbAnimation", "sbFlags"}) {
        down += Widget<QAbstractButton>(name)->isChecked();
        if (std::string(name) != GetParam().button) {
            EXPECT_NE(CaptionColour(name), QColor(255, 0, 0)) << name;
        }
    }
    EXPECT_EQ(down, 1);
    // firstControl is the control with tab position 0 on that page in the layout table, for
    // example edRadius on Firing.
    EXPECT_EQ(QApplication::focusWidget(), Widget(GetParam().firstControl));
}

INSTANTIATE_TEST_SUITE_P(Pages, Navigation,
                         testing::Values(PageCase{"sbGeneral", 1, "General", "edReload"},
                                         PageCase{"sbFiring", 2, "Firing", "edRadius"},
                                         PageCase{"sbAnimation", 3, "Animation", "edAnimation1"},
                                         PageCase{"sbFlags", 4, "Flags", "cbUSE_GRAVITY"}));

TEST_F(WindowFrame, LeavingAFieldByChangingPageWritesItBackBeforeThePageChanges) {
    LoadFile(Record("AK47") + "\r\n");
    Click("sbFiring");
    ClickInto("edRadius");
    // End moves the caret past the loaded value, so the typed 5 is appended to it rather than
    // replacing a selection.
    Press(Qt::Key_End);
    Type("5");

    // Watch the page at the moment the field loses the focus.
    struct ExitProbe : QObject {
        QStackedWidget* pages = nullptr;
        int pageAtExit = -1;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::FocusOut)
                pageAtExit = pages->currentIndex();
            return false;
        }
    } probe;
    probe.pages = Widget<QStackedWidget>("nbPages");
    Edit("edRadius")->installEventFilter(&probe);
    Click("sbGeneral");
    // Removing the filter straight after the click limits pageAtExit to the focus loss that this
    // click caused.
    Edit("edRadius")->removeEventFilter(&probe);

    // 2 is Firing's index, so the field lost the focus while Firing was still shown; the switch to
    // General, index 1, happens only afterwards.
    EXPECT_EQ(probe.pageAtExit, 2);
    EXPECT_EQ(Page(), 1);
    // The first line must already be the record rewritten with the edited value, and the document
    // must count as modified, showing that the write-back ran on leaving the field.
    EXPECT_EQ(Lines().front(), "AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.05 -1.0 -1.0 0.63 -0.04 "
                               "0.10 WEAPON_AK_body null 12 14 12 0 171 64");
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(QApplication::focusWidget(), Edit("edReload"));
}

TEST_F(WindowFrame, SwitchingPagesFromTheSelectorRunsNoExitAndKeepsTheFocus) {
    LoadFile(Record("AK47", "melee") + "\r\n");
    // After loading, the focus starts on the selector, so the page switches below leave no field
    // and run no exit.
    ASSERT_EQ(QApplication::focusWidget(), Selector());
    Click("sbFiring");
    Click("sbMain");
    EXPECT_EQ(QApplication::focusWidget(), Selector());
    EXPECT_FALSE(Document().Modified());
    EXPECT_EQ(Lines().front(), Record("AK47", "melee")); // no write-back took place
}

TEST_F(WindowFrame, SwitchingToMainFromAFieldGivesTheFocusToThePage) {
    LoadFile(Record("AK47") + "\r\n");
    Click("sbFlags");
    Press(Qt::Key_Tab); // from the selector into the page
    ASSERT_EQ(window->focusWidget(), Widget("cbUSE_GRAVITY"));
    Click("sbMain");
    // Main has no field that takes the focus, as its buttons take none, so the focus goes to the
    // page widget pgMain itself.
    EXPECT_EQ(QApplication::focusWidget(), Widget("pgMain"));
    EXPECT_FALSE(Document().Modified()); // the check box was left unchanged: no edit
}

TEST_F(WindowFrame, ClickingTheCurrentButtonChangesNothing) {
    LoadFile(Record("AK47") + "\r\n");
    Click("sbGeneral");
    ClickInto("edReload");
    Type("7");
    // Typing alone does not mark the document modified; the value is written back only when the
    // field is left.
    ASSERT_FALSE(Document().Modified());
    // Clicking the button of the page already shown must neither leave the field nor change the
    // page, so the typed 7 stays unwritten.
    Click("sbGeneral");
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Edit("edReload"));
    EXPECT_TRUE(Widget<QAbstractButton>("sbGeneral")->isChecked());
    EXPECT_EQ(CaptionColour("sbGeneral"), QColor(255, 0, 0));
    EXPECT_FALSE(Document().Modified());
}

struct StateCase {
    const char* name;
    std::vector<std::pair<bool, std::optional<bool>>> calls; // LoadedButtons, then EmptyButtons
    // The names expected to be enabled once every call has run, compared by Enabled().
    std::vector<std::string> enabled;
};

class WindowStates : public WindowFrame, public testing::WithParamInterface<StateCase> {};

TEST_P(WindowStates, AreMadeByTheTwoEnableSets) {
    // Each pair calls LoadedButtons first, then EmptyButtons only when the optional holds a value,
    // so a nullopt leaves the second set as LoadedButtons left it.
    for (const auto& [loaded, empty] : GetParam().calls) {
        window->LoadedButtons(loaded);
        if (empty)
            window->EmptyButtons(*empty);
    }
    EXPECT_EQ(Enabled(), GetParam().enabled);
}

// In LoadedThenEmptyOff, loaded on and empty off must enable exactly the thirteen names listed,
// which leave out sbAdd, sbClose, sbSave and sbSaveAs; the lambda names each instance after its
// name field.
INSTANTIATE_TEST_SUITE_P(
    Sets, WindowStates,
    testing::Values(StateCase{"NoDocument", {{false, std::nullopt}}, NoDocumentState},
                    StateCase{"EmptyDocument", {{false, true}}, EmptyDocumentState},
                    StateCase{"DocumentWithWeapons", {{true, std::nullopt}}, WeaponsState},
                    StateCase{"LoadedThenEmptyOff",
                              {{true, false}},
                              {"sbMain", "sbGeneral", "sbFiring", "sbAnimation", "sbFlags", "sbNew",
                               "sbLoad", "sbHelp", "sbAbout", "sbCheckErrors", "sbRename",
                               "sbDelete", "cbWeapon"}}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(WindowFrame, RecordFieldsStayEnabledInEveryState) {
    // Both extremes are tried, no weapons with the empty set on and weapons with it off, and in
    // each one every line edit, every check box and the fire-type list must stay enabled.
    for (const bool loaded : {false, true}) {
        window->LoadedButtons(loaded);
        window->EmptyButtons(!loaded);
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            EXPECT_TRUE(edit->isEnabled()) << edit->objectName().toStdString();
        for (QCheckBox* box : window->findChildren<QCheckBox*>())
            EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
        EXPECT_TRUE(Widget("cbFireType")->isEnabled());
    }
}

// Only "/" separates folders here: a ":" or "\\" belongs to the file's name,
// and cutting there would name another file. An open untitled table is
// "Untitled.dat"; without a table the caption names none.
TEST_F(WindowFrame, CaptionNamesTheFilePartOfThePath) {
    // Each name is loaded in turn: the title must show the name exactly as given, while
    // CurrentFileName keeps the whole path that LoadFile returns.
    for (const std::string name : {"weapon.dat", "v1:weapon.dat", "a\\b.dat"}) {
        const QString path = LoadFile(Record("PISTOL") + "\r\n", name);
        EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - " + QString::fromStdString(name));
        EXPECT_EQ(Document().CurrentFileName(), path.toStdString());
    }
    // The last of the three files is still open when Close File is clicked.
    Click("sbClose");
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9");
    Click("sbNew");
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - Untitled.dat");
}

// WhollyVisiblePlace takes the window's stored rectangle and a screen's available area and returns
// a top-left corner; each row of the table pairs an area with the corner it must give.
TEST(WindowPlace, IsTheStoredOneUnlessPartOfTheWindowWouldBeOffTheScreen) {
    // The window's fixed 337 by 285 size placed at (198, 106) spans x 198 to 535 and y 106 to 391.
    const QRect window(QPoint(198, 106), QSize(337, 285));
    const std::vector<std::pair<QRect, QPoint>> table{
        {QRect(0, 0, 1920, 1080), QPoint(198, 106)},    // fits: stays
        {QRect(0, 0, 400, 300), QPoint(63, 15)},        // a small screen
        {QRect(0, 0, 960, 300), QPoint(198, 15)},       // too low only
        {QRect(0, 24, 1920, 1056), QPoint(198, 106)},   // a panel above
        {QRect(0, 200, 1920, 880), QPoint(198, 200)},   // a panel over the place
        {QRect(0, 0, 300, 200), QPoint(0, 0)},          // smaller than the window
        {QRect(1920, 0, 1280, 720), QPoint(1920, 106)}, // a second screen
    };
    // Traced from the rows: on 400 by 300, 535 > 400 moves x to 400 - 337 = 63 and 391 > 300 moves
    // y to 300 - 285 = 15; an area starting at y 200 pushes y down to 200; a second screen
    // starting at x 1920 moves x to 1920; an area smaller than the window puts it at the area's
    // top-left, (0, 0).
    for (const auto& [available, place] : table)
        EXPECT_EQ(WhollyVisiblePlace(window, available), place)
            << available.width() << "x" << available.height();
}

} // namespace
