#pragma once
// What views ask of the localisation manager: texts and images filled by language key. The
// localisation manager installs itself with ViewBase::SetLanguage; until one is installed, views
// leave their texts and images as the panel object has them and a key reads as itself.
#include <string>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace rkFW {

class IViewLanguage {
public:
    virtual ~IViewLanguage() = default;

    /// The text of `key` in the current language.
    virtual std::string GetText(const std::string& key) = 0;
    /// Puts the text of `key` into `text`; with `fontChange`, also the language's font if one is loaded.
    virtual void SetText(engine::ui::Text& text, const std::string& key, bool fontChange) = 0;
    /// As SetText, with each "{0}" of the language's text replaced by `arg1`.
    virtual void SetTextForamt(engine::ui::Text& text, const std::string& key, const std::string& arg1,
                               bool fontChange) = 0;
    /// Loads the picture of `key` from the "Images" folder beside the panel `uiName` into `image`,
    /// resized to the picture's size with `isNativeSize`.
    virtual void SetImage(const std::string& uiName, engine::ui::Image& image, const std::string& key,
                          bool isNativeSize) = 0;
};

}  // namespace rkFW
