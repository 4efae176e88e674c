// Text measured and laid out with the packaged DejaVu font: preferred sizes, wrapping, alignment,
// UTF-8 and fonts that fall back on another, all without a window.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"
#include "engine/ui/internal/TextGenerator.h"

using namespace engine;
using namespace engine::ui;

namespace {

class TextTest : public engine::ui::testing::UiScene {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
    // Font::Default() without checking it again.
    void SetUp() override { ASSERT_NE(Font::Default(), nullptr) << "the build copies DejaVuSans into the resources"; }

    // The font size matches the one in Settings, so that component measurements and direct
    // TextGenerator results can be compared.
    Text* MakeText(const std::string& content, Vector2 size = {300, 200}) {
        Text* text = Make<Text>("Text", *MakeCanvas(), {0, 0}, size);
        text->text = content;
        text->fontSize = 20;
        return text;
    }
    static TextSettings Settings(Vector2 extents, TextAnchor alignment = TextAnchor::UpperLeft) {
        return {.font = Font::Default(), .fontSize = 20, .alignment = alignment, .extents = extents};
    }
};

TEST_F(TextTest, PreferredWidthGrowsWithTheTextAndHeightWithItsLines) {
    Text* text = MakeText("5");
    const float one = text->preferredWidth();
    const float oneLine = text->preferredHeight();
    EXPECT_GT(one, 5);
    text->text = "1000";
    EXPECT_NEAR(text->preferredWidth(), 4 * one, 0.01f) << "DejaVu digits share one advance";
    EXPECT_FLOAT_EQ(text->preferredHeight(), oneLine);
    EXPECT_NEAR(oneLine, Font::Default()->LineHeight(20), 1e-4f);

    // Width is the maximum over the paragraphs, not their sum: four digits against one. Height
    // adds up, giving two lines.
    text->text = "1000\n5";
    EXPECT_NEAR(text->preferredWidth(), 4 * one, 0.01f) << "the widest paragraph counts";
    EXPECT_FLOAT_EQ(text->preferredHeight(), 2 * oneLine);

    text->fontSize = 40;
    EXPECT_NEAR(text->preferredWidth(), 8 * one, 0.02f) << "sizes scale linearly";
    // Empty text has no height at all, not the height of one blank line.
    text->text.clear();
    EXPECT_EQ(text->preferredWidth(), 0);
    EXPECT_EQ(text->preferredHeight(), 0);
}

TEST_F(TextTest, LongTextWrapsAtSpacesToTheRectangleWidthWhilePreferredWidthDoesNot) {
    const std::string sentence = "the mower cuts every tuft of grass it touches";
    Text* text = MakeText(sentence, {120, 400});
    const float oneLine = Font::Default()->LineHeight(20);
    // The preferred width is that of the unwrapped sentence, while the preferred height depends on
    // wrapping at the rectangle's 120 units.
    EXPECT_GT(text->preferredWidth(), 120);
    EXPECT_GE(text->preferredHeight(), 3 * oneLine);

    const TextLayout layout = TextGenerator::Layout(sentence, Settings({120, 400}));
    EXPECT_EQ(static_cast<float>(layout.lineCount) * oneLine, text->preferredHeight());
    EXPECT_LE(layout.width, 120.01f);
    // Every line starts with a letter: the spaces at a break are dropped.
    float lastBaseline = 1;
    // Baselines lie below the top edge and so are negative. The starting value 1 matches none of
    // them, which makes the first character count as a line start too.
    for (const auto& placed : layout.characters) {
        if (placed.pen.y != lastBaseline) {
            EXPECT_NE(placed.character, U' ');
            EXPECT_FLOAT_EQ(placed.pen.x, 0) << "lines begin at the left edge";
            lastBaseline = placed.pen.y;
        }
    }

    // The sentence holds no line break, so without wrapping it is a single line however narrow the
    // rectangle is.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(text->preferredHeight(), oneLine);
}

TEST_F(TextTest, AWordLongerThanTheLineBreaksBetweenItsCharactersAndCjkBreaksAnywhere) {
    const TextLayout word = TextGenerator::Layout("abcdefghijklmnopqrstuvwxyz", Settings({60, 400}));
    EXPECT_GT(word.lineCount, 3);
    EXPECT_EQ(word.characters.size(), 26u) << "no character is lost";

    // Six characters of three bytes each: the expected count of 6, not 18, also shows that layout
    // works on decoded characters.
    const std::string cjk = "\xE5\x89\xB2\xE8\x8D\x89\xE6\x9C\xBA\xE5\x89\xB2\xE8\x8D\x89\xE6\x9C\xBA";  // 割草机割草机
    const TextLayout ideographs = TextGenerator::Layout(cjk, Settings({45, 400}));
    EXPECT_EQ(ideographs.characters.size(), 6u);
    EXPECT_GT(ideographs.lineCount, 1) << "a run without spaces still wraps";
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
    const Vector2 box{300, 100};
    // Measured separately, so that the expected positions below come from the text's own width and
    // not from a number tied to this font.
    const float width = TextGenerator::PreferredWidth("Hi", Settings(box));
    const Font& font = *Font::Default();
    const TextLayout upperLeft = TextGenerator::Layout("Hi", Settings(box, TextAnchor::UpperLeft));
    const TextLayout middle = TextGenerator::Layout("Hi", Settings(box, TextAnchor::MiddleCenter));
    const TextLayout lowerRight = TextGenerator::Layout("Hi", Settings(box, TextAnchor::LowerRight));

    EXPECT_FLOAT_EQ(upperLeft.characters[0].pen.x, 0);
    // A pen position is on the baseline, with y falling from 0 at the top of the rectangle. The
    // first baseline is therefore one ascent below the top, not at it.
    EXPECT_NEAR(upperLeft.characters[0].pen.y, -font.Ascent(20), 1e-3f);
    EXPECT_NEAR(middle.characters[0].pen.x, (300 - width) / 2, 1e-3f);
    // Centring puts half of the unused height above the line, then the ascent down to the
    // baseline. Lower alignment puts all of the unused height there.
    EXPECT_NEAR(middle.characters[0].pen.y, -((100 - font.LineHeight(20)) / 2 + font.Ascent(20)), 1e-3f);
    EXPECT_NEAR(lowerRight.characters[0].pen.x, 300 - width, 1e-3f);
    EXPECT_NEAR(lowerRight.characters[0].pen.y, -(100 - font.LineHeight(20) + font.Ascent(20)), 1e-3f);
}

TEST_F(TextTest, LinesThatDoNotFitAreTruncatedUnlessTheyMayOverflow) {
    const float line = Font::Default()->LineHeight(20);
    // Room for two and a half lines: the third would end beyond the rectangle, so it is dropped
    // whole. The line breaks are not placed as characters, which leaves just "a" and "b".
    TextSettings settings = Settings({300, line * 2.5f});
    EXPECT_EQ(TextGenerator::Layout("a\nb\nc\nd", settings).characters.size(), 2u);
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextGenerator::Layout("a\nb\nc\nd", settings).characters.size(), 4u);
}

