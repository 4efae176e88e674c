/*
 * Turns language keys into texts, fonts and picture paths. Init() picks the language and may
 * request a font; SetConfig() then builds the tables and copies the one for that language into
 * `dictCurrLangauge`, which all later lookups read. Because the copy is chosen by `language`,
 * Init() has to come first. Pictures take an extra step: the text of the key is a file name,
 * joined to the folder of the panel found through the UI manager's catalogue.
 */
#include "framework/localisation/LanguageManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Locale.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/res/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ViewBase.h"

namespace rkFW {
namespace {

using engine::SystemLanguage;

bool IsIdName(std::string_view name) {
    // std::tolower is undefined for negative values, which a plain char can hold, hence the casts.
    return name.size() == 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'i' &&
           std::tolower(static_cast<unsigned char>(name[1])) == 'd';
}

/// The folder of a panel's resource path; a path without a folder is its own.
std::string PanelFolder(const std::string& uiResPath) {
    const size_t slash = uiResPath.rfind('/');
    return slash == std::string::npos ? uiResPath : uiResPath.substr(0, slash);
}

}  // namespace

void LanguageManager::Awake() { ViewBase::SetLanguage(this); }

void LanguageManager::OnDestroy() {
    ViewBase::SetLanguage(nullptr);
    // This override replaces the base's OnDestroy(), so the base's part has to be called
    // explicitly.
    MonoSingleton::OnDestroy();
}

void LanguageManager::Init(const std::string& chineseFontPath, const std::string& otherFontPath) {
    isChinese = false;
    switch (engine::Locale::SystemLanguageOfProcess()) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            isChinese = true;
            // All three Chinese variants share the simplified table, so a traditional Chinese
            // system also reads ChineseSimplified.
            language = SystemLanguage::ChineseSimplified;
            break;
        case SystemLanguage::Japanese:
            language = SystemLanguage::Japanese;
            break;
        default:
            language = SystemLanguage::English;
            break;
    }
    // Either path being empty skips the font, even when the empty one is not the path this
    // language would use. The language is already set by then.
    if (chineseFontPath.empty() || otherFontPath.empty()) return;

    // Chinese and Japanese share the CJK font; every other language keeps the Latin UI font.
    const bool cjk = language == SystemLanguage::ChineseSimplified || language == SystemLanguage::Japanese;
    const std::string& fontPath = cjk ? chineseFontPath : otherFontPath;
    Res::ResManager::Instance().LoadAsset<engine::ui::Font>(
        fontPath, Res::EResType::Font,
        [self = engine::Ref<LanguageManager>(this)](const std::string& name, std::shared_ptr<engine::ui::Font> font) {
            if (!font) {
                engine::Log::Error("LanguageManager: the font '" + name + "' is missing; texts keep their own font");
            } else if (std::shared_ptr<engine::ui::Font> latin = engine::ui::Font::Default(); latin != font) {
                // The CJK font has no Latin digits or punctuation of its own.
                font->SetFallback(std::move(latin));
            }
            // A failed load stores null here, which SetText() and SetTextForamt() treat as no
            // font.
            if (self) self->currFont = std::move(font);
        });
}

std::string LanguageManager::CellText(float cell) {
    // Without a format or precision, std::to_chars writes the shortest text that reads back as the
    // same float, independent of the locale: 1.5f becomes "1.5" and 3.0f becomes "3". That fits
    // easily in 32 characters.
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), cell);
    return std::string(buffer.data(), written.ptr);
}

