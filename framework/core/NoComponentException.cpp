/*
 * Both constructors hand their text to std::runtime_error, which keeps its own copy.
 */
#include "framework/core/NoComponentException.h"

namespace rkFW {

NoComponentException::NoComponentException() : std::runtime_error(errorMsg) {}

NoComponentException::NoComponentException(const std::string& message) : std::runtime_error(message) {}

}  // namespace rkFW
