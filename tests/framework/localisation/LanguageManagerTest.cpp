// The language manager: the language chosen from the process's locale, the font of that language,
// text tables built from any row type's columns with their error lines, texts and formatted texts
// by key, pictures by key from the folder beside a panel, and the views' texts filled through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/ResourceFile.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SystemLanguage.h"
#include "engine/render/Texture2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "framework/localisation/LanguageManager.h"
#include "framework/ui/FrameworkUiComponents.h"
#include "framework/ui/IUIMake.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ViewBase.h"
#include "support/ScopedLocale.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SystemLanguage;
using rkFW::LanguageManager;

namespace {

// Font paths are given without an extension, while a loaded font reports its source with ".ttf",
// as the expected values further down show.
constexpr const char* cjkFont = "Fonts/DroidSansFallbackFull";
constexpr const char* latinFont = "Fonts/DejaVuSans";
const std::string fixtures = LAWNSHOT_SOURCE_DIR "/tests/framework/localisation/fixtures";

/// A column of the test rows: its name and its field, the shape the table items list.
template <class Item, class Field>
struct Column {
    std::string_view name;
    // A pointer to a member, so code that has only the column list can read a cell as row.*field
    // without knowing the row type's field names.
    Field Item::*field;
};

/// Rows shaped like the game's Language table.
struct TextRow {
    // The rows below are brace lists filled in this order, so moving a field shifts their cells
    // into other columns.
    std::string Id, ChineseSimplified, English, Japanese;
    // Static, so the columns can be listed without having a row at hand.
    static constexpr auto Columns() {
        return std::tuple{Column<TextRow, std::string>{"Id", &TextRow::Id},
                          Column<TextRow, std::string>{"ChineseSimplified", &TextRow::ChineseSimplified},
                          Column<TextRow, std::string>{"English", &TextRow::English},
                          Column<TextRow, std::string>{"Japanese", &TextRow::Japanese}};
    }
};

/// Rows with an integer id in a lower-case column, a column that names no language, and a float.
struct ScoreRow {
    int32_t id;
    std::string Klingon, english;
    float Scale;
    static constexpr auto Columns() {
        return std::tuple{Column<ScoreRow, int32_t>{"id", &ScoreRow::id},
                          Column<ScoreRow, std::string>{"Klingon", &ScoreRow::Klingon},
                          Column<ScoreRow, std::string>{"english", &ScoreRow::english},
                          Column<ScoreRow, float>{"Scale", &ScoreRow::Scale}};
    }
};

/// Rows shaped like the Language table without Japanese.
struct TwoLanguageRow {
    std::string Id, ChineseSimplified, English;
    static constexpr auto Columns() {
        return std::tuple{Column<TwoLanguageRow, std::string>{"Id", &TwoLanguageRow::Id},
                          Column<TwoLanguageRow, std::string>{"ChineseSimplified", &TwoLanguageRow::ChineseSimplified},
                          Column<TwoLanguageRow, std::string>{"English", &TwoLanguageRow::English}};
    }
};

// Has a language column but none for the id, without which no row of the table could be found by
// key.
struct NoIdRow {
    std::string Key, English;
    static constexpr auto Columns() {
        return std::tuple{Column<NoIdRow, std::string>{"Key", &NoIdRow::Key},
                          Column<NoIdRow, std::string>{"English", &NoIdRow::English}};
    }
};

template <class T>
std::vector<const T*> ListOf(const std::vector<T>& rows) {
    // The list points into the given vector and owns nothing, so the rows must stay alive and must
    // not be reallocated while the list is in use.
    std::vector<const T*> list;
    for (const T& row : rows) list.push_back(&row);
    return list;
}

// One plain text, one with a placeholder, and one whose cells are names of pictures and not words
// to show.
const std::vector<TextRow> textRows = {
    {"win_next", "下一关", "Next", "次へ"},
    {"level_title", "第{0}关", "Level {0}", "ステージ{0}"},
    {"next_image", "btn_next_cn", "btn_next", "btn_next_jp"},
};

/// A font object of its own, read from the Latin font's file: no load of the store returns it.
std::shared_ptr<engine::ui::Font> OwnFont() {
    // Binary mode keeps the font's bytes unchanged on platforms that would otherwise translate
    // line ends.
    std::ifstream file(engine::Paths::DataPath() + "/Resources/Fonts/DejaVuSans.ttf", std::ios::binary);
    // The path "own" is what this font later reports as its source, which tells it apart from the
    // fonts the manager loads.
    return engine::ui::Font::Load(
        {.path = "own", .fullPath = "", .bytes = std::string(std::istreambuf_iterator<char>(file), {})});
}

class LanguageManagerTest : public ::testing::Test {
protected:
    LanguageManagerTest() { engine::RegisterUiComponents(); }