// Works column by column, so a bad column is logged and skipped while the others still load.
// Without an id column nothing changes and the tables from an earlier call stay in use.
void LanguageManager::SetConfig(std::vector<ConfigColumn> columns) {
    auto id = std::ranges::find_if(columns, [](const ConfigColumn& column) { return IsIdName(column.name); });
    if (id == columns.end()) {
        engine::Log::Error("Not Define Id");
        return;
    }
    for (const ConfigColumn& column : columns) {
        if (&column == &*id) continue;
        const std::optional<SystemLanguage> columnLanguage = engine::ParseSystemLanguage(column.name);
        if (!columnLanguage) {
            engine::Log::Error("Unknown Language @ " + column.name + " no language is named " + column.name);
            continue;
        }
        TextTable table;
        const std::string* duplicate = nullptr;
        // Cells at the same index belong to the same row, so each column needs as many cells as
        // the id column; ColumnOf() ensures this by adding one per row. The loop ends at the first
        // repeated id.
        for (size_t row = 0; row < id->cells.size() && !duplicate; ++row)
            if (!table.emplace(id->cells[row], column.cells[row]).second) duplicate = &id->cells[row];
        if (duplicate) {
            engine::Log::Error("Unknown Language @ " + column.name + " the id '" + *duplicate +
                               "' is given to two rows");
            continue;
        }
        // Stored only once complete, so a column with a repeated id leaves any earlier table of
        // its language untouched. A later call replaces the languages it brings and keeps the
        // rest.
        dictAllLangauge[*columnLanguage] = std::move(table);
    }
    if (dictAllLangauge.empty()) engine::Log::Error("No Language Config");
    if (auto current = dictAllLangauge.find(language); current != dictAllLangauge.end()) {
        dictCurrLangauge = current->second;
        return;
    }
    engine::Log::Error("Language Config Error: " + std::string(engine::SystemLanguageName(language)));
    // Without a simplified Chinese table either, every key shows as itself.
    auto fallback = dictAllLangauge.find(SystemLanguage::ChineseSimplified);
    dictCurrLangauge = fallback != dictAllLangauge.end() ? fallback->second : TextTable{};
}

std::string LanguageManager::GetText(const std::string& key) {
    auto found = dictCurrLangauge.find(key);
    return found != dictCurrLangauge.end() ? found->second : key;
}

// The text is replaced in every case, while the font changes only if asked for and already loaded.
// Texts filled before the font arrives keep their own until they are set again.
void LanguageManager::SetText(engine::ui::Text& text, const std::string& key, bool fontChange) {
    text.text = GetText(key);
    if (fontChange && currFont) text.font = currFont;
}

void LanguageManager::SetTextForamt(engine::ui::Text& text, const std::string& key, const std::string& arg1,
                                    bool fontChange) {
    static constexpr std::string_view placeholder = "{0}";
    std::string formatted = GetText(key);
    for (size_t at = formatted.find(placeholder); at != std::string::npos;
         at = formatted.find(placeholder, at + arg1.size()))
        formatted.replace(at, placeholder.size(), arg1);
    text.text = std::move(formatted);
    if (fontChange && currFont) text.font = currFont;
}

std::optional<std::string> LanguageManager::PictureName(const std::string& uiName, const std::string& key) {
    // Looks in the table directly instead of through GetText(), whose fallback to the key would
    // produce a path to a picture nobody named.
    auto found = dictCurrLangauge.find(key);
    if (found == dictCurrLangauge.end()) return std::nullopt;
    IUIMake* uimaker = UIManager::Instance().uimaker;
    if (!uimaker) {
        engine::Log::Error("LanguageManager: the UI manager has no panel catalogue, so the picture '" +
                           found->second + "' of " + uiName + " cannot be found");
        return std::nullopt;
    }
    // A panel path without a slash counts as its own folder: "WinPanel" gives "WinPanel/Images/"
    // plus the picture name.
    return PanelFolder(uimaker->GetInfo(uiName).uiResPath) + "/Images/" + found->second;
}

void LanguageManager::GetUIImage(const std::string& uiName, const std::string& key, SpriteLoaded OnLoadCompleted) {
    const std::optional<std::string> pictureName = PictureName(uiName, key);
    if (!pictureName) {
        // Runs before GetUIImage() returns, unlike the loaded case, so callers must have their
        // state ready before calling. The check matters because calling an empty std::function
        // throws.
        if (OnLoadCompleted) OnLoadCompleted(key, nullptr);
        return;
    }
    Res::ResManager::Instance().LoadAsset<engine::ui::Sprite>(*pictureName, Res::EResType::UIImage,
                                                              std::move(OnLoadCompleted));
}

void LanguageManager::SetImage(const std::string& uiName, engine::ui::Image& image, const std::string& key,
                               bool isNativeSize) {
    const std::optional<std::string> pictureName = PictureName(uiName, key);
    if (!pictureName) {
        // Cleared at once, so the image does not go on showing the picture of a previous key.
        image.sprite = nullptr;
        return;
    }
    Res::ResManager::Instance().LoadSprite(*pictureName, image, isNativeSize, Res::EResType::UIImage);
}

}  // namespace rkFW
