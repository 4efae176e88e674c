#pragma once
// Raised by a view that looks up a component its child object does not have.
#include <stdexcept>
#include <string>

namespace rkFW {

class NoComponentException : public std::runtime_error {
public:
    /// Ending of the views' messages: component type name + "@" + child path + errorMsg.
    static constexpr const char* errorMsg = " - Component is not exsit!";

    /// An error whose message is errorMsg alone.
    NoComponentException();
    /// An error with the message the view built.
    explicit NoComponentException(const std::string& message);
};

}  // namespace rkFW
