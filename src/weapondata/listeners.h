#pragma once

// The listeners to one kind of announcement, each known by the id it was
// added under: the document's changes and the current weapon's choices are
// told through such a list.

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace weapondata {

template <typename Told> class Listeners {
public:
    using Listener = std::function<void(Told)>;

    // The id to remove the listener by; never 0.
    int Add(Listener listener) {
        const int id = next_++;
        listeners_.emplace(id, std::move(listener));
        return id;
    }

    void Remove(int id) { listeners_.erase(id); }

    // Tells every listener but the one of the id `except` (0 tells all),
    // once, in the order they were added. A listener may remove itself or
    // another while it is told.
    void Tell(Told told, int except = 0) {
        std::vector<int> ids;
        ids.reserve(listeners_.size());
        for (const auto& [id, listener] : listeners_)
            ids.push_back(id);
        for (const int id : ids) {
            if (id == except)
                continue;
            if (const auto found = listeners_.find(id); found != listeners_.end())
                found->second(told);
        }
    }

private:
    std::map<int, Listener> listeners_;
    int next_ = 1;
};

} // namespace weapondata
