#pragma once
// Base of the items of a UISimplePool2: a view that knows the pool it came from, seen as a pool of
// this base class.
#include <memory>

#include "framework/ui/IUISimplePool.h"
#include "framework/ui/ViewBase.h"

namespace rkFW {

class AbstractUISimplePoolObj2 : public ViewBase {
public:
    /// The pool the item came from; set by the pool when it makes the item.
    void SetPool(std::weak_ptr<IUISimplePool<AbstractUISimplePoolObj2>> owner) { pool = std::move(owner); }
    /// Called each time the pool hands the item out; a recycled item is still inactive here.
    virtual void GetReady() {}

protected:
    /// The pool, for items that draw further items from it; empty once the pool is gone.
    std::shared_ptr<IUISimplePool<AbstractUISimplePoolObj2>> Pool() const { return pool.lock(); }

private:
    std::weak_ptr<IUISimplePool<AbstractUISimplePoolObj2>> pool;
};

}  // namespace rkFW
