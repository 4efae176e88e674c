#pragma once
// Layer numbers and masks by layer name, from the project's named layers (ProjectSettings).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    /// The number of the named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of layer `layer`; empty when the slot is unnamed or outside 0..31.
    static const std::string& LayerToName(int layer);
    /// The mask with the bit (1 << number) of each named layer set; unknown names add nothing.
    template <class... Names>
    static int32_t GetMask(const Names&... names) {
        return MaskOf({std::string_view(names)...});
    }

private:
    static int32_t MaskOf(std::initializer_list<std::string_view> names);
};

}  // namespace engine
