/*
 * Stores the Language table per engine context: data() returns the current context's slot, which
 * starts with a table built from no bytes, so GetData has something to dereference before
 * InitData.
 */
#include "config/LanguageConfigMgr.h"

#include "engine/core/EngineContext.h"

namespace {

/// The parsed table of one engine context.
struct ParsedLanguageTable {
    std::unique_ptr<Language> table = Language::Create({}, false);
};

}  // namespace

void LanguageConfigMgr::InitData(std::span<const std::uint8_t> buf) { data() = Language::Create(buf, true); }

const Language& LanguageConfigMgr::GetData() { return *data(); }

std::unique_ptr<Language>& LanguageConfigMgr::data() { return engine::EngineContext::Current().Get<ParsedLanguageTable>().table; }
