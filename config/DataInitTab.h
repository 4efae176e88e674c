#pragma once
// The registration table of the table loader: which table files boot reads, in order, and the
// function that builds each table from its file's bytes.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

/// Builds a table from the complete bytes of its table file.
using DataInitFunc = std::function<void(std::span<const std::uint8_t>)>;

class DataInitTab {
public:
    using Entry = std::pair<std::string_view, DataInitFunc>;

    /// Table name to init function, in loading order. The level table, then the Language
    /// table.
    static const std::vector<Entry>& dataInitFuncTab();
};
