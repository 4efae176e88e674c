#pragma once
// A TrueType font of the resource store (.ttf): metrics for laying text out at any size, and an
// atlas texture into which glyphs are drawn at the pixel sizes the screen asks for, on first use.
// Any code point the font holds can be drawn, CJK included; one it lacks is measured and drawn
// with the fallback font when that has it (a CJK font without Latin digits takes them from the UI
// font), and shows as the font's missing-glyph box otherwise.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/assets/ResourceFile.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

class Font {
public:
    /// One glyph drawn into the atlas at one pixel size.
    struct Glyph {
        /// Where it lies in the atlas, in texels from the atlas's top-left corner.
        Rect atlasRect;
        /// From the pen position on the baseline to the picture's top-left corner, pixels, y up.
        Vector2 offset;
        /// The atlas the glyph lies in: its font's, or the fallback's.
        std::shared_ptr<Texture2D> atlas;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The resource loader for .ttf files: null (logged) when the file holds no usable font.
    static std::shared_ptr<Font> Load(const ResourceFile& file);
    /// The UI's font when a text names none: "Fonts/DejaVuSans" of the resource store. Null when it
    /// is missing, which is logged once.
    static std::shared_ptr<Font> Default();

    /// The file the font was read from, for log lines.
    const std::string& source() const { return source_; }
    /// Whether the font itself holds the character (its fallback aside).
    bool HasCharacter(char32_t character) const;
    /// The font that measures and draws the characters this one lacks; null for none. Only the
    /// fallback's own characters are taken from it, never its fallback's.
    void SetFallback(std::shared_ptr<Font> font) { fallback_ = std::move(font); }
    const std::shared_ptr<Font>& fallback() const { return fallback_; }

    // Metrics at `size` units per em (a text's font size); results are in the same units.
    /// Height of the tallest glyphs above the baseline.
    float Ascent(float size) const;
    /// Depth of the lowest glyphs below the baseline (a negative number).
    float Descent(float size) const;
    /// Distance between the baselines of two lines.
    float LineHeight(float size) const;
    float Advance(char32_t character, float size) const;
    /// Extra space between two neighbouring characters (usually zero or negative); none between
    /// characters drawn from different fonts.
    float Kerning(char32_t left, char32_t right, float size) const;

    /// The character drawn at `pixelSize` pixels per em, drawn into the atlas (the fallback's for a
    /// character taken from it) on first use. Null for characters without pixels (spaces) and
    /// when the atlas is full (logged once).
    const Glyph* RasteriseGlyph(char32_t character, int pixelSize);
    const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }

private:
    struct Face;
    /// This font, or the fallback when only the fallback holds `character`.
    const Font& FontFor(char32_t character) const;
    /// A free spot for a `width` × `height` picture in the atlas, growing it when needed.
    std::optional<Vector2> Allocate(int width, int height);

    Font(std::string source, std::unique_ptr<Face> face);

    std::string source_;
    std::unique_ptr<Face> face_;
    std::shared_ptr<Texture2D> atlas_;
    std::shared_ptr<Font> fallback_;
    std::map<std::pair<int, int>, std::optional<Glyph>> glyphs_;  // by glyph index and pixel size
    // Shelf packing: glyphs fill rows left to right; a row is as tall as its tallest glyph.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool atlasFullLogged_ = false;
};

}  // namespace engine::ui