    /// A text component with a font of its own.
    engine::ui::Text& MakeText() {
        auto* text = engine::GameObject::Create("Text")->AddComponent<engine::ui::Text>();
        // Tests compare with this same pointer later to see whether the manager has replaced the
        // font.
        text->font = ownFont;
        return *text;
    }

    /// The manager after Init without fonts under the locale `lang`.
    static LanguageManager& ManagerIn(const std::string& lang) {
        // The locale is needed only while Init runs. The manager keeps the language it found
        // there, so tests go on using it after this scope has ended.
        ScopedLocale locale(lang);
        LanguageManager& manager = LanguageManager::Instance();
        manager.Init("", "");
        return manager;
    }

    // Optional, so a test can end the application and begin a new one between its cases. Declared
    // before ownFont, it is built first and destroyed last.
    std::optional<engine::Application> app{std::in_place};
    std::shared_ptr<engine::ui::Font> ownFont = OwnFont();
};

TEST_F(LanguageManagerTest, TheLanguageComesFromTheLocaleAndEveryOtherLanguageIsEnglish) {
    struct Case {
        LocaleVariables locale;
        SystemLanguage language;
        bool isChinese;
    };
    // The sources are tried in the order language, lcAll, lcMessages, lang, and the first entry of
    // a language list decides. So "ja:zh_CN" gives Japanese although lcAll says French and lang
    // says Chinese. A zh locale of whatever region counts as simplified Chinese.
    const std::vector<Case> cases = {
        {{.lang = "zh_TW.UTF-8"}, SystemLanguage::ChineseSimplified, true},
        {{.lang = "zh_CN.UTF-8"}, SystemLanguage::ChineseSimplified, true},
        {{.lang = "zh"}, SystemLanguage::ChineseSimplified, true},
        {{.lang = "ja_JP"}, SystemLanguage::Japanese, false},
        {{.lang = "fr_FR"}, SystemLanguage::English, false},
        {{.lang = "en_GB.UTF-8"}, SystemLanguage::English, false},
        {{.lang = "C"}, SystemLanguage::English, false},
        {{}, SystemLanguage::English, false},
        {{.language = "ja:zh_CN", .lcAll = "fr_FR", .lcMessages = {}, .lang = "zh_CN"}, SystemLanguage::Japanese,
         false},
        {{.language = "", .lcAll = "", .lcMessages = "zh_HK", .lang = "ja_JP"}, SystemLanguage::ChineseSimplified,
         true},
        {{.language = {}, .lcAll = "ja_JP.UTF-8", .lcMessages = "zh_CN", .lang = {}}, SystemLanguage::Japanese,
         false},
    };
    // One manager serves the whole table, so each Init has to replace the language left by the
    // case before it.
    LanguageManager& manager = LanguageManager::Instance();
    for (size_t i = 0; i < cases.size(); ++i) {
        ScopedLocale locale(cases[i].locale);
        manager.Init("", "");
        // Compares the languages' names and not their enum values, so a failure prints something
        // readable.
        EXPECT_EQ(SystemLanguageName(manager.Language()), SystemLanguageName(cases[i].language)) << "case " << i;
        EXPECT_EQ(manager.IsChinese(), cases[i].isChinese) << "case " << i;
    }
}

TEST_F(LanguageManagerTest, BothFontPathsLoadTheFontOfTheLanguageWhichTextsGetOnlyWithFontChange) {
    struct Case {
        std::string lang;
        std::string chineseFontPath, otherFontPath;
        std::string expectedFont;  // "own": the text keeps its font
    };
    // With both fonts given, Chinese and Japanese take the first path and the other languages the
    // second: ja_JP expects the Droid font and fr_FR the DejaVu one.
    const std::vector<Case> cases = {
        {"en_US", cjkFont, "", "own"},
        {"ja_JP", "", latinFont, "own"},
        {"zh_CN", "", "", "own"},
        {"en_US", cjkFont, latinFont, "Fonts/DejaVuSans.ttf"},
        {"fr_FR", cjkFont, latinFont, "Fonts/DejaVuSans.ttf"},
        {"ja_JP", cjkFont, latinFont, "Fonts/DroidSansFallbackFull.ttf"},
        {"zh_TW", cjkFont, latinFont, "Fonts/DroidSansFallbackFull.ttf"},
    };
    for (const Case& c : cases) {
        // Each case gets an application of its own, so a font loaded for the case before cannot
        // pass for this one's.
        app.reset();
        app.emplace();
        {
            ScopedLocale locale(c.lang);
            LanguageManager::Instance().Init(c.chineseFontPath, c.otherFontPath);
        }
        // Gives the font load its frames before a text asks for the font.
        app->RunFrames(2);
        engine::ui::Text& withFont = MakeText();
        engine::ui::Text& withoutFont = MakeText();
        LanguageManager::Instance().SetText(withFont, "any", true);
        LanguageManager::Instance().SetText(withoutFont, "any", false);
        // Stops here on a null font, which the next check would dereference.
        ASSERT_TRUE(withFont.font);
        EXPECT_EQ(withFont.font->source(), c.expectedFont) << c.lang << " '" << c.chineseFontPath << "' '"
                                                           << c.otherFontPath << "'";
        EXPECT_EQ(withoutFont.font, ownFont) << "without font change the text keeps its font";
    }
}

TEST_F(LanguageManagerTest, AMissingFontIsLoggedOnceWithItsPathAndTextsKeepTheirFont) {
    LogCapture log;
    {
        ScopedLocale locale("ja_JP");
        LanguageManager::Instance().Init("Fonts/NoSuchCjkFont", latinFont);
    }
    // Several frames are run, so a message repeated from frame to frame would appear as extra
    // lines in the list.
    app->RunFrames(5);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"LanguageManager: the font 'Fonts/NoSuchCjkFont' is missing; texts keep their "
                                       "own font"});
    engine::ui::Text& text = MakeText();
    LanguageManager::Instance().SetText(text, "any", true);
    EXPECT_EQ(text.font, ownFont);
}

