#pragma once
// The pattern every configuration table follows: parse one table file into items keyed by their
// row key, keep the keys in row order, and look items up by key. `Table` names the table and its
// key column (`tableName`, `keyColumnName`); `Item` lists its columns in record order (`Columns()`).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/tables/TableColumnInfo.h"
#include "config/tables/TableKey.h"
#include "config/tables/TableReader.h"
#include "engine/core/Log.h"

template <class Table, class Item>
class ConfigTable {
public:
    using DataDic = std::map<std::string, std::unique_ptr<Item>, std::less<>>;

    /// A new, empty table; when `isInit` is true it is first filled from the table file `buf`.
    static std::unique_ptr<Table> Create(std::span<const std::uint8_t> buf, bool isInit) {
        std::unique_ptr<Table> table(new Table());
        if (isInit) static_cast<ConfigTable&>(*table).Init(buf);
        return table;
    }

    /// Name and encoding of each column the table reads from a record, in record order.
    static std::vector<TableColumnInfo> Schema() {
        return std::apply(
            [](auto... column) {
                return std::vector<TableColumnInfo>{TableColumnInfo{std::string(column.name), column.type}...};
            },
            Item::Columns());
    }

    /// The item stored under `key` (exact, case-sensitive), or null with an error line.
    const Item* GetColume(std::string_view key) const {
        auto found = data.find(key);
        if (found != data.end()) return found->second.get();
        engine::Log::Error("fail to get data from " + std::string(Table::tableName) + " , the key = " +
                           std::string(key) + "!!");
        return nullptr;
    }

    /// Every stored item by row key.
    const DataDic& GetDataDic() const { return data; }

    /// The row key of every record read, in file order; a rejected duplicate is listed again.
    const std::vector<std::string>& GetKeyList() const { return keysList; }

    /// Every stored item once, in file order: the rows a list of the table's records holds.
    std::vector<const Item*> GetRowList() const {
        std::vector<const Item*> rows;
        std::set<std::string_view> listed;
        for (const std::string& key : keysList)
            if (listed.insert(key).second) rows.push_back(data.find(key)->second.get());
        return rows;
    }

protected:
    ConfigTable() = default;

private:
    template <class Column>
    using FieldOf = typename Column::FieldType;

    // A float has no exact text form, so it never serves as a key.
    template <class Column>
    static constexpr bool CanBeKey = !std::is_same_v<FieldOf<Column>, float>;

    static constexpr bool HasKeyColumn() {
        return std::apply(
            [](auto... column) {
                return ((CanBeKey<decltype(column)> && column.name == Table::keyColumnName) || ...);
            },
            Item::Columns());
    }

    void Init(std::span<const std::uint8_t> buf) {
        static_assert(HasKeyColumn(), "the key column must be an int32 or string column of the item");
        const std::vector<TableColumnInfo> schema = Schema();
        TableFile file = TableReader::Read(buf, Table::tableName, schema);
        TableKey rowKey(file.header, Table::keyColumnName);
        for (std::vector<TableCell>& cells : file.rows) {
            auto item = std::make_unique<Item>();
            Assign(*item, cells);
            std::string key = rowKey.Make(KeyText(*item));
            keysList.push_back(key);
            if (!data.try_emplace(key, std::move(item)).second) {
                engine::Log::Error("error when loading table : " + std::string(Table::tableName) +
                                   ", colName : " + key);
                engine::Log::Error(std::string(Table::tableName) +
                                   ": a row with the same key is already stored; the later row is dropped");
            }
        }
    }

    // The reader produced one cell per column, each holding its column's type.
    static void Assign(Item& item, std::vector<TableCell>& cells) {
        size_t index = 0;
        std::apply(
            [&](auto... column) {
                ((item.*(column.field) = std::get<FieldOf<decltype(column)>>(std::move(cells[index++]))), ...);
            },
            Item::Columns());
    }

    static std::string KeyText(const Item& item) {
        std::string text;
        auto take = [&](auto column) {
            if constexpr (CanBeKey<decltype(column)>) {
                if (column.name == Table::keyColumnName) text = ToText(item.*(column.field));
            }
        };
        std::apply([&](auto... column) { (take(column), ...); }, Item::Columns());
        return text;
    }

    static std::string ToText(int32_t value) { return std::to_string(value); }
    static std::string ToText(const std::string& value) { return value; }

    DataDic data;
    std::vector<std::string> keysList;
};