std::u32string PlacedCharacters(const TextLayout& layout) {
    std::u32string characters;
    for (const auto& placed : layout.characters) characters.push_back(placed.character);
    return characters;
}

// The text's bytes reach the layout as the engine decodes UTF-8 everywhere (a cut-off character is
// one U+FFFD), and a carriage return before a line break takes no place of its own.
TEST_F(TextTest, TheLayoutPlacesTheDecodedCharactersAndBreaksCarriageReturnLinesAsPlainOnes) {
    const TextSettings settings = Settings({300, 200});
    // E5 89 starts a three-byte character that the letter b cuts off, so both bytes together
    // become one U+FFFD and b survives. The literal is split there because "\x89b" would be read
    // as one longer hexadecimal escape. C3 A9 is a complete character, U+00E9.
    EXPECT_EQ(PlacedCharacters(TextGenerator::Layout("a\xE5\x89" "b\xC3\xA9", settings)), U"a\uFFFDb\u00E9");

    const TextLayout windows = TextGenerator::Layout("ab\r\ncd", settings);
    const TextLayout plain = TextGenerator::Layout("ab\ncd", settings);
    EXPECT_EQ(windows.lineCount, 2);
    // Fatal on a mismatch, because the loop below indexes both layouts with the length of one.
    ASSERT_EQ(PlacedCharacters(windows), PlacedCharacters(plain));
    for (size_t i = 0; i < plain.characters.size(); ++i) {
        EXPECT_EQ(windows.characters[i].pen.x, plain.characters[i].pen.x) << i;
        EXPECT_EQ(windows.characters[i].pen.y, plain.characters[i].pen.y) << i;
    }
}