TEST_F(LanguageManagerTest, WithoutATableEveryKeyIsItsOwnText) {
    LanguageManager& manager = ManagerIn("en_US");
    // A key that is not found comes back unchanged, so a view without a table shows its keys and
    // not blanks.
    EXPECT_EQ(manager.GetText("win_next"), "win_next");
    EXPECT_EQ(manager.GetText(""), "");
    engine::ui::Text& text = MakeText();
    manager.SetText(text, "start_tap", true);
    EXPECT_EQ(text.text, "start_tap");
}

TEST_F(LanguageManagerTest, TheCurrentLanguagesCellOfTheRowWhoseIdIsTheKeyIsTheText) {
    struct Case {
        std::string lang;
        std::string expected;
    };
    // zh_TW expects the ChineseSimplified cell, since that is the language its locale leads to.
    for (const Case& c : std::vector<Case>{{"en_US", "Next"}, {"zh_TW", "下一关"}, {"ja_JP", "次へ"}}) {
        LanguageManager& manager = ManagerIn(c.lang);
        // Begins after Init, so the lines it catches are those of SetConfig and GetText.
        LogCapture log;
        manager.SetConfig(ListOf(textRows));
        EXPECT_EQ(manager.GetText("win_next"), c.expected) << c.lang;
        EXPECT_EQ(manager.GetText("Win_Next"), "Win_Next") << "keys match exactly";
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(LanguageManagerTest, AColumnNamingNoLanguageIsLoggedAndTheOtherColumnsAreStored) {
    LanguageManager& manager = ManagerIn("en_US");
    const std::vector<ScoreRow> rows = {{7, "Qapla'", "Success", 0.5f}, {-2, "ghobe'", "No", 1}};
    LogCapture log;
    manager.SetConfig(ListOf(rows));
    // A column is refused because of its name, whatever its type, as the string and the float
    // column show. The lines follow the order of Columns().
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Unknown Language @ Klingon no language is named Klingon",
                                        "Unknown Language @ Scale no language is named Scale"}));
    // The id and the language column are both named in lower case in this row type, so matching
    // them with Id and English does not depend on case.
    EXPECT_EQ(manager.GetText("7"), "Success") << "an integer id reads as its decimal text";
    EXPECT_EQ(manager.GetText("-2"), "No");
}

