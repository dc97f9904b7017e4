#pragma once

// A shown, active editor window with scripted dialogs, and the steps a user
// takes in it.

#include "fmmain.h"
#include "scripteddialogs.h"
#include "tempdir.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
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
        window = std::make_unique<TfmMain>(std::move(scripted));
        window->show();
        Activate();
    }

    ~WindowTest() override {
        EXPECT_TRUE(dialogs->AllAnswersUsed()) << "scripted answers left over";
    }

    // After a modal box the focus goes back to no window here.
    void Activate() {
        QApplication::setActiveWindow(window.get());
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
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
    const weapondata::WeaponDocument& Document() const { return window->Document(); }
    std::vector<std::string> Lines() const { return Document().WeaponLines().AsVector(); }

    void Click(const char* button) {
        QAbstractButton* widget = Widget<QAbstractButton>(button);
        ASSERT_TRUE(widget->isEnabled()) << button << " is disabled";
        QTest::mouseClick(widget, Qt::LeftButton);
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

    // Chooses a weapon in the selector as the user does: the selector takes the
    // focus first, then the entry is activated.
    void Choose(const QString& identifier) {
        QComboBox* selector = Selector();
        selector->setFocus(Qt::MouseFocusReason);
        const int index =
            selector->findText(identifier, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << identifier.toStdString();
        selector->setCurrentIndex(index);
        emit selector->activated(index);
    }

    // Puts the focus into a control, as a click into it does.
    void Focus(const char* name) { Widget(name)->setFocus(Qt::MouseFocusReason); }

    // Moves the focus from a record control to another control of the window,
    // which is the control's exit.
    void Leave() { Selector()->setFocus(Qt::TabFocusReason); }

    // Chooses an entry of a drop-down list: a click opens the list, the
    // arrow keys go to the entry and Return chooses it. (The list ignores a
    // click that comes right after it opened.)
    void ChooseFromList(const char* name, const QString& entry) {
        auto* list = Widget<QComboBox>(name);
        const int index = list->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        QTest::keyClick(view, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_EQ(list->currentText(), entry);
    }

    // Clicks a check box where it takes clicks: on its box.
    void Toggle(const char* name) {
        QCheckBox* box = Flag(name);
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    }

    // Leaves a field unchanged: an unsaved change without a changed value.
    void MakeAChange() {
        Click("sbGeneral");
        Focus("edReload");
        Leave();
        Click("sbMain");
        EXPECT_TRUE(Document().Modified());
    }

    // Puts text into a record box as if typed over its whole content.
    void Retype(const char* box, const QString& text) {
        QLineEdit* edit = Edit(box);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }

    std::string Saved(const QString& path) const {
        return testsupport::ReadBytes(path.toStdString());
    }

    testsupport::TempDir folder;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TfmMain> window;
};

// The bytes of a file as the editor writes it, with today's date.
std::string WrittenFile(const std::vector<std::string>& records);
