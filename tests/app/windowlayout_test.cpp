// The window's layout, control by control: one table, checked against the
// built window.

#include "windowtest.h"

#include <QLabel>
#include <algorithm>
#include <set>

namespace {

// The characters an edit box takes as they are typed.
enum class Keys {
    None,    // no edit box
    Decimal, // digits, "." and "-"
    Integer, // digits
    Name,    // digits, letters and "_"
};

// What an edit box does to its text after each edit of the user's.
enum class Change {
    // Marked Free in the table: the box keeps whatever typed characters its keys admit, so for a
    // Decimal box AfterTypingAPoint2 expects a "-" to be kept in any position.
    None,
    MinusOnlyInFront, // takes a typed "-" only as the first character; the value's stay
};

// A label sizes itself to its text.
const QSize FitsText;

// One row of the layout table, giving where and how a control is built and, for an edit box, how
// it filters typing; EveryControlIsAsTheTableStates checks each row against the built window and
// works out both the Tab order and the typing results from the rows.
struct Control {
    const char* name;
    const char* parent; // the window, a group, the notebook or one of its pages
    const char* kind;   // the class
    // Read through Caption(): the text for buttons, labels and edits, the title for groups, items
    // for a combo box and page titles for the notebook.
    QString caption;    // as shown at start-up; a list's entries joined by "|"
    QPoint place;       // in the parent
    // FitsText is a default-constructed QSize and so not valid, which makes the check compare the
    // control with its sizeHint instead of a fixed size.
    QSize size;
    int tab; // position in the parent's tab order; -1: takes no focus
    // Left at None for every row that is not a QLineEdit; the typing check skips those rows.
    Keys keys = Keys::None;
    Change change = Change::None;
};

// Short aliases keep the table's columns narrow; Free is simply another name for Change::None.
constexpr Keys Dec = Keys::Decimal;
constexpr Keys Int = Keys::Integer;
constexpr Keys Nam = Keys::Name;
constexpr Change Minus = Change::MinusOnlyInFront;
constexpr Change Free = Change::None;

// clang-format off
const std::vector<Control> Layout{
//   name                parent          kind              caption                                     place        size             tab keys  change
    {"gbNavigation",     "TfmMain",      "QGroupBox",      " Navigation ",                             {8, 3},      {320, 46},       0},
    {"gbViewer",         "TfmMain",      "QGroupBox",      " Main ",                                   {8, 53},     {321, 196},      1},
    {"lblWeapon",        "TfmMain",      "QLabel",         "Weapon:",                                  {8, 260},    FitsText,        -1},
    {"cbWeapon",         "TfmMain",      "QComboBox",      "",                                         {55, 256},   {122, 21},       2},
    {"sbAdd",            "TfmMain",      "QToolButton",    "Add",                                      {180, 256},  {50, 21},        -1},
    {"sbRename",         "TfmMain",      "QToolButton",    "Rename",                                   {230, 256},  {50, 21},        -1},
    {"sbDelete",         "TfmMain",      "QToolButton",    "Delete",                                   {280, 256},  {50, 21},        -1},

    {"sbMain",           "gbNavigation", "QToolButton",    "Main",                                     {10, 16},    {61, 23},        -1},
    {"sbGeneral",        "gbNavigation", "QToolButton",    "General",                                  {70, 16},    {61, 23},        -1},
    {"sbFiring",         "gbNavigation", "QToolButton",    "Firing",                                   {130, 16},   {61, 23},        -1},
    {"sbAnimation",      "gbNavigation", "QToolButton",    "Animation",                                {190, 16},   {61, 23},        -1},
    {"sbFlags",          "gbNavigation", "QToolButton",    "Flags",                                    {250, 16},   {61, 23},        -1},

    {"nbPages",          "gbViewer",     "QStackedWidget", "Main|General|Firing|Animation|Flags",      {8, 15},     {305, 175},      0},

    {"pnLogo",           "pgMain",       "QFrame",         "",                                         {8, 10},     {290, 96},       0},
    {"imgLogo",          "pnLogo",       "QLabel",         "",                                         {2, 2},      {286, 92},       -1},
    {"sbNew",            "pgMain",       "QToolButton",    "New File",                                 {10, 117},   {70, 23},        -1},
    {"sbLoad",           "pgMain",       "QToolButton",    "Load File",                                {82, 117},   {70, 23},        -1},
    {"sbHelp",           "pgMain",       "QToolButton",    "Help",                                     {154, 117},  {70, 23},        -1},
    {"sbAbout",          "pgMain",       "QToolButton",    "About",                                    {226, 117},  {70, 23},        -1},
    {"sbClose",          "pgMain",       "QToolButton",    "Close File",                               {10, 141},   {70, 23},        -1},
    {"sbSave",           "pgMain",       "QToolButton",    "Save File",                                {82, 141},   {70, 23},        -1},
    {"sbSaveAs",         "pgMain",       "QToolButton",    "Save File As..",                           {154, 141},  {70, 23},        -1},
    {"sbCheckErrors",    "pgMain",       "QToolButton",    "Check Errors",                             {226, 141},  {70, 23},        -1},

    {"lblAmmoAmount",    "pgGeneral",    "QLabel",         "Amouny Of Ammo:",                          {10, 10},    FitsText,        -1},
    {"edAmountOfAmmo",   "pgGeneral",    "QLineEdit",      "",                                         {150, 5},    {150, 21},       1,  Int,  Free},
    {"lblReload",        "pgGeneral",    "QLabel",         "Reload:",                                  {10, 34},    FitsText,        -1},
    {"edReload",         "pgGeneral",    "QLineEdit",      "",                                         {150, 29},   {150, 21},       0,  Int,  Free},
    {"lblLifeSpan",      "pgGeneral",    "QLabel",         "Life Span:",                               {10, 58},    FitsText,        -1},
    {"edLifeSpan",       "pgGeneral",    "QLineEdit",      "",                                         {150, 53},   {150, 21},       6,  Dec,  Minus},
    {"lblSpeed",         "pgGeneral",    "QLabel",         "Speed:",                                   {10, 82},    FitsText,        -1},
    {"edSpeed",          "pgGeneral",    "QLineEdit",      "",                                         {150, 77},   {150, 21},       2,  Dec,  Minus},
    {"lblFireOffset",    "pgGeneral",    "QLabel",         "Fire Offset Vector:",                      {10, 106},   FitsText,        -1},
    {"edFireOffset1",    "pgGeneral",    "QLineEdit",      "",                                         {150, 101},  {50, 21},        3,  Dec,  Minus},
    {"edFireOffset2",    "pgGeneral",    "QLineEdit",      "",                                         {200, 101},  {50, 21},        4,  Dec,  Minus},
    {"edFireOffset3",    "pgGeneral",    "QLineEdit",      "",                                         {250, 101},  {50, 21},        5,  Dec,  Minus},

    {"lblFireType",      "pgFiring",     "QLabel",         "Fire Type:",                               {10, 10},    FitsText,        -1},
    {"cbFireType",       "pgFiring",     "QComboBox",      "Melee|Instant Hit|Projectile|Area Effect", {150, 5},    {150, 21},       5},
    {"lblRate",          "pgFiring",     "QLabel",         "Rate:",                                    {10, 34},    FitsText,        -1},
    {"edRate",           "pgFiring",     "QLineEdit",      "",                                         {150, 29},   {150, 21},       3,  Int,  Free},
    {"lblDamage",        "pgFiring",     "QLabel",         "Damage:",                                  {10, 58},    FitsText,        -1},
    {"edDamage",         "pgFiring",     "QLineEdit",      "",                                         {150, 53},   {150, 21},       2,  Int,  Free},
    {"lblRadius",        "pgFiring",     "QLabel",         "Radius:",                                  {10, 82},    FitsText,        -1},
    {"edRadius",         "pgFiring",     "QLineEdit",      "",                                         {150, 77},   {150, 21},       0,  Dec,  Minus},
    {"lblSpread",        "pgFiring",     "QLabel",         "Spread:",                                  {10, 106},   FitsText,        -1},
    {"edSpread",         "pgFiring",     "QLineEdit",      "",                                         {150, 101},  {150, 21},       1,  Dec,  Minus},
    {"lblRange",         "pgFiring",     "QLabel",         "Range:",                                   {10, 130},   FitsText,        -1},
    {"edRange",          "pgFiring",     "QLineEdit",      "",                                         {150, 125},  {150, 21},       4,  Dec,  Minus},

    {"lblAnimation1",    "pgAnimation",  "QLabel",         "Animation 1:",                             {10, 10},    FitsText,        -1},
    {"edAnimation1",     "pgAnimation",  "QLineEdit",      "",                                         {150, 5},    {150, 21},       0,  Nam,  Free},
    {"lblAnimation2",    "pgAnimation",  "QLabel",         "Animation 2:",                             {10, 34},    FitsText,        -1},
    {"edAnimation2",     "pgAnimation",  "QLineEdit",      "",                                         {150, 29},   {150, 21},       1,  Nam,  Free},
    {"lblAniLoopStart",  "pgAnimation",  "QLabel",         "Animation Loop Start:",                    {10, 58},    FitsText,        -1},
    {"edAniLoopStart",   "pgAnimation",  "QLineEdit",      "",                                         {150, 53},   {150, 21},       2,  Int,  Free},
    {"lblAniLoopEnd",    "pgAnimation",  "QLabel",         "Animation Loop End:",                      {10, 82},    FitsText,        -1},
    {"edAniLoopEnd",     "pgAnimation",  "QLineEdit",      "",                                         {150, 77},   {150, 21},       3,  Int,  Free},
    {"lblFireInAni1",    "pgAnimation",  "QLabel",         "Fire Point In Animation 1:",               {10, 106},   FitsText,        -1},
    {"edFireInAni1",     "pgAnimation",  "QLineEdit",      "",                                         {150, 101},  {150, 21},       4,  Int,  Free},
    {"lblFireInAni2",    "pgAnimation",  "QLabel",         "Fire Point In Animation 2:",               {10, 130},   FitsText,        -1},
    {"edFireInAni2",     "pgAnimation",  "QLineEdit",      "",                                         {150, 125},  {150, 21},       5,  Int,  Free},
    {"lblModelID",       "pgAnimation",  "QLabel",         "Model ID:",                                {10, 154},   FitsText,        -1},
    {"edModelID",        "pgAnimation",  "QLineEdit",      "",                                         {150, 149},  {150, 21},       6,  Dec,  Minus},

    {"cbUSE_GRAVITY",    "pgFlags",      "QCheckBox",      "USE_GRAVITY",                              {16, 8},     {137, 17},       0},
    {"cbSLOWS_DOWN",     "pgFlags",      "QCheckBox",      "SLOWS_DOWN",                               {16, 24},    {137, 17},       1},
    {"cbDISSIPATES",     "pgFlags",      "QCheckBox",      "DISSIPATES",                               {16, 40},    {137, 17},       2},
    {"cbRAND_SPEED",     "pgFlags",      "QCheckBox",      "RAND_SPEED",                               {16, 56},    {137, 17},       3},
    {"cbEXPANDS",        "pgFlags",      "QCheckBox",      "EXPANDS",                                  {16, 72},    {137, 17},       4},
    {"cbEXPLODES",       "pgFlags",      "QCheckBox",      "EXPLODES",                                 {16, 88},    {137, 17},       5},
    {"cbCANAIM",         "pgFlags",      "QCheckBox",      "CANAIM",                                   {152, 8},    {137, 17},       6},
    {"cbCANAIM_WITHARM", "pgFlags",      "QCheckBox",      "CANAIM_WITHARM",                           {152, 24},   {137, 17},       7},
    {"cb1ST_PERSON",     "pgFlags",      "QCheckBox",      "1ST_PERSON",                               {152, 40},   {137, 17},       8},
    {"cbHEAVY",          "pgFlags",      "QCheckBox",      "HEAVY",                                    {152, 56},   {137, 17},       9},
    {"cbTHROW",          "pgFlags",      "QCheckBox",      "THROW",                                    {152, 72},   {137, 17},       10},
};
// clang-format on

// The notebook's pages by index, with the buttons that show them.
const std::vector<std::pair<const char*, const char*>> Pages{{"pgMain", "sbMain"},
                                                             {"pgGeneral", "sbGeneral"},
                                                             {"pgFiring", "sbFiring"},
                                                             {"pgAnimation", "sbAnimation"},
                                                             {"pgFlags", "sbFlags"}};

// QAbstractButton is tried first and covers both the tool buttons and the check boxes; a class
// matching no branch, such as the logo frame, falls through to an empty list and so yields an
// empty string.
QString Caption(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    QStringList entries;
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
    } else if (auto* pages = qobject_cast<QStackedWidget*>(control)) {
        for (int i = 0; i < pages->count(); ++i)
            entries << pages->widget(i)->windowTitle();
    }
    return entries.join(QLatin1Char('|'));
}

