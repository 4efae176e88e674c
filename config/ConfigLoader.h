#pragma once
// Table loading at boot. HandleTableRead finishes the read of one table file; the boot routine that
// reads the files of DataInitTab one after another through the address-based reader calls it for each.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class ConfigLoader {
public:
    /// Finishes the read of table `tableName`: with a non-empty `errorText` the error is logged and
    /// the table is skipped, otherwise `body` goes to the table's init function. A name without an
    /// entry in DataInitTab is logged and ignored.
    static void HandleTableRead(std::string_view tableName, std::string_view errorText,
                                std::span<const std::uint8_t> body);

private:
    /// Address of the table file "Config/<tableName>.bytes" in the package's raw-file area.
    static std::string GetTableFilePath(std::string_view tableName);
};
