#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Check.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {

// A widget's event (a click, a slider change): listeners run in the order they were added.
// Each listener carries a label, the operation it calls with its argument
// ("OnLevelButtonClick(3)"), so the script driver and the state dump can name it.
// Listeners added or removed while the event runs take effect once it has finished, so a
// listener may safely clear the list it runs from.
template <class... Args>
class UiEvent {
public:
    using Call = std::function<void(Args...)>;

    void AddListener(Call call) { AddListener(std::string{}, std::move(call)); }
    void AddListener(std::string label, Call call) {
        Listener listener{std::move(label), std::move(call), false};
        if (depth_ > 0) {
            pending_.push_back(std::move(listener));
        } else {
            listeners_.push_back(std::move(listener));
        }
    }
    // Calls a bound operation of a component by name, labelled with that name; nothing
    // happens once the component is gone.
    void AddOperation(Component* target, std::string operation) requires(sizeof...(Args) == 0) {
        GLACIVAR_CHECK(target != nullptr && target->HasOperation(operation), "UI",
                       "listener bound to unknown operation " + operation);
        Ref<Component> ref(target);
        std::string name = operation;
        AddListener(std::move(operation), [ref, name] {
            if (Component* c = ref.get()) {
                c->CallOperation(name);
            }
        });
    }
    void RemoveAllListeners() {
        for (Listener& l : listeners_) {
            l.removed = true;
        }
        pending_.clear();
        Compact();
    }
    // Removes every listener with this label.
    void RemoveListener(std::string_view label) {
        for (Listener& l : listeners_) {
            l.removed = l.removed || l.label == label;
        }
        std::erase_if(pending_, [&](const Listener& l) { return l.label == label; });
        Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        for (size_t i = 0; i < listeners_.size(); ++i) {
            if (!listeners_[i].removed) {
                listeners_[i].call(args...);
            }
        }
        if (--depth_ == 0) {
            Compact();
            for (Listener& l : pending_) {
                listeners_.push_back(std::move(l));
            }
            pending_.clear();
        }
    }

    int listenerCount() const {
        int n = 0;
        for (const Listener& l : listeners_) {
            n += l.removed ? 0 : 1;
        }
        return n + static_cast<int>(pending_.size());
    }
    bool HasLabel(std::string_view label) const {
        for (const Listener& l : listeners_) {
            if (!l.removed && l.label == label) {
                return true;
            }
        }
        for (const Listener& l : pending_) {
            if (l.label == label) {
                return true;
            }
        }
        return false;
    }
    // The labels of the listeners that have one, in order.
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const Listener& l : listeners_) {
            if (!l.removed && !l.label.empty()) {
                out.push_back(l.label);
            }
        }
        for (const Listener& l : pending_) {
            if (!l.label.empty()) {
                out.push_back(l.label);
            }
        }
        return out;
    }

private:
    struct Listener {
        std::string label;
        Call call;
        bool removed;
    };
    // The running listeners are never moved or destroyed while the event runs.
    void Compact() {
        if (depth_ == 0) {
            std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
        }
    }

    std::vector<Listener> listeners_;
    std::vector<Listener> pending_;
    int depth_ = 0;
};

}  // namespace engine
