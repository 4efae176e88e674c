#pragma once
// Makes the UI components and assets known to scene files, prefabs, Instantiate and the resource
// store.

namespace engine {

/// Registers RectTransform, Canvas, CanvasScaler, Image, Text, Button, Toggle, Slider,
/// GridLayoutGroup and EventTrigger under their class names, and the loaders of sprites (.png,
/// .jpg) and fonts (.ttf). Safe to call more than once.
void RegisterUiComponents();

}  // namespace engine
