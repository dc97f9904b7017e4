/*
 * Tracks which weapon line is current. On construction it picks the first weapon in selector order
 * and registers with the document. Each line change is then mapped through LineAfter, and a lost
 * line falls back to the first weapon again; the destructor removes the registration. Choose sets
 * the line from outside and tells this object's own listeners.
 */
#include "currentweapon.h"

#include "selectororder.h"
#include "tokenizer.h"
#include "weapondocument.h"
#include "weaponrecord.h"

namespace weapondata {

int LineAfter(int line, std::span<const LineChange> changes) {
    for (const LineChange& change : changes) {
        if (line < 0)
            break;
        if (change.kind == LineChange::Kind::Inserted && change.index <= line)
            ++line;
        else if (change.kind == LineChange::Kind::Removed && change.index < line)
            --line;
        else if (change.kind == LineChange::Kind::Removed && change.index == line)
            line = -1;
    }
    return line;
}

CurrentWeapon::CurrentWeapon(WeaponDocument& document)
    : document_(document)
    , line_(FirstInSelectorOrder(document)) {
    listener_ = document_.AddListener([this](const DocumentChange& change) { Follow(change); });
}

CurrentWeapon::~CurrentWeapon() {
    document_.RemoveListener(listener_);
}

// -1 when the document has no weapon lines.
int CurrentWeapon::FirstInSelectorOrder(const WeaponDocument& document) {
    const LineList& lines = document.WeaponLines();
    int first = -1;
    std::string_view firstIdentifier;
    for (int index = 0; index < lines.Count(); ++index) {
        const std::string_view identifier = TokenView(lines[index], Identifier);
        if (first < 0 || SelectorLess(identifier, index, firstIdentifier, first)) {
            first = index;
            firstIdentifier = identifier;
        }
    }
    return first;
}

void CurrentWeapon::Choose(int line, int chosenBy) {
    // Lines out of range and the line already current are ignored, so listeners hear only real
    // changes.
    if (line < 0 || line >= document_.WeaponLines().Count() || line == line_)
        return;
    line_ = line;
    listeners_.Tell(line, chosenBy);
}

int CurrentWeapon::AddListener(std::function<void(int line)> listener) {
    return listeners_.Add(std::move(listener));
}

void CurrentWeapon::RemoveListener(int id) {
    listeners_.Remove(id);
}

void CurrentWeapon::Follow(const DocumentChange& change) {
    switch (change.kind) {
    // After a reset no old index is mapped; the choice starts over at the first weapon in selector
    // order.
    case DocumentChange::Kind::Reset:
        line_ = FirstInSelectorOrder(document_);
        return;
    case DocumentChange::Kind::Lines:
        line_ = LineAfter(line_, change.lines);
        // The current weapon is gone: the one shown first instead.
        if (line_ < 0 || line_ >= document_.WeaponLines().Count())
            line_ = FirstInSelectorOrder(document_);
        return;
    // Notices sent before a change, and changes of file name or modified state, leave the line as
    // it is.
    case DocumentChange::Kind::AboutToReset:
    case DocumentChange::Kind::LinesAboutToChange:
    case DocumentChange::Kind::FileName:
    case DocumentChange::Kind::Modified:
        return;
    }
}

} // namespace weapondata
