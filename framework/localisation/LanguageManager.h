#pragma once
// Chooses the game's language from the device's system language, holds one text table per
// language, and fills UI texts and images by language key: a text key becomes its text in the
// current language, an image key names a picture in the "Images" folder beside the panel's
// resource. It can load one font for the chosen language and give it to the texts it fills. It
// installs itself as the views' localisation when it is created.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/SystemLanguage.h"
#include "framework/core/MonoSingleton.h"
#include "framework/ui/IViewLanguage.h"

namespace engine::ui {
class Font;
class Sprite;
}  // namespace engine::ui

namespace rkFW {

class LanguageManager : public MonoSingleton<LanguageManager>, public IViewLanguage {
public:
    using SpriteLoaded = std::function<void(const std::string& name, std::shared_ptr<engine::ui::Sprite> sprite)>;

    /// True when the system language is a Chinese variant.
    bool IsChinese() const { return isChinese; }
    /// The chosen language: ChineseSimplified, Japanese or English once Init has run (English
    /// before).
    engine::SystemLanguage Language() const { return language; }

    /// Chooses the language from the process's locale; with both paths non-empty also loads a font
    /// from the resource store: `chineseFontPath` for Chinese and Japanese (the CJK font),
    /// `otherFontPath` for every other language. The font arrives on a later frame and takes the
    /// characters it lacks from the UI's default font; a missing one is logged with its path and
    /// texts keep their own font. Boot calls it once.
    void Init(const std::string& chineseFontPath, const std::string& otherFontPath);

    /// Builds one text table per language column of the rows `list` (row type T lists its columns
    /// by name in declaration order through T::Columns(), as the generated table items do) and
    /// makes the current language's table current. The id column is the one named "id" in any
    /// letter case; cells are read as text. Call after Init.
    template <class T>
    void SetConfig(const std::vector<const T*>& list) {
        if (list.empty()) return;
        std::vector<ConfigColumn> columns;
        std::apply([&](auto... column) { (columns.push_back(ColumnOf(list, column)), ...); }, T::Columns());
        SetConfig(std::move(columns));
    }

    /// The text of `key` in the current table, or the key itself.
    std::string GetText(const std::string& key) override;
    /// Puts GetText(key) into `text`; with `fontChange` and a loaded font, also that font.
    void SetText(engine::ui::Text& text, const std::string& key, bool fontChange) override;
    /// As SetText, with each "{0}" of the text replaced by `arg1`.
    void SetTextForamt(engine::ui::Text& text, const std::string& key, const std::string& arg1,
                       bool fontChange) override;
    /// Loads the picture named by the text of `key` from the "Images" folder beside the panel whose
    /// resource path is `uiName` ("UI/Settlement/WinPanel" → "UI/Settlement/Images/<text>") and
    /// passes name and picture (null when missing) to `OnLoadCompleted` on a later frame. A key
    /// without a text reports (key, null) at once; so does a UI manager without a panel catalogue
    /// (logged). A panel path the catalogue does not know is its std::out_of_range.
    void GetUIImage(const std::string& uiName, const std::string& key, SpriteLoaded OnLoadCompleted);
    /// GetUIImage into `image` (a missing picture clears it; nothing when the image has gone
    /// meanwhile), then resized to the picture's size with `isNativeSize`.
    void SetImage(const std::string& uiName, engine::ui::Image& image, const std::string& key,
                  bool isNativeSize) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using TextTable = std::map<std::string, std::string, std::less<>>;

    /// One column of the rows given to SetConfig: its name and its cells as text, in row order.
    struct ConfigColumn {
        std::string name;
        std::vector<std::string> cells;
    };

    template <class T, class Column>
    static ConfigColumn ColumnOf(const std::vector<const T*>& list, const Column& column) {
        ConfigColumn read{.name = std::string(column.name), .cells = {}};
        read.cells.reserve(list.size());
        for (const T* row : list) read.cells.push_back(CellText(row->*(column.field)));
        return read;
    }
    static std::string CellText(const std::string& cell) { return cell; }
    static std::string CellText(int32_t cell) { return std::to_string(cell); }
    static std::string CellText(float cell);

    void SetConfig(std::vector<ConfigColumn> columns);
    /// The resource path of the picture `key` names for the panel `uiName`; nothing when the key
    /// has no text, or when the UI manager has no panel catalogue (logged).
    std::optional<std::string> PictureName(const std::string& uiName, const std::string& key);

    bool isChinese = false;
    engine::SystemLanguage language = engine::SystemLanguage::English;
    std::map<engine::SystemLanguage, TextTable> dictAllLangauge;
    TextTable dictCurrLangauge;
    std::shared_ptr<engine::ui::Font> currFont;
};

}  // namespace rkFW
