// UI objects in the object-tree format and UI assets in the resource store: the demo panel, its
// references and copies, sprites decoded from PNG files, and files that are not what they claim.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiScene.h"

using namespace engine;
using namespace engine::ui;

namespace {

using UiAssetsTest = engine::ui::testing::UiScene;

// Every value checked below comes from the stored prefab, so editing the demo panel means editing
// these numbers too. A reference such as fillRect is compared by pointer with the component found
// by path, which proves that it was resolved to the object inside this instance.
TEST_F(UiAssetsTest, TheDemoPanelBuildsWithEveryFieldAndReference) {
    LogCapture log;
    std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>("UI/Demo/DemoPanel");
    ASSERT_NE(prefab, nullptr);
    GameObject* panel = Instantiate(*prefab, &MakeCanvas()->transform());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    // The capture is opened before the load, so it also covers messages logged while the prefab is
    // read, not just those from Instantiate.
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << "no field name is misspelt";

    auto* slider = panel->transform().Find("Slider")->gameObject().GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(slider->fillRect, panel->transform().Find("Slider/Fill Area/Fill")->gameObject().GetComponent<RectTransform>());
    auto* toggle = panel->transform().Find("Toggle")->gameObject().GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->graphic, panel->transform().Find("Toggle/Checkmark")->gameObject().GetComponent<Image>());
    auto* title = panel->transform().Find("Title")->gameObject().GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Lawnshot");
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(title->raycastTarget);
    EXPECT_EQ(panel->GetComponent<Image>()->cornerRadius, 32);
    // The 400 × 520 panel sits centred on the fixture's 540 × 960 screen: (540 - 400) / 2 = 70 and
    // (960 - 520) / 2 = 220.
    EXPECT_EQ(panel->GetComponent<RectTransform>()->screenRect(), Rect(70, 220, 400, 520));
}

// Copies a live object instead of the prefab. The slider and title are changed first, because a
// copy made from the prefab's stored values would show 0.5 and the old title and fail here.
TEST_F(UiAssetsTest, ACopyKeepsItsValuesAndPointsIntoItself) {
    std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>("UI/Demo/DemoPanel");
    ASSERT_NE(prefab, nullptr);
    GameObject* panel = Instantiate(*prefab, &MakeCanvas()->transform());
    auto* slider = panel->transform().Find("Slider")->gameObject().GetComponent<Slider>();
    slider->SetValue(0.8f);
    panel->transform().Find("Title")->gameObject().GetComponent<Text>()->text = "Copied";

    GameObject* copy = Instantiate(*panel, panel->transform().parent());
    auto* copiedSlider = copy->transform().Find("Slider")->gameObject().GetComponent<Slider>();
    EXPECT_FLOAT_EQ(copiedSlider->value(), 0.8f);
    // The reference has to be moved to the copy's own Fill. If it still pointed at the original's,
    // moving the copied slider would resize the bar of the source panel.
    EXPECT_EQ(copiedSlider->fillRect, copy->transform().Find("Slider/Fill Area/Fill")->gameObject().GetComponent<RectTransform>());
    // The fill is sized through its anchor, which follows the slider value: 0.8 gives a right
    // anchor of 0.8 across the full height.
    EXPECT_EQ(copiedSlider->fillRect->anchorMax, Vector2(0.8f, 1));
    EXPECT_EQ(copy->transform().Find("Title")->gameObject().GetComponent<Text>()->text, "Copied");
}

// Gives each test a resource store of its own in a temporary folder, holding just the files the
// test writes.
class UiFilesTest : public engine::ui::testing::UiScene {
protected:
    void SetUp() override {
        Paths::SetDataPath(folder.Path().string());
        // The folders must exist before a test writes into them, since neither ofstream nor
        // stbi_write_png creates directories.
        std::filesystem::create_directories(folder.Path() / "Resources" / "Images");
        std::filesystem::create_directories(folder.Path() / "Resources" / "Fonts");
    }
    // Runs before the folder member is destroyed, so the global data path does not go on naming a
    // deleted folder in later tests.
    void TearDown() override { Paths::SetDataPath(""); }
    // The path is relative to Resources. Binary mode keeps the bytes as given, and the temporary
    // stream is flushed and closed at the end of the statement, so the file is complete before a
    // Load.
    void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(folder.File("Resources/" + path), std::ios::binary) << bytes;
    }
    TemporaryFolder folder;
};

TEST_F(UiFilesTest, ASpriteIsDecodedFromAPngWithItsSizeAndPixels) {
    // 3 × 2: a red top row, a blue bottom row.
    const std::vector<unsigned char> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                             0, 0, 255, 128, 0, 0, 255, 128, 0, 0, 255, 128};
    // The last argument is the row stride in bytes, 3 pixels × 4 channels = 12. The function
    // returns 0 when it can't write.
    ASSERT_NE(stbi_write_png(folder.File("Resources/Images/flag.png").c_str(), 3, 2, 4, rgba.data(), 12), 0);
    std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>("Images/flag");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 3, 2));
    EXPECT_EQ(sprite->texture()->pixels(), rgba) << "top row first";

    GameObject* built = ObjectTreeReader::Read(
        nlohmann::json::parse(R"({"name": "Flag", "components": [{"type": "Image", "sprite": {"asset": "Images/flag"}}]})"),
        &MakeCanvas()->transform(), "test");
    ASSERT_NE(built, nullptr);
    // Compares the pointers, so an equal picture decoded a second time would fail.
    EXPECT_EQ(built->GetComponent<Image>()->sprite, sprite) << "images share the cached sprite";
}

// Each bad file must give null and one error, without an exception. The truncated font is built
// with an explicit length of 12, because its data begins with a zero byte and would otherwise end
// there.
TEST_F(UiFilesTest, FilesThatAreNotPicturesOrFontsAreLoggedAndGiveNothing) {
    Write("Images/broken.png", "not a png at all");
    Write("Fonts/broken.ttf", "not a font either");
    Write("Fonts/empty.ttf", "");
    // A font header that claims 4,000 tables in a file of a few bytes.
    Write("Fonts/truncated.ttf", std::string("\x00\x01\x00\x00\x0F\xA0\x00\x00\x00\x00\x00\x00", 12));
    LogCapture log;
    EXPECT_EQ(Resources::Load<Sprite>("Images/broken"), nullptr);
    EXPECT_EQ(Resources::Load<Font>("Fonts/broken"), nullptr);
    EXPECT_EQ(Resources::Load<Font>("Fonts/empty"), nullptr);
    EXPECT_EQ(Resources::Load<Font>("Fonts/truncated"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Sprite 'Images/broken.png' is not a picture"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "is not a TrueType font"), 3);
}

// The fixture's folder holds no font, so the default one can't be found. Both measurements need
// it, yet the error may appear just once.
TEST_F(UiFilesTest, WithoutTheDefaultFontTextsMeasureNothingAndItIsLoggedOnce) {
    LogCapture log;
    // The element has a size of its own, 100 × 40, so the zeros below are not taken from its
    // rectangle.
    Text* text = Make<Text>("Text", *MakeCanvas(), {0, 0}, {100, 40});
    text->text = "hello";
    EXPECT_EQ(text->preferredWidth(), 0);
    EXPECT_EQ(text->preferredHeight(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "default UI font"), 1);
}

}  // namespace
