#pragma once

// A shown, active editor window with scripted dialogs, and the steps a user
// takes in it.

#include "editor/editor.h"
#include "mainwindow/fmmain.h"
#include "scripteddialogs.h"
#include "tempdir.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Test failures show texts, not their characters one by one.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Record lines used throughout the window tests, each in normal form.
inline const std::string DefaultTail = " INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 "
                                       "-0.04 0.10 WEAPON_AK_body null 12 14 12 0 171 64";

inline std::string Record(const std::string& identifier,
                          const std::string& fireType = "INSTANT_HIT",
                          const std::string& flags = "64") {
    return identifier + " " + fireType +
           " 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_AK_body null 12 14 12 0 "
           "171 " +
           flags;
}

// Every speed button of the window, in layout order.
inline const std::vector<const char*> SpeedButtons{
    "sbMain",        "sbGeneral", "sbFiring", "sbAnimation", "sbFlags", "sbNew",
    "sbLoad",        "sbHelp",    "sbAbout",  "sbClose",     "sbSave",  "sbSaveAs",
    "sbCheckErrors", "sbAdd",     "sbRename", "sbDelete"};

// The enabled controls in each of the three window states.
inline const std::vector<std::string> NoDocumentState{"sbMain", "sbNew", "sbLoad", "sbHelp",
                                                      "sbAbout"};
inline const std::vector<std::string> EmptyDocumentState{
    "sbMain", "sbNew", "sbLoad", "sbHelp", "sbAbout", "sbClose", "sbSave", "sbSaveAs", "sbAdd"};
inline const std::vector<std::string> WeaponsState{
    "sbMain",        "sbGeneral", "sbFiring", "sbAnimation", "sbFlags", "sbNew",
    "sbLoad",        "sbHelp",    "sbAbout",  "sbClose",     "sbSave",  "sbSaveAs",
    "sbCheckErrors", "sbAdd",     "sbRename", "sbDelete",    "cbWeapon"};

class WindowTest : public testing::Test {
protected:
    WindowTest() {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        editor = std::make_unique<Editor>(std::move(scripted));
        window = &editor->MainWindow();
        window->show();
        Activate();
    }

    ~WindowTest() override {
        if (dialogs)
            EXPECT_TRUE(dialogs->AllAnswersUsed()) << "scripted answers left over";
    }

