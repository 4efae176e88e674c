#pragma once
// Binds a column name to the item field that holds its cell; an item class lists its columns
// in record order, and the table classes read, key and describe rows from that one list.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "config/tables/CellType.h"

template <class Item, class Field>
class TableColumn {
public:
    static_assert(std::is_same_v<Field, int32_t> || std::is_same_v<Field, float> ||
                      std::is_same_v<Field, std::string>,
                  "a table cell is an int32, a float or a string");

    using FieldType = Field;

    constexpr TableColumn(std::string_view name, Field Item::*field) : name(name), field(field) {}

    static constexpr CellType type = std::is_same_v<Field, int32_t> ? CellType::Int32
                                     : std::is_same_v<Field, float> ? CellType::Float
                                                                    : CellType::String;

    std::string_view name;
    Field Item::*field;
};
