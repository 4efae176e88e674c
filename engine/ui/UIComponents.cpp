/*
 * Ties type names to component classes and file extensions to asset loaders in one place. A new UI
 * component has to be added here to be found by its name.
 */
#include "engine/ui/UIComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiComponents() {
    using namespace engine::ui;
    // These strings are the names components are looked up by, so renaming one breaks data that
    // already uses it.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<EventTrigger>("EventTrigger");
    // Both picture extensions share one loader, as Sprite::Load has stb_image detect the format
    // from the bytes rather than from the path.
    Resources::RegisterLoader<Sprite>({".png", ".jpg"}, &Sprite::Load);
    Resources::RegisterLoader<Font>({".ttf"}, &Font::Load);
}

}  // namespace engine
