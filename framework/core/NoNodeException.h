#pragma once
// Raised by a view that looks up a child object that is not there.
#include <stdexcept>
#include <string>

namespace rkFW {

class NoNodeException : public std::runtime_error {
public:
    /// Ending of the views' messages: child path + errorMsg.
    static constexpr const char* errorMsg = " - Transform is not exsit!";

    /// An error whose message is errorMsg alone.
    NoNodeException();
    /// An error with the message the view built.
    explicit NoNodeException(const std::string& message);
};

}  // namespace rkFW
