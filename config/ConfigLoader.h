#pragma once
// Table loading at boot: LoadAllConfig reads the files of DataInitTab one after another through the
// address-based reader; HandleTableRead finishes the read of one table file.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

class ConfigLoader {
public:
    /// Reads every registered table file, strictly one at a time and each on a later frame, hands
    /// each body to its table's init function, then calls `onLoaded` (when set). A file that cannot
    /// be read is logged and skipped; `onLoaded` is still called. Start it on a scene component.
    static engine::Routine LoadAllConfig(std::function<void()> onLoaded);

    /// Finishes the read of table `tableName`: with a non-empty `errorText` the error is logged and
    /// the table is skipped, otherwise `body` goes to the table's init function. A name without an
    /// entry in DataInitTab is logged and ignored.
    static void HandleTableRead(std::string_view tableName, std::string_view errorText,
                                std::span<const std::uint8_t> body);

private:
    /// Address of the table file "Config/<tableName>.bytes" in the package's raw-file area.
    static std::string GetTableFilePath(std::string_view tableName);
};
