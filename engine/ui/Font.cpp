/*
 * Loads a TrueType face, measures characters and draws their glyphs into one growing atlas per
 * font. Loading checks the table directory before stb_truetype parses the file, and yields no font
 * if a check fails. Advances and drawing share one fallback choice, so a character's width and
 * picture come from the same face. Drawing looks in the glyph cache first, then reserves atlas
 * space and writes coverage there.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine::ui {
namespace {

constexpr const char* DefaultFontPath = "Fonts/DejaVuSans";
constexpr int AtlasWidth = 1024;
constexpr int FirstAtlasHeight = 256;
constexpr int LargestAtlasHeight = 4096;
/// Transparent texels between neighbouring glyphs, so filtering never bleeds one into another.
constexpr int GlyphPadding = 1;

// Reads the most significant byte first, so 0x01 0x02 gives 258. Without the unsigned cast, bytes
// from 0x80 up would sign-extend over the higher bits.
uint32_t BigEndian(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

/// Whether `bytes` hold an sfnt font whose table directory lies inside the file, so the TrueType
/// reader never reads past its end while finding its tables.
bool HasSoundTableDirectory(const std::string& bytes) {
    if (bytes.size() < 12) return false;
    const uint32_t version = BigEndian(bytes, 0, 4);
    if (version != 0x00010000 && version != 0x74727565 /* true */ && version != 0x4F54544F /* OTTO */) return false;
    const size_t tables = BigEndian(bytes, 4, 2);
    if (tables == 0 || bytes.size() < 12 + 16 * tables) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = 12 + 16 * i;
        // Held in 64 bits because two 32-bit values can add up past 2^32 and wrap to a small sum
        // that would pass the test.
        const uint64_t offset = BigEndian(bytes, record + 8, 4), length = BigEndian(bytes, record + 12, 4);
        if (offset + length > bytes.size()) return false;
    }
    return true;
}

}  // namespace

struct Font::Face {
    std::string bytes;  // stb_truetype reads the file in place
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;

    float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
    int GlyphOf(char32_t character) const { return stbtt_FindGlyphIndex(&info, static_cast<int>(character)); }
};

Font::Font(std::string source, std::unique_ptr<Face> face)
    : source_(std::move(source)), face_(std::move(face)), atlas_(std::make_shared<Texture2D>(AtlasWidth, FirstAtlasHeight)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const ResourceFile& file) {
    auto face = std::make_unique<Face>();
    // The copy comes before parsing because info keeps a pointer into these bytes. Handing the
    // heap-allocated Face to the Font later leaves them in place.
    face->bytes = file.bytes;
    const auto* data = reinterpret_cast<const unsigned char*>(face->bytes.data());
    if (!HasSoundTableDirectory(face->bytes) || stbtt_InitFont(&face->info, data, 0) == 0) {
        Log::Error("Font '" + file.path + "' is not a TrueType font");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    if (face->ascent - face->descent <= 0) {
        Log::Error("Font '" + file.path + "' has no usable line height");
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(file.path, std::move(face)));
}

std::shared_ptr<Font> Font::Default() {
    std::shared_ptr<Font> font = Resources::Load<Font>(DefaultFontPath);
    static bool missingLogged = false;
    if (!font && !missingLogged) {
        missingLogged = true;
        Log::Error(std::string("The default UI font '") + DefaultFontPath + "' is missing; texts without a font are not shown");
    }
    return font;
}

bool Font::HasCharacter(char32_t character) const { return face_->GlyphOf(character) != 0; }

// The fallback is chosen only when it has the character; if neither font does, this one stays and
// its missing glyph is used. Just one level is searched, not the fallback's own fallback.
const Font& Font::FontFor(char32_t character) const {
    if (fallback_ && fallback_.get() != this && !HasCharacter(character) && fallback_->HasCharacter(character))
        return *fallback_;
    return *this;
}

float Font::Ascent(float size) const { return static_cast<float>(face_->ascent) * face_->Scale(size); }

float Font::Descent(float size) const { return static_cast<float>(face_->descent) * face_->Scale(size); }

// Descent is normally negative, so subtracting it adds the depth below the baseline: ascent 1900,
// descent -500 and no gap make 2400 units, or 18.75 pixels at size 16 with 2048 units per em.
float Font::LineHeight(float size) const {
    return static_cast<float>(face_->ascent - face_->descent + face_->lineGap) * face_->Scale(size);
}

float Font::Advance(char32_t character, float size) const {
    const Face& face = *FontFor(character).face_;
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, face.GlyphOf(character), &advance, &leftBearing);
    return static_cast<float>(advance) * face.Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    const Font& font = FontFor(left);
    // Glyph indices and kerning belong to one face, so a pair split between this font and its
    // fallback gets none.
    if (&FontFor(right) != &font) return 0;
    const Face& face = *font.face_;
    const int kern = stbtt_GetGlyphKernAdvance(&face.info, face.GlyphOf(left), face.GlyphOf(right));
    return static_cast<float>(kern) * face.Scale(size);
}

