/*
 * Turns UTF-8 text into pen positions and then into glyph quads. Layout and the two Preferred
 * functions share one path: decode, drop carriage returns, split into index ranges with
 * LineBreaker, then measure with common width and height helpers, so measuring and drawing break
 * text alike. AppendQuads takes a finished layout and is the one step that asks the font to
 * rasterise. A Line holds indices into the decoded characters, so it is meaningful only beside the
 * string it was broken from.
 */
#include "engine/ui/internal/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Utf8.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectPlacement.h"

namespace engine::ui {
namespace {

/// A line: characters [begin, end) of the text, trailing spaces left out.
struct Line {
    size_t begin;
    size_t end;
};

// The ideographic space 0x3000 also lies inside the IsCjk range, so the breaker has to test for
// spaces first. A no-break space is not listed and therefore joins the words around it.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

/// Ideographs, kana, hangul and full-width forms: a line may break before or after any of them.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Greedy breaker: each word goes on the current line if it fits, otherwise it opens the next. It
// keeps references to the text and font, which must outlive it, and Break moves the result out, so
// an instance serves one call.
class LineBreaker {
public:
    LineBreaker(const std::u32string& text, const Font& font, float size, std::optional<float> wrapWidth)
        : text_(text), font_(font), size_(size), wrapWidth_(wrapWidth) {}

    std::vector<Line> Break() {
        size_t paragraph = 0;
        // The index runs one past the last character so that the end of the text closes the last
        // paragraph. "a\n" thus gives two lines, the second empty.
        for (size_t i = 0; i <= text_.size(); ++i) {
            if (i == text_.size() || text_[i] == U'\n') {
                BreakParagraph(paragraph, i);
                paragraph = i + 1;
            }
        }
        return std::move(lines_);
    }

private:
    void BreakParagraph(size_t begin, size_t end) {
        lineBegin_ = lineEnd_ = begin;
        lineWidth_ = 0;
        float spaces = 0;  // width of the spaces waiting between the line and the next word
        for (size_t i = begin; i < end;) {
            if (IsSpace(text_[i])) {
                spaces += font_.Advance(text_[i++], size_);
                continue;
            }
            // A CJK character is a word of its own, which is what allows a break on either side of
            // it; other characters run on to the next space or CJK character.
            size_t wordEnd = i + 1;
            if (!IsCjk(text_[i]))
                while (wordEnd < end && !IsSpace(text_[wordEnd]) && !IsCjk(text_[wordEnd])) ++wordEnd;
            float word = 0;
            for (size_t k = i; k < wordEnd; ++k) word += font_.Advance(text_[k], size_);
            // The waiting spaces count toward the fit but vanish at a break, since lineEnd_ still
            // sits after the last word. With width 10 and advances of 1, "aaaa bbbb cc" reaches 9,
            // then 9 + 1 + 2 = 12 does not fit, so "cc" starts a new line at index 10.
            if (HasContent() && !Fits(lineWidth_ + spaces + word)) {
                NewLine(i);
                spaces = 0;
            }
            if (!HasContent() && !Fits(spaces + word)) {
                // Longer than a whole line: it breaks between its characters.
                lineWidth_ += spaces;
                for (size_t k = i; k < wordEnd; ++k) {
                    const float advance = font_.Advance(text_[k], size_);
                    // Requiring content first puts at least one character on each line, even when
                    // the width is zero or narrower than a glyph. With width 2 and advances of 1,
                    // "abcde" becomes "ab", "cd", "e".
                    if (HasContent() && !Fits(lineWidth_ + advance)) NewLine(k);
                    lineWidth_ += advance;
                    lineEnd_ = k + 1;
                }
            } else {
                lineWidth_ += spaces + word;
                lineEnd_ = wordEnd;
            }
            spaces = 0;
            i = wordEnd;
        }
        // Pushed even when no word was found, so a blank paragraph still takes up a line of
        // height.
        lines_.push_back({lineBegin_, lineEnd_});
    }

    bool HasContent() const { return lineEnd_ > lineBegin_; }
    // Without a wrap width everything fits. The small tolerance keeps float rounding from wrapping
    // text in a rectangle sized to that text's own width.
    bool Fits(float width) const { return !wrapWidth_ || width <= *wrapWidth_ + 0.001f; }
    void NewLine(size_t next) {
        lines_.push_back({lineBegin_, lineEnd_});
        lineBegin_ = lineEnd_ = next;
        lineWidth_ = 0;
    }

