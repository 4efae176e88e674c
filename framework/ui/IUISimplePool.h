#pragma once
// A pool that hands out items of type T.

namespace rkFW {

template <class T>
class IUISimplePool {
public:
    virtual ~IUISimplePool() = default;
    /// An item, recycled or new.
    virtual T& GetItem() = 0;
};

}  // namespace rkFW
