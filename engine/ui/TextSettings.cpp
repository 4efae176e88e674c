/*
 * Supplies the serialized names of the layout enums and turns an anchor into numeric factors. The
 * name tables and the arithmetic both rely on the numeric order of the enum values.
 */
#include "engine/ui/TextSettings.h"

namespace engine::ui {
namespace {

constexpr EnumName TextAnchorNames[] = {
    {0, "UpperLeft"},  {1, "UpperCenter"},  {2, "UpperRight"},  {3, "MiddleLeft"}, {4, "MiddleCenter"},
    {5, "MiddleRight"}, {6, "LowerLeft"}, {7, "LowerCenter"}, {8, "LowerRight"},
};
constexpr EnumName HorizontalWrapModeNames[] = {{0, "Wrap"}, {1, "Overflow"}};
constexpr EnumName VerticalWrapModeNames[] = {{0, "Truncate"}, {1, "Overflow"}};

}  // namespace

std::span<const EnumName> FieldEnumNames(TextAnchor) { return TextAnchorNames; }
std::span<const EnumName> FieldEnumNames(HorizontalWrapMode) { return HorizontalWrapModeNames; }
std::span<const EnumName> FieldEnumNames(VerticalWrapMode) { return VerticalWrapModeNames; }

// Anchors run row by row, three to a row, from the top. MiddleRight is 5: 5 % 3 = 2 gives x = 1,
// and 5 / 3 = 1 gives y = 0.5.
Vector2 AlignmentFactors(TextAnchor anchor) {
    const int value = static_cast<int>(anchor);
    return {static_cast<float>(value % 3) * 0.5f, 1.0f - static_cast<float>(value / 3) * 0.5f};
}

}  // namespace engine::ui
