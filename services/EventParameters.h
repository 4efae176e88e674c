#pragma once
// Named text parameters of an analytics event, kept in the order they were built.
#include <string>
#include <utility>
#include <vector>

namespace services {

using EventParameters = std::vector<std::pair<std::string, std::string>>;

}  // namespace services
