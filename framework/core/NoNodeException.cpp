/*
 * Passes the message to std::runtime_error, which stores it for what().
 */
#include "framework/core/NoNodeException.h"

namespace rkFW {

NoNodeException::NoNodeException() : std::runtime_error(errorMsg) {}

NoNodeException::NoNodeException(const std::string& message) : std::runtime_error(message) {}

}  // namespace rkFW
