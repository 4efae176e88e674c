/*
 * Turns config items into the bytes of a table file. The header is derived from the table's schema
 * and the rows are filled from the items, then Bytes passes the finished TableFile to TableWriter.
 * Level tables can be taken at either stage, while Language tables come out only as bytes.
 */
#include "config/support/TestTables.h"

#include <string>

#include "config/tables/Language.h"
#include "config/tables/LevelConfig.h"
#include "tablegen/TableCsv.h"
#include "tablegen/TableWriter.h"

TableFile TestTables::LevelFile(const std::vector<LevelConfigItem>& items) {
    TableFile file;
    file.header.title = "LevelConfig";
    // Each column adds one entry to all three header lists, so they stay equally long; columns
    // other than Id get an empty key entry.
    for (const TableColumnInfo& column : LevelConfig::Schema()) {
        file.header.columnNames.push_back(column.name);
        file.header.secondRow.emplace_back(TableCsv::TypeName(column.type));
        file.header.keyRow.push_back(column.name == "Id" ? "key" : "");
    }
    for (const LevelConfigItem& item : items) {
        // Cells go in by position, so this order must follow the columns of LevelConfig::Schema().
        file.rows.push_back({item.Id, item.MapRes, item.Blank, item.Bullet, item.DoorType, item.DoorWidth});
    }
    return file;
}

std::vector<std::uint8_t> TestTables::Bytes(const TableFile& file) { return TableWriter::Write(file); }

std::vector<std::uint8_t> TestTables::LevelBytes(const std::vector<LevelConfigItem>& items) {
    return Bytes(LevelFile(items));
}

std::vector<std::uint8_t> TestTables::LanguageBytes(const std::vector<LanguageItem>& items) {
    TableFile file;
    file.header.title = "Language";
    for (const TableColumnInfo& column : Language::Schema()) {
        file.header.columnNames.push_back(column.name);
        file.header.secondRow.emplace_back(TableCsv::TypeName(column.type));
        file.header.keyRow.push_back(column.name == "Id" ? "key" : "");
    }
    for (const LanguageItem& item : items)
        file.rows.push_back({item.Id, item.ChineseSimplified, item.English, item.Japanese});
    return Bytes(file);
}

LevelConfigItem TestTables::Level(int32_t id, std::string blank) {
    // Id 5 gives Bullet 2 + 5 % 3 = 4, DoorType 5 % 4 = 1 and DoorWidth 7.5.
    return LevelConfigItem{.Id = id,
                           .MapRes = "Level" + std::to_string(id),
                           .Blank = std::move(blank),
                           .Bullet = 2 + id % 3,
                           .DoorType = id % 4,
                           .DoorWidth = 2.5f + static_cast<float>(id)};
}