TEST_F(TextTest, TheFontKnowsWhichCharactersItHolds) {
    const Font& font = *Font::Default();
    EXPECT_TRUE(font.HasCharacter(U'A'));
    EXPECT_TRUE(font.HasCharacter(U'\u0436')) << "Cyrillic zhe";
    EXPECT_FALSE(font.HasCharacter(U'\u5272')) << "DejaVu Sans has no ideographs; a CJK font would";
    EXPECT_GT(font.Advance(U'\u0436', 20), 0);
}

TEST_F(TextTest, CharactersAFontLacksAreMeasuredAndDrawnWithItsFallback) {
    std::shared_ptr<Font> cjk = Resources::Load<Font>("Fonts/DroidSansFallbackFull");
    ASSERT_NE(cjk, nullptr) << "the build copies the CJK font into the resources";
    std::shared_ptr<Font> latin = Font::Default();
    ASSERT_FALSE(cjk->HasCharacter(U'1')) << "the CJK font has no Latin digits";
    // A missing character still yields a glyph, unlike a space, which yields null. The atlas a
    // glyph points to tells which font drew it.
    const Font::Glyph* box = cjk->RasteriseGlyph(U'1', 20);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->atlas, cjk->atlas()) << "without a fallback: the font's own missing-glyph box";

    cjk->SetFallback(latin);
    EXPECT_FLOAT_EQ(cjk->Advance(U'1', 20), latin->Advance(U'1', 20));
    const Font::Glyph* digit = cjk->RasteriseGlyph(U'1', 20);
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->atlas, latin->atlas());
    // Pointer equality is meant: the CJK font hands out the very glyph the fallback holds, not a
    // copy of it.
    EXPECT_EQ(digit, latin->RasteriseGlyph(U'1', 20)) << "drawn once, in the fallback's atlas";
    const Font::Glyph* ideograph = cjk->RasteriseGlyph(U'\u5272', 20);
    ASSERT_NE(ideograph, nullptr);
    EXPECT_EQ(ideograph->atlas, cjk->atlas()) << "its own characters stay its own";
    // The digit now comes from the fallback and the ideograph from the font itself, and a pair
    // split between two fonts gets no kerning.
    EXPECT_EQ(cjk->Kerning(U'1', U'\u5272', 20), 0);
    EXPECT_EQ(cjk->RasteriseGlyph(U'\U000F0001', 20)->atlas, cjk->atlas()) << "neither font has it";
    // A fallback changes what is measured and drawn, but not this answer, so it cannot be used to
    // ask whether a character will be drawn properly.
    EXPECT_FALSE(cjk->HasCharacter(U'1')) << "the fallback's characters are not the font's";

    latin->SetFallback(latin);  // a font that is its own fallback draws its own box, without looping
    EXPECT_EQ(latin->RasteriseGlyph(U'\U000F0001', 20)->atlas, latin->atlas());
    latin->SetFallback(nullptr);  // the font would otherwise keep itself alive
}

TEST_F(TextTest, GlyphsAreDrawnIntoTheAtlasOnceAndSpacesNotAtAll) {
    Font& font = *Font::Default();
    const uint64_t before = font.atlas()->version();
    // The version check needs a glyph that is not in the atlas yet. Size 29 keeps it apart from
    // the sizes 20 and 40 the other tests use, since the default font may already have drawn
    // those.
    const Font::Glyph* glyph = font.RasteriseGlyph(U'W', 29);
    ASSERT_NE(glyph, nullptr);
    EXPECT_GT(glyph->atlasRect.width, 10);
    EXPECT_GT(glyph->offset.y, 10) << "a capital rises above the baseline";
    const uint64_t drawn = font.atlas()->version();
    EXPECT_GT(drawn, before);
    EXPECT_EQ(font.RasteriseGlyph(U'W', 29), glyph);
    EXPECT_EQ(font.atlas()->version(), drawn) << "the second request is served from the atlas";
    // A space has an advance but nothing to draw, so callers have to expect null for it.
    EXPECT_EQ(font.RasteriseGlyph(U' ', 29), nullptr);
}

TEST_F(TextTest, ATextDrawsOneQuadPerVisibleCharacterInOneRun) {
    Text* text = MakeText("Hi there");
    QuadBatch batch;
    text->PopulateQuads(batch, text->GetComponent<RectTransform>()->placement());
    // Eight characters less the space make 7 quads, and two triangles take 6 vertices per quad, 42
    // in all. They share one atlas texture, so a single run is enough.
    EXPECT_EQ(batch.vertices().size(), 7u * 6u);
    ASSERT_EQ(batch.runs().size(), 1u);
    EXPECT_EQ(batch.runs()[0].texture, Font::Default()->atlas());
}

}  // namespace