TEST_F(LanguageManagerTest, ALanguageWithoutAColumnIsLoggedAndTheSimplifiedChineseTextsAreUsed) {
    LanguageManager& manager = ManagerIn("ja_JP");
    const std::vector<TwoLanguageRow> rows = {{"win_next", "下一关", "Next"}};
    LogCapture log;
    manager.SetConfig(ListOf(rows));
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Language Config Error: Japanese"});
    // The fallback is the ChineseSimplified column and not English, although this row has an
    // English cell as well.
    EXPECT_EQ(manager.GetText("win_next"), "下一关");
    EXPECT_EQ(manager.Language(), SystemLanguage::Japanese) << "the language itself stays";
}

TEST_F(LanguageManagerTest, TablesThatCannotBeReadAreLoggedAndChangeNothingThatWorked) {
    LanguageManager& manager = ManagerIn("en_US");
    // A good table goes in first, and the three attempts below are measured by whether its texts
    // remain.
    manager.SetConfig(ListOf(textRows));
    LogCapture log;

    manager.SetConfig(std::vector<const TextRow*>{});
    EXPECT_TRUE(log.Lines().empty()) << "an empty list is no table";

    const std::vector<NoIdRow> noId = {{"win_next", "Onward"}};
    manager.SetConfig(ListOf(noId));
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Not Define Id"});
    // Still "Next" and not "Onward": a table without an id column is dropped as a whole.
    EXPECT_EQ(manager.GetText("win_next"), "Next");
    log.Clear();

    // Both rows have the id 'a'. Each language column becomes a table of its own and fails at the
    // second row, so three language columns give three error lines.
    const std::vector<TextRow> twice = {{"a", "甲", "First", "一"}, {"a", "乙", "Second", "二"}};
    manager.SetConfig(ListOf(twice));
    EXPECT_EQ(log.Count(LogLevel::Error, "Unknown Language @ English the id 'a' is given to two rows"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Unknown Language @ "), 3) << "one line for each language column";
    EXPECT_EQ(manager.GetText("win_next"), "Next") << "the earlier English table stays";
    // Neither "First" nor "Second" is kept. A column that fails is not stored up to the point of
    // failure, so 'a' stays an unknown key.
    EXPECT_EQ(manager.GetText("a"), "a");
}

TEST_F(LanguageManagerTest, OnlyUnreadableColumnsLeaveNoTableAndEveryKeyShowsAsItself) {
    LanguageManager& manager = ManagerIn("en_US");
    struct KlingonRow {
        int32_t Id;
        std::string Klingon;
        static constexpr auto Columns() {
            // The column name is "ID" while the field is Id. The manager goes by the column name
            // and accepts this spelling, as no line about a missing id is expected.
            return std::tuple{Column<KlingonRow, int32_t>{"ID", &KlingonRow::Id},
                              Column<KlingonRow, std::string>{"Klingon", &KlingonRow::Klingon}};
        }
    };
    const std::vector<KlingonRow> klingon = {{1, "Qapla'"}};
    LogCapture log;
    manager.SetConfig(ListOf(klingon));
    // The lines come in the order of the steps: the column is refused, then no table is left at
    // all, then the current language turns out to have none.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Unknown Language @ Klingon no language is named Klingon", "No Language Config",
                                        "Language Config Error: English"}));
    // There is neither an English table nor a Chinese one to fall back on, so the key itself is
    // the answer.
    EXPECT_EQ(manager.GetText("1"), "1");
}

