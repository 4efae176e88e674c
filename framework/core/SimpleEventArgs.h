#pragma once
// Base of the argument objects that SimpleEvent hands to its handlers; handlers that expect a
// derived class cast to it.

namespace rkFW {

class SimpleEventArgs {
public:
    virtual ~SimpleEventArgs() = default;
};

}  // namespace rkFW