    // After a modal box the focus goes back to no window here.
    void Activate() {
        QApplication::setActiveWindow(window);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    template <typename T = QWidget> T* Widget(const char* name) const {
        T* widget = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The enabled speed buttons in layout order, then the selector if enabled.
    std::vector<std::string> Enabled() const {
        std::vector<std::string> names;
        for (const char* name : SpeedButtons) {
            if (Widget(name)->isEnabled())
                names.emplace_back(name);
        }
        if (Selector()->isEnabled())
            names.emplace_back("cbWeapon");
        return names;
    }

    // The selector's entries in its order.
    QStringList Entries() const {
        QStringList entries;
        for (int i = 0; i < Selector()->count(); ++i)
            entries << Selector()->itemText(i);
        return entries;
    }

    QLineEdit* Edit(const char* name) const { return Widget<QLineEdit>(name); }
    QComboBox* Selector() const { return Widget<QComboBox>("cbWeapon"); }
    QCheckBox* Flag(const char* name) const { return Widget<QCheckBox>(name); }
    int Page() const { return Widget<QStackedWidget>("nbPages")->currentIndex(); }
    const weapondata::WeaponDocument& Document() const { return editor->Document(); }
    std::vector<std::string> Lines() const { return Document().WeaponLines().AsVector(); }

    // Clicks a control where the user sees it: the click goes to the window at
    // that point and lands on whatever is shown there. A control on a hidden
    // page, under another one or disabled cannot be clicked.
    void ClickOn(QWidget* control, QPoint point = QPoint(),
                 Qt::MouseButton button = Qt::LeftButton) {
        if (point.isNull())
            point = control->rect().center();
        ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString() << " is not shown";
        ASSERT_TRUE(control->isEnabled()) << control->objectName().toStdString() << " is disabled";
        QWidget* top = control->window();
        QWidget* hit = top->childAt(control->mapTo(top, point));
        ASSERT_TRUE(hit == control || control->isAncestorOf(hit))
            << control->objectName().toStdString() << " is covered by "
            << (hit ? hit->objectName().toStdString() : "nothing");
        QTest::mouseClick(control, button, {}, point);
    }

    void Click(const char* button) { ClickOn(Widget<QAbstractButton>(button)); }

    // Clicks into an edit box, which takes the focus.
    void ClickInto(const char* box) {
        ClickOn(Edit(box));
        EXPECT_EQ(window->focusWidget(), Edit(box)) << box;
    }

    // Keys go where the user's keys go: to the focused control of the window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }

    void Type(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
    }

    // Pastes into the focused box through its own menu: a right click opens
    // the menu, and its Paste entry is chosen with the keys.
    void PasteFromMenu(const QString& text) {
        QApplication::clipboard()->setText(text);
        QWidget* box = window->focusWidget();
        bool pasted = false;
        QObject answering; // no answer after this step
        QTimer::singleShot(0, &answering, [&pasted] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith("&Paste")) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    pasted = true;
                }
            }
            if (!pasted)
                menu->close();
        });
        ClickOn(box, box->rect().center(), Qt::RightButton);
        EXPECT_TRUE(pasted) << "the box's menu has no Paste entry";
        Activate(); // the offscreen platform activates no window after the menu
    }

    // Leaves the focused control with Tab, as the user moves on.
    void Leave() { Press(Qt::Key_Tab); }

    // Shows the page that holds a control with its navigation button.
    void ShowPageOf(const char* name) {
        auto* pages = Widget<QStackedWidget>("nbPages");
        const char* const buttons[] = {"sbMain", "sbGeneral", "sbFiring", "sbAnimation", "sbFlags"};
        for (int page = 0; page < pages->count(); ++page) {
            if (pages->widget(page)->isAncestorOf(Widget(name))) {
                Click(buttons[page]);
                return;
            }
        }
        ADD_FAILURE() << name << " is on no page";
    }

    // Writes a weapon file into the test's folder and returns its path.
    QString WriteFile(const std::string& name, const std::string& bytes) const {
        const std::string path = folder.File(name);
        testsupport::WriteBytes(path, bytes);
        return QString::fromStdString(path);
    }

    // "Load File" on a file with these bytes, answering the open dialog.
    QString LoadFile(const std::string& bytes, const std::string& name = "weapon.dat") {
        const QString path = WriteFile(name, bytes);
        dialogs->openPaths.push_back(path);
        Click("sbLoad");
        return path;
    }

    // Chooses a weapon in the selector as the user does: the click gives the
    // selector the focus, then the entry is chosen in its list.
    void Choose(const QString& identifier) { ChooseFromList("cbWeapon", identifier); }

    // Chooses an entry of a drop-down list: a click opens the list, the
    // arrow keys go to the entry and Return chooses it. (The list ignores a
    // click that comes right after it opened.)
    void ChooseFromList(const char* name, const QString& entry) {
        auto* list = Widget<QComboBox>(name);
        const int index = list->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        ClickOn(list);
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        QTest::keyClick(view, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_EQ(list->currentText(), entry);
        ASSERT_TRUE(window->isActiveWindow());
    }

    // Clicks a check box where it takes clicks: on its box.
    void Toggle(const char* name) {
        QCheckBox* box = Flag(name);
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        ClickOn(box, indicator.center());
    }

    // Changes a value and then back, leaving its box each time: two edits
    // that leave the lines as they were, an unsaved change all the same.
    void MakeAChange() {
        Click("sbGeneral");
        const QString value = Edit("edReload")->text();
        Retype("edReload", value + "1");
        Leave();
        Retype("edReload", value);
        Leave();
        Click("sbMain");
        EXPECT_TRUE(Document().Modified());
    }

    // Clicks into a shown edit box and types over its whole text.
    void Retype(const char* box, const QString& text) {
        ClickInto(box);
        Press(Qt::Key_Home);
        Press(Qt::Key_End, Qt::ShiftModifier);
        if (text.isEmpty())
            Press(Qt::Key_Backspace);
        else
            Type(text);
    }

    // The window's close box: the close comes from the window system.
    bool CloseBox() { return window->windowHandle()->close(); }

    std::string Saved(const QString& path) const {
        return testsupport::ReadBytes(path.toStdString());
    }

    testsupport::TempDir folder;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<Editor> editor;
    TfmMain* window = nullptr;
};

// The bytes of a file as the editor writes it, with today's date.
std::string WrittenFile(const std::vector<std::string>& records);
