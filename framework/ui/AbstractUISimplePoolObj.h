#pragma once
// Base of the items of a UISimplePool: a view that knows its pool and can send itself back.
#include <memory>

#include "framework/ui/ViewBase.h"

namespace rkFW {

class UISimplePool;

class AbstractUISimplePoolObj : public ViewBase {
public:
    /// The pool the item came from; set by the pool when it makes the item.
    void SetPool(std::weak_ptr<UISimplePool> owner) { pool = std::move(owner); }
    /// Called each time the pool hands the item out; a recycled item is still inactive here, so an
    /// item that must be visible activates itself.
    virtual void GetReady() {}

protected:
    /// Sends the item back to its pool; without a pool (gone, or never set) its object is destroyed.
    void Recycle();

private:
    std::weak_ptr<UISimplePool> pool;
};

}  // namespace rkFW
