#pragma once
// Owner of the parsed Language table for the life of the engine context, and the Language
// table's init function in the loader's registration table. Boot hands its rows to the language
// manager.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "config/tables/Language.h"

class LanguageConfigMgr {
public:
    /// The Language table's name in the registration table and in its file name.
    static constexpr std::string_view tableName = "Language";

    /// Parses the Language table file `buf`, replacing any table parsed before.
    static void InitData(std::span<const std::uint8_t> buf);
    /// The parsed table; empty until InitData has run.
    static const Language& GetData();

private:
    static std::unique_ptr<Language>& data();
};