// Fills the atlas in shelves from left to right. With shelfX_ at 1000, a glyph 30 wide would end
// at 1031 with its padding, so it starts a new shelf below the tallest glyph of the last. An empty
// result means the glyph is too wide or the atlas would pass its largest height.
std::optional<Vector2> Font::Allocate(int width, int height) {
    if (width + GlyphPadding > AtlasWidth) return std::nullopt;
    if (shelfX_ + width + GlyphPadding > AtlasWidth) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    const int bottom = shelfY_ + std::max(shelfHeight_, height + GlyphPadding);
    if (bottom > atlas_->height()) {
        int grown = atlas_->height();
        while (grown < bottom && grown < LargestAtlasHeight) grown *= 2;
        if (grown < bottom) return std::nullopt;
        atlas_->SetHeight(grown);
    }
    const Vector2 spot{static_cast<float>(shelfX_), static_cast<float>(shelfY_)};
    shelfX_ += width + GlyphPadding;
    shelfHeight_ = std::max(shelfHeight_, height + GlyphPadding);
    return spot;
}

const Font::Glyph* Font::RasteriseGlyph(char32_t character, int pixelSize) {
    // The glyph lands in the fallback's own atlas and cache; the fallback has the character, so
    // the recursion ends there.
    if (&FontFor(character) != this) return fallback_->RasteriseGlyph(character, pixelSize);
    const int glyph = face_->GlyphOf(character);
    const auto key = std::make_pair(glyph, pixelSize);
    // Keyed by glyph index, so characters that share a glyph, such as those the font lacks, share
    // one entry. An entry without a value records a glyph with no pixels, such as a space.
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second ? &*found->second : nullptr;

    const float scale = face_->Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0, height = y1 - y0;
    std::optional<Glyph> drawn;
    if (width > 0 && height > 0) {
        std::optional<Vector2> spot = Allocate(width, height);
        if (!spot) {
            if (!atlasFullLogged_) {
                atlasFullLogged_ = true;
                Log::Error("Font atlas of '" + source_ + "' is full; further characters are not drawn");
            }
            return nullptr;  // not cached: nothing was drawn
        }
        std::vector<uint8_t> coverage(static_cast<size_t>(width) * static_cast<size_t>(height));
        stbtt_MakeGlyphBitmap(&face_->info, coverage.data(), width, height, width, scale, scale, glyph);
        atlas_->WriteCoverage(static_cast<int>(spot->x), static_cast<int>(spot->y), width, height, coverage.data());
        // The bitmap box counts y downwards from the baseline, so a top edge at y0 = -12 becomes
        // an offset of 12 upwards.
        drawn = Glyph{.atlasRect = {spot->x, spot->y, static_cast<float>(width), static_cast<float>(height)},
                      .offset = {static_cast<float>(x0), static_cast<float>(-y0)},
                      .atlas = atlas_};
    }
    auto inserted = glyphs_.emplace(key, drawn).first;
    return inserted->second ? &*inserted->second : nullptr;
}

}  // namespace engine::ui
