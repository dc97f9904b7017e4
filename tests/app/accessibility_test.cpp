// What the record controls tell a screen reader and a modder: the label's
// words as their name, the field of the file in their tool tip.

#include "windowtest.h"

#include <QAccessible>
#include <map>

namespace {

// Holds one accessible node's readings: its Name and Description texts, and the Name text of each
// node in its Label relations.
struct Described {
    QString name;
    QString description;
    QStringList labels; // the names of the controls that label it
};

// Every object in the accessibility tree below the interface, by object name.
void Walk(QAccessibleInterface* node, std::map<QString, Described>& found) {
    // Only nodes backed by an object with a non-empty object name are recorded, but the walk still
    // descends into unnamed nodes, so controls inside unnamed containers are found.
    if (QObject* object = node->object(); object && !object->objectName().isEmpty()) {
        Described& described = found[object->objectName()];
        // Two nodes with the same object name share one map entry, and the later one in the walk
        // replaces the earlier, with its labels cleared first.
        described = {node->text(QAccessible::Name), node->text(QAccessible::Description), {}};
        // Each relation pairs the labelling node with the relation flag; only the label's Name
        // text is kept.
        for (const auto& [label, relation] : node->relations(QAccessible::Label))
            described.labels << label->text(QAccessible::Name);
    }
    // The walk goes depth-first over the children by index, and a child index that yields no
    // interface is skipped rather than dereferenced.
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i))
            Walk(child, found);
    }
}

class Accessibility : public WindowTest {
protected:
    // Reads the whole tree afresh from the main window's interface, so it reflects the controls'
    // state at the moment of the call.
    std::map<QString, Described> Tree() const {
        std::map<QString, Described> found;
        Walk(QAccessible::queryAccessibleInterface(window), found);
        return found;
    }
};

TEST_F(Accessibility, EveryRecordControlIsNamedAndTellsItsField) {
    // Each row holds a control's object name, the name expected for it, and the tool-tip text
    // expected as its description, which counts fields as "n of 22" and adds the value kind or
    // flag bit.
    const std::vector<std::tuple<const char*, QString, QString>> controls{
        {"edAmountOfAmmo", "Amouny Of Ammo", "Field 6 of 22: AmountOfAmmo (whole number)"},
        {"edReload", "Reload", "Field 5 of 22: Reload (whole number)"},
        {"edLifeSpan", "Life Span", "Field 10 of 22: LifeSpan (decimal number)"},
        {"edSpeed", "Speed", "Field 8 of 22: Speed (decimal number)"},
        {"edFireOffset1", "Fire Offset Vector 1", "Field 12 of 22: FireOffset1 (decimal number)"},
        {"edFireOffset2", "Fire Offset Vector 2", "Field 13 of 22: FireOffset2 (decimal number)"},
        {"edFireOffset3", "Fire Offset Vector 3", "Field 14 of 22: FireOffset3 (decimal number)"},
        {"cbFireType", "Fire Type",
         "Field 2 of 22: FireType (MELEE, INSTANT_HIT, PROJECTILE or AREA_EFFECT)"},
        {"edRate", "Rate", "Field 4 of 22: Rate (whole number)"},
        {"edDamage", "Damage", "Field 7 of 22: Damage (whole number)"},
        {"edRadius", "Radius", "Field 9 of 22: Radius (decimal number)"},
        {"edSpread", "Spread", "Field 11 of 22: Spread (decimal number)"},
        {"edRange", "Range", "Field 3 of 22: Range (decimal number)"},
        {"edAnimation1", "Animation 1", "Field 15 of 22: Animation1 (letters, digits and _)"},
        {"edAnimation2", "Animation 2", "Field 16 of 22: Animation2 (letters, digits and _)"},
        {"edAniLoopStart", "Animation Loop Start", "Field 17 of 22: AniLoopStart (whole number)"},
        {"edAniLoopEnd", "Animation Loop End", "Field 18 of 22: AniLoopEnd (whole number)"},
        {"edFireInAni1", "Fire Point In Animation 1", "Field 19 of 22: FireInAni1 (whole number)"},
        {"edFireInAni2", "Fire Point In Animation 2", "Field 20 of 22: FireInAni2 (whole number)"},
        {"edModelID", "Model ID", "Field 21 of 22: ModelID (decimal number)"},
        {"cbWeapon", "Weapon", "Field 1 of 22: Identifier"},
        {"cbUSE_GRAVITY", "USE_GRAVITY", "Field 22 of 22: Flags, bit 1"},
        {"cbSLOWS_DOWN", "SLOWS_DOWN", "Field 22 of 22: Flags, bit 2"},
        {"cbDISSIPATES", "DISSIPATES", "Field 22 of 22: Flags, bit 4"},
        {"cbRAND_SPEED", "RAND_SPEED", "Field 22 of 22: Flags, bit 8"},
        {"cbEXPANDS", "EXPANDS", "Field 22 of 22: Flags, bit 16"},
        {"cbEXPLODES", "EXPLODES", "Field 22 of 22: Flags, bit 32"},
        {"cbCANAIM", "CANAIM", "Field 22 of 22: Flags, bit 64"},
        {"cbCANAIM_WITHARM", "CANAIM_WITHARM", "Field 22 of 22: Flags, bit 128"},
        {"cb1ST_PERSON", "1ST_PERSON", "Field 22 of 22: Flags, bit 256"},
        {"cbHEAVY", "HEAVY", "Field 22 of 22: Flags, bit 512"},
        {"cbTHROW", "THROW", "Field 22 of 22: Flags, bit 1024"},
    };
    // A one-weapon file ending in CR LF is loaded before the tree is read.
    LoadFile(Record("AK47") + "\r\n");
    const std::map<QString, Described> tree = Tree();
    for (const auto& [control, name, description] : controls) {
        const auto found = tree.find(control);
        // ASSERT stops at the first missing control. For a found cbFireType with an lblFireType in
        // the tree, the check below expects labels {"Fire Type:"}; for edRate it expects the name
        // "Rate".
        ASSERT_NE(found, tree.end()) << control;
        // Here a drop-down list's name is its entry; its label names it
        // through the labelling relation instead.
        if (QString(control).startsWith("cb") && tree.count("lbl" + QString(control).mid(2)))
            EXPECT_EQ(found->second.labels, QStringList{name + ":"}) << control;
        else
            EXPECT_EQ(found->second.name, name) << control;
        EXPECT_EQ(found->second.description, description) << control;
    }
    // The same words that a modder reads in the tool tip.
    EXPECT_EQ(Edit("edDamage")->toolTip(), "Field 7 of 22: Damage (whole number)");
}

} // namespace