// What typing "-a.2" at the end of a box that shows "1-1" leaves in it.
QString AfterTypingAPoint2(const Control& box) {
    QString text = QStringLiteral("1-1");
    // The "-" already in "1-1" stays in every case; only the typed characters are filtered.
    switch (box.keys) {
    case Keys::Decimal:
        // Traced: a Decimal box marked Minus drops the typed "-" (not the first character) and the
        // "a", giving "1-1.2"; without Minus it would keep the "-", giving "1-1-.2", though no row
        // in the table has that combination.
        text +=
            box.change == Change::MinusOnlyInFront ? QStringLiteral(".2") : QStringLiteral("-.2");
        break;
    case Keys::Integer:
        // An Integer box drops "-", "a" and ".", keeping only the "2": "1-12".
        text += QStringLiteral("2");
        break;
    case Keys::Name:
        // A Name box keeps the letter and the digit but neither "-" nor ".": "1-1a2".
        text += QStringLiteral("a2");
        break;
    // Rows without keys never reach this, since the typing check skips them.
    case Keys::None:
        break;
    }
    return text;
}

class WindowLayout : public WindowTest {
protected:
    // The page a control is on, or nothing for those outside the notebook.
    static std::optional<std::size_t> PageOf(const Control& control) {
        // Walks up the chain of parents through the table: it first asks whether the current row's
        // parent is a page, and otherwise moves to the parent's own row; for imgLogo, pnLogo is
        // not a page but pnLogo's parent is pgMain, giving page 0. A parent that has no row, such
        // as TfmMain, yields nothing and ends the loop.
        for (const Control* c = &control;;) {
            for (std::size_t page = 0; page < Pages.size(); ++page) {
                if (std::string(c->parent) == Pages[page].first)
                    return page;
            }
            const auto parent = std::find_if(Layout.begin(), Layout.end(), [&](const Control& p) {
                return std::string(p.name) == c->parent;
            });
            if (parent == Layout.end())
                return std::nullopt;
            c = &*parent;
        }
    }

