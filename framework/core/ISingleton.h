#pragma once
// What every singleton offers a registry that does not know its type: forgetting it.

namespace rkFW {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void Dispose() = 0;
};

}  // namespace rkFW
