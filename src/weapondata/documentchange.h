#pragma once

// What a weapon document tells its listeners when it changes.

#include <functional>
#include <span>
#include <string_view>

namespace weapondata {

// One line of the document replaced, inserted or removed. Indexes count in
// the list as it stood just before this change; before and after are the
// line's text on either side of it (empty where there is none).
struct LineChange {
    enum class Kind { Replaced, Inserted, Removed };

    Kind kind;
    int index;
    std::string_view before;
    std::string_view after;
};

struct DocumentChange {
    enum class Kind {
        AboutToReset,       // told before a Reset, with the document as it was
        Reset,              // every line replaced at once: a load, a new or a closed table
        LinesAboutToChange, // told before Lines, with the same changes and the
                            // document as it was
        Lines,              // one edit, undo or redo: its line changes, in the order made
        FileName,           // the file the document belongs to
        Modified,           // whether it has unsaved changes
    };

    Kind kind;
    // For Lines; the views are valid during the announcement only.
    std::span<const LineChange> lines;
};

// Called after each change, once, with the document already in its new state;
// the two AboutTo kinds before one, with the document still in its old state,
// as Qt's models need to tell their views. A listener reads the document but
// does not change it while it is told.
using DocumentListener = std::function<void(const DocumentChange&)>;

} // namespace weapondata