    // The order in which Tab visits the controls in a parent while a page is
    // shown: by tab order, a group's or the notebook's controls at its place.
    static std::vector<std::string> TabCycle(const std::string& parent, std::size_t page) {
        // Only the parent's rows with a tab of 0 or more take part, sorted by that tab.
        std::vector<const Control*> children;
        for (const Control& control : Layout) {
            if (control.parent == parent && control.tab >= 0)
                children.push_back(&control);
        }
        std::sort(children.begin(), children.end(),
                  [](const Control* a, const Control* b) { return a->tab < b->tab; });
        std::vector<std::string> cycle;
        for (const Control* child : children) {
            const std::string kind = child->kind;
            std::vector<std::string> inner;
            // Focusable kinds add themselves; the notebook expands to the cycle of the page passed
            // in, and any other container, such as a group box or the logo frame, expands to the
            // cycle of its own children.
            if (kind == "QLineEdit" || kind == "QComboBox" || kind == "QCheckBox")
                inner = {child->name};
            else if (kind == "QStackedWidget")
                inner = TabCycle(Pages[page].first, page);
            else
                inner = TabCycle(child->name, page);
            cycle.insert(cycle.end(), inner.begin(), inner.end());
        }
        // Traced for page 1: TfmMain's rows by tab are gbNavigation, gbViewer and cbWeapon;
        // gbNavigation adds nothing because its buttons have tab -1; gbViewer leads through
        // nbPages to pgGeneral's boxes edReload, edAmountOfAmmo, edSpeed, edFireOffset1,
        // edFireOffset2, edFireOffset3 and edLifeSpan; then cbWeapon closes the round.
        return cycle;
    }
};

