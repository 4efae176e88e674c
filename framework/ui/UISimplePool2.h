#pragma once
// Recycles copies of a template object, as UISimplePool does, for one item class T derived from
// AbstractUISimplePoolObj2, behind the IUISimplePool<T> interface. Its items see it as a pool of
// their base class. Made with Create and owned by whoever made it.
#include <memory>
#include <type_traits>

#include "framework/ui/AbstractUISimplePoolObj2.h"
#include "framework/ui/IUISimplePool.h"
#include "framework/ui/UIItemStack.h"

namespace rkFW {

namespace detail {
struct NoFurtherPoolInterface {};
/// A pool of a derived item class is also a pool of the base class (a T& stands for a base
/// reference), so that its items can hold it.
template <class T>
using BasePoolInterface = std::conditional_t<std::is_same_v<T, AbstractUISimplePoolObj2>, NoFurtherPoolInterface,
                                             IUISimplePool<AbstractUISimplePoolObj2>>;
}  // namespace detail

template <class T>
class UISimplePool2 : public IUISimplePool<T>,
                      public detail::BasePoolInterface<T>,
                      public std::enable_shared_from_this<UISimplePool2<T>> {
    static_assert(std::is_base_of_v<AbstractUISimplePoolObj2, T>, "pool items derive from AbstractUISimplePoolObj2");

public:
    /// A pool of copies of `prefab` made under `parent`; the template is deactivated.
    static std::shared_ptr<UISimplePool2> Create(engine::GameObject& prefab, engine::Transform& parent) {
        return std::shared_ptr<UISimplePool2>(new UISimplePool2(prefab, parent));
    }

    /// The most recently recycled item (left inactive), or a new active copy of the template with a
    /// newly attached T; its GetReady() has run. std::logic_error once the pool is closed (or its
    /// template or parent is gone).
    T& GetItem() override {
        T* item = items.Top();
        if (item) {
            items.Pop();
        } else {
            item = items.MakeCopy().template AddComponent<T>();
            item->SetPool(std::weak_ptr<IUISimplePool<AbstractUISimplePoolObj2>>(this->shared_from_this()));
        }
        item->GetReady();
        return *item;
    }
    /// Stacks `item` (deactivated) for reuse; a closed pool destroys its object instead.
    void Recycle(T& item) { items.Recycle(item); }
    /// Closes the pool: forgets the template and parent and destroys the stacked items, the last
    /// recycled first.
    void Clear() { items.Clear(); }
    bool isClosed() const { return items.closed(); }

private:
    UISimplePool2(engine::GameObject& prefab, engine::Transform& parent) : items(prefab, parent) {}

    UIItemStack<T> items;
};

}  // namespace rkFW