TEST_F(LanguageManagerTest, AFormattedTextPutsTheArgumentAtEachPlaceholder) {
    LanguageManager& manager = ManagerIn("en_US");
    const std::vector<TextRow> rows = {{"level_title", "第{0}关", "Level {0}", "ステージ{0}"},
                                       {"twice", "", "{0} of {0}", ""},
                                       {"plain", "", "Next", ""}};
    manager.SetConfig(ListOf(rows));
    struct Case {
        std::string key, arg, expected;
    };
    // The argument is put in once and not searched again, so "{0} of {0}" with the argument "{0}"
    // gives the same text and does not loop. A text without a placeholder drops the argument. An
    // unknown key serves as the format itself, so "Score {0}!" with 7 gives "Score 7!".
    const std::vector<Case> cases = {
        {"level_title", "12", "Level 12"},
        {"twice", "3", "3 of 3"},
        {"twice", "{0}", "{0} of {0}"},
        {"plain", "12", "Next"},
        {"Score {0}!", "7", "Score 7!"},
        {"missing", "7", "missing"},
    };
    for (const Case& c : cases) {
        engine::ui::Text& text = MakeText();
        manager.SetTextForamt(text, c.key, c.arg, true);
        EXPECT_EQ(text.text, c.expected) << c.key << " with " << c.arg;
    }
}

/// The game's panel catalogue as the localisation sees it: the win panel only.
class WinPanelCatalogue : public rkFW::IUIMake {
public:
    // Throws for a name other than the win panel's, so a lookup under the wrong panel cannot pass
    // for a hit.
    rkFW::UIInfo GetInfo(const std::string& uiName) override {
        if (uiName != "UI/Settlement/WinPanel") throw std::out_of_range("no panel " + uiName);
        // The last field repeats the full panel name as its path. The picture folder is derived
        // from that: UI/Settlement/WinPanel leads to UI/Settlement/Images.
        return {rkFW::EUILayer::Up, rkFW::EUIDestroy::Close, rkFW::EUIArrange::Stack, "WinPanel", uiName};
    }
};