    const std::u32string& text_;
    const Font& font_;
    float size_;
    std::optional<float> wrapWidth_;
    std::vector<Line> lines_;
    size_t lineBegin_ = 0, lineEnd_ = 0;
    float lineWidth_ = 0;
};

std::vector<Line> BreakLines(const std::u32string& text, const TextSettings& settings, bool wrap) {
    // Empty text has no lines at all, so its preferred height is 0, whereas a lone "\n" gives two.
    if (text.empty()) return {};
    std::optional<float> wrapWidth;
    if (wrap && settings.horizontalOverflow == HorizontalWrapMode::Wrap) wrapWidth = std::max(settings.extents.x, 0.0f);
    return LineBreaker(text, *settings.font, settings.fontSize, wrapWidth).Break();
}

/// Advance of the character at `index` on its line, kerning with its right neighbour included.
float AdvanceOnLine(const std::u32string& text, const Line& line, size_t index, const Font& font, float size) {
    float advance = font.Advance(text[index], size);
    // The last character of a line gets no kerning, because its neighbour in the text is drawn on
    // another line or is a trailing space left out.
    if (index + 1 < line.end) advance += font.Kerning(text[index], text[index + 1], size);
    return advance;
}

float LineWidth(const std::u32string& text, const Line& line, const Font& font, float size) {
    float width = 0;
    for (size_t i = line.begin; i < line.end; ++i) width += AdvanceOnLine(text, line, i, font, size);
    return width;
}

float LineHeight(const TextSettings& settings) {
    return settings.font->LineHeight(settings.fontSize) * settings.lineSpacing;
}

/// The characters the layout places: the code points of `text` without carriage returns, so that
/// "\r\n" breaks a line as "\n" does.
std::u32string CharactersOf(std::string_view text) {
    std::u32string characters = Utf8::Decode(text);
    std::erase(characters, U'\r');
    return characters;
}

}  // namespace

TextLayout TextGenerator::Layout(std::string_view text, const TextSettings& settings) {
    TextLayout layout;
    if (!settings.font) return layout;
    const Font& font = *settings.font;
    const std::u32string characters = CharactersOf(text);
    const std::vector<Line> lines = BreakLines(characters, settings, true);
    layout.lineCount = static_cast<int>(lines.size());

    const float lineHeight = LineHeight(settings);
    size_t shown = lines.size();
    // Only whole lines are shown: a height of 50 with lines of 20 shows 2. The lineHeight test
    // guards the division.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0)
        shown = std::min(shown, static_cast<size_t>(std::floor((settings.extents.y + 0.001f) / lineHeight)));
    const Vector2 factors = AlignmentFactors(settings.alignment);
    // Distance from the rectangle's top down to the first line. Height 100, two shown lines of 20
    // and a vertical factor of 0.5 give (100 - 40) * 0.5 = 30.
    const float top = (settings.extents.y - static_cast<float>(shown) * lineHeight) * (1 - factors.y);
    const float ascent = font.Ascent(settings.fontSize);

    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        const float width = LineWidth(characters, line, font, settings.fontSize);
        layout.width = std::max(layout.width, width);
        // Truncated lines are skipped only after being measured, so layout.width, like lineCount,
        // covers them too.
        if (k >= shown) continue;
        float x = (settings.extents.x - width) * factors.x;
        // Negated because y points up from the top edge: top 30, line index 1, line height 20 and
        // ascent 16 put the baseline at -66.
        const float baseline = -(top + static_cast<float>(k) * lineHeight + ascent);
        for (size_t i = line.begin; i < line.end; ++i) {
            layout.characters.push_back({characters[i], {x, baseline}});
            x += AdvanceOnLine(characters, line, i, font, settings.fontSize);
        }
    }
    return layout;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings) {
    if (!settings.font) return 0;
    const std::u32string characters = CharactersOf(text);
    float widest = 0;
    // Passing false overrides the wrap mode in the settings, leaving "\n" as the only break.
    for (const Line& line : BreakLines(characters, settings, false))
        widest = std::max(widest, LineWidth(characters, line, *settings.font, settings.fontSize));
    return widest;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings) {
    if (!settings.font) return 0;
    return static_cast<float>(BreakLines(CharactersOf(text), settings, true).size()) * LineHeight(settings);
}

void TextGenerator::AppendQuads(const TextLayout& layout, const TextSettings& settings, const Rect& local,
                                const RectPlacement& placement, int pixelSize, Color color, QuadBatch& batch) {
    if (!settings.font || pixelSize <= 0) return;
    Font& font = *settings.font;
    // Local units per pixel of the drawn glyphs.
    const float unitsPerPixel = settings.fontSize / static_cast<float>(pixelSize);
    for (const TextLayout::PlacedCharacter& placed : layout.characters) {
        const Font::Glyph* glyph = font.RasteriseGlyph(placed.character, pixelSize);
        // Skipping a missing glyph moves nothing else, as the pen positions were fixed in Layout.
        if (!glyph) continue;
        const Vector2 topLeft{local.xMin() + placed.pen.x + glyph->offset.x * unitsPerPixel,
                              local.yMax() + placed.pen.y + glyph->offset.y * unitsPerPixel};
        const Vector2 size = glyph->atlasRect.size() * unitsPerPixel;
        // The rectangle starts at its lowest y, hence the glyph height subtracted from the top
        // edge.
        batch.AddQuad(placement.ToScreen(Rect{topLeft.x, topLeft.y - size.y, size.x, size.y}), glyph->atlasRect, color,
                      glyph->atlas);
    }
}

}  // namespace engine::ui
