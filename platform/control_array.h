#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/checked.h"
#include "control.h"
#include "core/error.h"
#include "core/handler.h"
#include "core/mouse.h"

namespace velorina {

// Controls that share a name and handlers, told apart by index. Element 0
// comes from the design; load(n) adds a hidden copy of it.
template <typename T>
class ControlArray {
public:
    using Design = typename T::Design;

    ControlArray(Container& parent, std::initializer_list<std::pair<int, Design>> designed) : parent_(parent) {
        for (const auto& [index, design] : designed) add(Int16::from(index), design);
    }

    T& operator[](Int16 index) {
        auto it = elements_.find(index.value());
        if (it == elements_.end()) throw RuntimeError::invalidCall("elemento di matrice di controlli non caricato");
        return *it->second.control;
    }
    bool contains(Int16 index) const { return elements_.contains(index.value()); }
    // The loaded elements' indices, in order.
    std::vector<Int16> indices() const {
        std::vector<Int16> found;
        for (const auto& element : elements_) found.push_back(Int16(element.first));
        return found;
    }
    std::size_t count() const { return elements_.size(); }
    Container& container() const { return parent_; }

    void load(Int16 index) {
        if (contains(index)) throw RuntimeError::alreadyLoaded();
        auto zero = elements_.find(0);
        if (zero == elements_.end()) throw RuntimeError::invalidCall("manca l'elemento 0");
        Design copy = zero->second.design;
        copy.visible = false;
        add(index, copy);
    }

    std::function<void(Int16, const MouseEvent&)> onMouseMove;
    std::function<void(Int16, const MouseEvent&)> onMouseDown;

private:
    struct Element {
        Design design;
        std::unique_ptr<T> control;
    };

    void add(Int16 index, const Design& design) {
        auto control = std::make_unique<T>(parent_, design);
        bind(*control, index);
        elements_.emplace(index.value(), Element{design, std::move(control)});
    }

    // The element's handlers ask the array for its handler when they run, so
    // handlers set after loading reach every element.
    void bind(T& control, Int16 index) {
        if constexpr (requires { control.onMouseMove; })
            control.onMouseMove = [this, index](const MouseEvent& e) { runHandler(onMouseMove, index, e); };
        if constexpr (requires { control.onMouseDown; })
            control.onMouseDown = [this, index](const MouseEvent& e) { runHandler(onMouseDown, index, e); };
    }

    Container& parent_;
    std::map<std::int16_t, Element> elements_;
};

}  // namespace velorina