TEST_F(WindowLayout, IsFixedInSizeWithACloseBoxOnly) {
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9");
    EXPECT_EQ(window->size(), QSize(337, 285));
    // Equal minimum and maximum sizes leave the window no room to be resized, and the flags below
    // allow a close box only.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST_F(WindowLayout, EveryControlIsAsTheTableStates) {
    // The window holds exactly the controls of the table, and the pages.
    std::set<std::string> named;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Widgets with no name, and those whose names start with "qt_", which Qt gives its own
        // internal children, are not part of the table.
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
            named.insert(widget->objectName().toStdString());
    }
    std::set<std::string> expected;
    for (const Control& control : Layout)
        expected.insert(control.name);
    // The pages have no rows of their own in the table, so their names are added from Pages.
    for (const auto& [page, button] : Pages)
        expected.insert(page);
    EXPECT_EQ(named, expected);
    // 72 is the row count: 7 at window level, 5 navigation buttons, the notebook, 10 on Main, 12
    // on General, 12 on Firing, 14 on Animation and 11 on Flags; adding or removing a row means
    // changing it.
    ASSERT_EQ(Layout.size(), 72u);

    for (const Control& c : Layout) {
        SCOPED_TRACE(c.name);
        QWidget* control = Widget(c.name);
        ASSERT_NE(control, nullptr);
        // The class name must match exactly, so a subclass of the listed class fails the check.
        EXPECT_STREQ(control->metaObject()->className(), c.kind);
        EXPECT_EQ(control->parentWidget()->objectName(), c.parent);
        EXPECT_EQ(Caption(control), c.caption);
        EXPECT_EQ(control->pos(), c.place);
        EXPECT_EQ(control->size(), c.size.isValid() ? c.size : control->sizeHint());
        if (c.tab < 0) {
            // Only the -1 rows are checked for NoFocus here; the order of the others is checked by
            // pressing Tab below.
            EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
        }
    }

    // Tab goes round the shown page's controls and the selector.
    LoadFile("PROBE MELEE" + QString(" 1-1").repeated(19).toStdString() + " 0\r\n");
    // Main, page 0, is skipped: its only focusable control would be the selector, since its
    // buttons take no focus and the logo frame holds only the image.
    for (std::size_t page = 1; page < Pages.size(); ++page) {
        SCOPED_TRACE(Pages[page].first);
        Click(Pages[page].second);
        const std::vector<std::string> expectedCycle = TabCycle("TfmMain", page);
        std::vector<std::string> visited;
        // Tab is pressed as many times as the expected cycle is long, so a correct round visits
        // each control once.
        for (std::size_t i = 0; i < expectedCycle.size(); ++i) {
            Press(Qt::Key_Tab);
            visited.push_back(window->focusWidget()->objectName().toStdString());
        }
        // The round starts wherever the focus was: count it from the first.
        const auto first = std::find(visited.begin(), visited.end(), expectedCycle.front());
        // If the first expected control is never reached, visited stays as recorded and the
        // comparison below fails.
        if (first != visited.end())
            std::rotate(visited.begin(), first, visited.end());
        EXPECT_EQ(visited, expectedCycle);
    }

    // Each box takes its characters as typed; "1-1" shows that a box keeps
    // the "-" its value holds when the user edits it, and takes no "-" typed
    // after its first character.
    for (const Control& box : Layout) {
        if (box.keys == Keys::None)
            continue;
        SCOPED_TRACE(box.name);
        // The box's page is shown first, because a box on a hidden page cannot be clicked into;
        // PageOf is dereferenced, which holds because every edit box row sits on a page.
        Click(Pages[*PageOf(box)].second);
        ClickInto(box.name);
        // Checking the loaded text first makes sure each typing result starts from the same "1-1".
        ASSERT_EQ(Edit(box.name)->text(), "1-1");
        // End puts the caret after the text, so the typed characters are appended, which matches
        // what AfterTypingAPoint2 expects.
        Press(Qt::Key_End);
        Type("-a.2");
        EXPECT_EQ(Edit(box.name)->text(), AfterTypingAPoint2(box));
    }
}

} // namespace
