#pragma once
// Recycles copies of a template object for list-like UI: items are views derived from
// AbstractUISimplePoolObj, copied under a parent node when none is stacked, and stacked
// (deactivated) when recycled. Items refer to their pool weakly, so a pool is made with Create and
// owned by whoever made it; an item recycling itself after its pool is gone is destroyed.
#include <memory>

#include "framework/ui/AbstractUISimplePoolObj.h"
#include "framework/ui/UIItemStack.h"

namespace rkFW {

class UISimplePool : public std::enable_shared_from_this<UISimplePool> {
public:
    /// A pool of copies of `prefab` made under `parent`; the template is deactivated.
    static std::shared_ptr<UISimplePool> Create(engine::GameObject& prefab, engine::Transform& parent);

    /// The most recently recycled item (left inactive), or a new active copy of the template with a
    /// newly attached T; its GetReady() has run. std::logic_error once the pool is closed (or its
    /// template or parent is gone); std::bad_cast when the recycled item is no T.
    template <class T>
    T& GetItem() {
        T* item = nullptr;
        if (AbstractUISimplePoolObj* recycled = items.Top()) {
            item = &dynamic_cast<T&>(*recycled);
            items.Pop();
        } else {
            item = items.MakeCopy().AddComponent<T>();
            item->SetPool(weak_from_this());
        }
        item->GetReady();
        return *item;
    }
    /// Stacks `item` (deactivated) for reuse; a closed pool destroys its object instead.
    void Recycle(AbstractUISimplePoolObj& item) { items.Recycle(item); }
    /// Closes the pool: forgets the template and parent and destroys the stacked items, the last
    /// recycled first.
    void Clear() { items.Clear(); }
    bool isClosed() const { return items.closed(); }

private:
    UISimplePool(engine::GameObject& prefab, engine::Transform& parent) : items(prefab, parent) {}

    UIItemStack<AbstractUISimplePoolObj> items;
};

}  // namespace rkFW