// Extends the manager's fixture with a UI root, a UI manager that knows one panel, and pictures
// read from the test's own folder.
class LanguageImageTest : public LanguageManagerTest {
protected:
    LanguageImageTest() {
        // Registration comes ahead of Instantiate, which builds the UI root and its components
        // from the scene's JSON.
        engine::RegisterRenderComponents();
        rkFW::RegisterFrameworkUiComponents();
        engine::ui::Screen::SetResolution(1080, 2340);
        // Must be read before SetDataPath below, since that call moves the folder DataPath
        // returns.
        std::ifstream file(engine::Paths::DataPath() + "/Scenes/Boot.json");
        const nlohmann::json boot = nlohmann::json::parse(file);
        // Builds only the tree called UIRoot and leaves out the rest of the boot scene. The name
        // is set again on the new object because Find looks it up by that name right after.
        for (const auto& tree : boot.at("objects"))
            if (tree.at("name") == "UIRoot")
                engine::Instantiate(engine::Prefab("Scenes/Boot.json", tree))->SetName("UIRoot");
        engine::GameObject::Find("UIRoot")->AddComponent<rkFW::UIManager>();
        rkFW::UIManager::Instance().uimaker = &catalogue;
        // The panel pictures are the fixtures'; the UI root came from the packaged boot scene.
        engine::Paths::SetDataPath(fixtures);
        LanguageManager& manager = ManagerIn("en_US");
        manager.SetConfig(ListOf(textRows));
    }
    // The data path is static and outlives the fixture, so without this call the tests that follow
    // would still read from the fixtures folder.
    ~LanguageImageTest() override { engine::Paths::SetDataPath(""); }

    static engine::ui::Image& MakeImage() {
        engine::GameObject* object = engine::GameObject::Create("Image");
        // A size of 10 by 10 differs from the picture's 64 by 32, so a test can see whether the
        // image took over the picture's own size.
        object->AddComponent<engine::ui::RectTransform>()->sizeDelta = {10, 10};
        return *object->AddComponent<engine::ui::Image>();
    }

    // Owned by the fixture. The UI manager is given only its address.
    WinPanelCatalogue catalogue;
};

TEST_F(LanguageImageTest, APictureKeyLoadsThePictureItsTextNamesFromTheImagesFolderBesideThePanel) {
    std::vector<std::string> reports;
    LanguageManager::Instance().GetUIImage(
        "UI/Settlement/WinPanel", "next_image",
        [&](const std::string& name, std::shared_ptr<engine::ui::Sprite> sprite) {
            // The width goes into the report, so that a wrong picture under the right name would
            // be noticed.
            reports.push_back(name + (sprite ? " " + std::to_string(static_cast<int>(sprite->rect().width)) : " none"));
        });
    EXPECT_TRUE(reports.empty()) << "the picture arrives on a later frame";
    app->RunFrames(2);
    // In English the key next_image has the text btn_next, and that text names the file in the
    // panel's Images folder. The callback gets the full picture path, not the key.
    EXPECT_EQ(reports, std::vector<std::string>{"UI/Settlement/Images/btn_next 64"});
}

TEST_F(LanguageImageTest, AKeyWithoutATextReportsNothingAtOnce) {
    std::vector<std::string> reports;
    LanguageManager::Instance().GetUIImage("UI/Settlement/WinPanel", "no_such_key",
                                           [&](const std::string& name, std::shared_ptr<engine::ui::Sprite> sprite) {
                                               reports.push_back(name + (sprite ? " picture" : " none"));
                                           });
    // No frame has run. Without a text there is nothing to load, so the callback comes inside the
    // call, with the key as the name and a null sprite.
    EXPECT_EQ(reports, std::vector<std::string>{"no_such_key none"});
}

TEST_F(LanguageImageTest, SetImagePutsThePictureIntoTheImageAtItsOwnSizeOrClearsIt) {
    LanguageManager& manager = LanguageManager::Instance();
    engine::ui::Image& native = MakeImage();
    engine::ui::Image& stretched = MakeImage();
    engine::ui::Image& cleared = MakeImage();
    // Begins with a picture, so a null sprite afterwards shows that it was taken away and not
    // merely never set.
    cleared.sprite = std::make_shared<engine::ui::Sprite>(std::make_shared<engine::Texture2D>(4, 4));
    // The last argument decides the size: true resizes the rect to the picture's 64 by 32, false
    // leaves the 10 by 10 it had.
    manager.SetImage("UI/Settlement/WinPanel", native, "next_image", true);
    manager.SetImage("UI/Settlement/WinPanel", stretched, "next_image", false);
    manager.SetImage("UI/Settlement/WinPanel", cleared, "no_such_key", true);
    EXPECT_EQ(cleared.sprite, nullptr) << "a key without a text clears the image at once";
    // The two pictures that exist arrive during these frames, which is why their sprites are
    // checked only afterwards.
    app->RunFrames(2);

    ASSERT_TRUE(native.sprite);
    EXPECT_EQ(native.GetComponent<engine::ui::RectTransform>()->sizeDelta, engine::Vector2(64, 32));
    ASSERT_TRUE(stretched.sprite);
    EXPECT_EQ(stretched.GetComponent<engine::ui::RectTransform>()->sizeDelta, engine::Vector2(10, 10));
}

