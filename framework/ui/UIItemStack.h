#pragma once
// The workings the two item pools share: the stack of recycled items, the template that is copied
// when none is stacked, and closing. Items are views of class Item (or derived from it).
#include <stdexcept>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rkFW {

template <class Item>
class UIItemStack {
public:
    /// Copies of `prefab` go under `parent`; the template is deactivated.
    UIItemStack(engine::GameObject& prefab, engine::Transform& parent) : prefab(&prefab), parent(&parent) {
        prefab.SetActive(false);
    }

    /// The most recently recycled item that still exists (gone ones are dropped), or null.
    Item* Top() {
        while (!stackObjs.empty() && !stackObjs.back()) stackObjs.pop_back();
        return stackObjs.empty() ? nullptr : stackObjs.back().get();
    }
    /// Removes the item Top() returned.
    void Pop() { stackObjs.pop_back(); }
    /// A new, active copy of the template under the parent. std::logic_error once the pool is
    /// closed or its template or parent is gone.
    engine::GameObject& MakeCopy() {
        if (isClosed || !prefab || !parent)
            throw std::logic_error("UI pool: the pool is closed or its template is gone");
        engine::GameObject* copy = engine::Instantiate(*prefab, parent.get());
        copy->SetActive(true);
        return *copy;
    }
    /// Stacks `item`, deactivated; once closed, destroys its object instead.
    void Recycle(Item& item) {
        if (isClosed) {
            engine::Object::Destroy(&item.gameObject());
            return;
        }
        item.gameObject().SetActive(false);
        stackObjs.emplace_back(&item);
    }
    /// Closes: forgets the template and parent and destroys the stacked items, last recycled first.
    void Clear() {
        isClosed = true;
        prefab = nullptr;
        parent = nullptr;
        while (!stackObjs.empty()) {
            if (Item* item = stackObjs.back().get()) engine::Object::Destroy(&item->gameObject());
            stackObjs.pop_back();
        }
    }
    bool closed() const { return isClosed; }

private:
    std::vector<engine::Ref<Item>> stackObjs;
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<engine::Transform> parent;
    bool isClosed = false;
};

}  // namespace rkFW
