// The shipped Language table's Chinese and Japanese texts drawn for real (SDL's offscreen driver,
// or a display) through the language manager in the font it loads for each language: every
// character is in that font or in the Latin font it falls back to (no missing-glyph boxes), and
// every text leaves ink where it stands.
// The picture goes to a temporary folder, or to the file named by LAWNSHOT_LANGUAGE_SCREENSHOT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "config/LanguageConfigMgr.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "framework/localisation/LanguageManager.h"
#include "support/DrawingTest.h"
#include "support/ScopedLocale.h"

using namespace engine;
using rkFW::LanguageManager;

namespace {

constexpr Rgb Ink{255, 255, 255}, Backdrop{0x1C, 0x2A, 0x24};
constexpr float RowHeight = 72;

/// A rectangle of the 540 × 960 design canvas given from its top-left corner.
ui::RectTransform& Place(GameObject& object, Transform& parent, Vector2 topLeft, Vector2 size) {
    object.transform().SetParent(&parent, false);
    auto* rect = object.AddComponent<ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->anchoredPosition = {topLeft.x, -topLeft.y};
    rect->sizeDelta = size;
    return *rect;
}

class LanguageTextsScreenshotTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        RegisterUiComponents();
        RunFrames(1);  // the renderer learns the drawable size
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<ui::RectTransform>();
        root->AddComponent<ui::Canvas>();
        auto* scaler = root->AddComponent<ui::CanvasScaler>();
        scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {540, 960};
        canvas = &root->transform();
        auto* backdrop = GameObject::Create("Backdrop")->AddComponent<ui::Image>();
        Place(backdrop->gameObject(), *canvas, {0, 0}, {540, 960});
        backdrop->color = {Backdrop.r / 255.0f, Backdrop.g / 255.0f, Backdrop.b / 255.0f, 1};

        // The table as boot reads it: the packaged file.
        std::ifstream file(Paths::StreamingAssetsPath() + "/Config/Language.bytes", std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        LanguageConfigMgr::InitData(bytes);
    }

    /// Fills one column of texts, every key of the table in row order, in the language of `lang`.
    void FillColumn(const std::string& lang, float left) {
        {
            ScopedLocale locale(lang);
            LanguageManager::Instance().Init("Fonts/DroidSansFallbackFull", "Fonts/DejaVuSans");
        }
        RunFrames(2);  // the font arrives
        LanguageManager::Instance().SetConfig(LanguageConfigMgr::GetData().GetRowList());
        float top = 10;
        for (const std::string& key : LanguageConfigMgr::GetData().GetKeyList()) {
            GameObject* object = GameObject::Create(lang + " " + key);
            Place(*object, *canvas, {left, top}, {250, RowHeight - 8});
            auto* text = object->AddComponent<ui::Text>();
            text->fontSize = 24;
            text->color = {Ink.r / 255.0f, Ink.g / 255.0f, Ink.b / 255.0f, 1};
            if (LanguageManager::Instance().GetText(key).find("{0}") != std::string::npos) {
                LanguageManager::Instance().SetTextForamt(*text, key, "12", true);
            } else {
                LanguageManager::Instance().SetText(*text, key, true);
            }
            texts.push_back(text);
            top += RowHeight;
        }
    }

    Transform* canvas = nullptr;
    std::vector<ui::Text*> texts;
};

TEST_F(LanguageTextsScreenshotTest, TheChineseAndJapaneseTextsAreDrawnWithEveryCharacterInTheirFont) {
    FillColumn("zh_CN.UTF-8", 10);
    FillColumn("ja_JP.UTF-8", 280);
    ASSERT_EQ(texts.size(), 2 * LanguageConfigMgr::GetData().GetKeyList().size());

    const char* requested = std::getenv("LAWNSHOT_LANGUAGE_SCREENSHOT");
    const std::string path = requested && requested[0] ? requested : folder.File("language-texts.png");
    renderer->RequestScreenshot(path, Time::frameCount() + 1);
    RunFrames(1);
    Picture picture(path);
    ASSERT_TRUE(picture.loaded()) << path;

    for (const ui::Text* text : texts) {
        SCOPED_TRACE(text->gameObject().name() + ": " + text->text);
        ASSERT_TRUE(text->font);
        EXPECT_EQ(text->font->source(), "Fonts/DroidSansFallbackFull.ttf");
        const std::shared_ptr<ui::Font>& fallback = text->font->fallback();
        for (char32_t character : Utf8::Decode(text->text))
            EXPECT_TRUE(text->font->HasCharacter(character) || (fallback && fallback->HasCharacter(character)))
                << "U+" << std::hex << static_cast<uint32_t>(character);
        const Rect area = text->GetComponent<ui::RectTransform>()->screenRect();
        const int ink = picture.Count(area, Ink, 60);
        EXPECT_GT(ink, 40) << "the text's strokes";
        EXPECT_GT(picture.Count(area, Backdrop, 10), 2 * ink) << "strokes, not filled blocks";
    }
    // The check above can fail: neither font has all the characters of the other.
    std::shared_ptr<ui::Font> latin = Resources::Load<ui::Font>("Fonts/DejaVuSans");
    ASSERT_TRUE(latin);
    for (char32_t character : Utf8::Decode("关卡ステージ")) EXPECT_FALSE(latin->HasCharacter(character));
    for (char32_t character : Utf8::Decode("12…")) EXPECT_FALSE(texts[0]->font->HasCharacter(character));
}

}  // namespace
