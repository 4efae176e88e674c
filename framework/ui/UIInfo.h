#pragma once
// The description of one panel: its layer, its closing policy, its arrange mode, its behaviour
// class and the resource path of its panel object (also its key in the UI manager's maps).
#include <string>

#include "framework/ui/EUIArrange.h"
#include "framework/ui/EUIDestroy.h"
#include "framework/ui/EUILayer.h"

namespace rkFW {

class UIInfo {
public:
    /// `uiType` is the simple class name of the panel's behaviour ("StartPanel"), the name its
    /// ShowPanel<T> must be called with.
    UIInfo(EUILayer uiLayer, EUIDestroy uiDestory, EUIArrange uiArrange, std::string uiType, std::string uiResPath);

    EUILayer uiLayer;
    EUIDestroy uiDestory;
    EUIArrange uiArrange;
    std::string uiType;
    std::string uiResPath;
};

}  // namespace rkFW