TEST_F(LanguageImageTest, WithoutAPanelCatalogueThePictureIsLoggedAndReportedAsNothing) {
    // Takes back the catalogue set by the constructor. The key still has its text, but without a
    // catalogue the panel's folder cannot be worked out.
    rkFW::UIManager::Instance().uimaker = nullptr;
    std::vector<std::string> reports;
    LogCapture log;
    LanguageManager::Instance().GetUIImage("UI/Settlement/WinPanel", "next_image",
                                           [&](const std::string& name, std::shared_ptr<engine::ui::Sprite> sprite) {
                                               reports.push_back(name + (sprite ? " picture" : " none"));
                                           });
    // The callback gets the key next_image here, while the log line names the picture btn_next
    // that the key stands for.
    EXPECT_EQ(reports, std::vector<std::string>{"next_image none"});
    EXPECT_EQ(log.Count(LogLevel::Error, "no panel catalogue, so the picture 'btn_next' of UI/Settlement/WinPanel"), 1);
}

/// A view that registers one text for localisation, as the game's panels do.
class TitleView : public rkFW::ViewBase {
protected:
    // Find goes by the object's name, so each panel below gets a child called Title before its
    // view starts.
    void Init() override { AddMultiLanguageText(Find<engine::ui::Text>("Title"), "win_next"); }
};

TEST_F(LanguageManagerTest, TheManagerFillsTheTextsViewsRegisterWithTheLanguagesFont) {
    {
        ScopedLocale locale("ja_JP.UTF-8");
        LanguageManager::Instance().Init(cjkFont, latinFont);
    }
    LanguageManager::Instance().SetConfig(ListOf(textRows));
    // These frames let the font load finish before the panel exists, so its text can get the font
    // as soon as the view registers it.
    app->RunFrames(2);

    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::GameObject* title = engine::GameObject::Create("Title");
    title->transform().SetParent(&panel->transform(), false);
    auto* text = title->AddComponent<engine::ui::Text>();
    text->font = ownFont;
    panel->AddComponent<TitleView>();
    // The view registers its text and the manager fills it within this one frame. Nothing in the
    // test calls SetText itself.
    app->RunFrames(1);
    EXPECT_EQ(text->text, "次へ");
    ASSERT_TRUE(text->font);
    EXPECT_EQ(text->font->source(), "Fonts/DroidSansFallbackFull.ttf");


    // A manager that has gone leaves the views as they are instead of pointing them at nothing.
    engine::Object::Destroy(&LanguageManager::Instance().gameObject());
    // A frame passes before the next panel is made, so the manager is gone by the time that
    // panel's view registers its text.
    app->RunFrames(1);
    engine::GameObject* laterPanel = engine::GameObject::Create("Later");
    engine::GameObject* laterTitle = engine::GameObject::Create("Title");
    laterTitle->transform().SetParent(&laterPanel->transform(), false);
    auto* untouched = laterTitle->AddComponent<engine::ui::Text>();
    // A known starting text tells the outcomes apart: a filled text would read "次へ", a bare key
    // would read "win_next", and an untouched one keeps this value.
    untouched->text = "kept";
    laterPanel->AddComponent<TitleView>();
    app->RunFrames(1);
    EXPECT_EQ(untouched->text, "kept");
}

}  // namespace
