/*
 * Both strings are taken by value and moved into the members, so a caller's temporaries are not
 * copied.
 */
#include "framework/ui/UIInfo.h"

#include <utility>

namespace rkFW {

UIInfo::UIInfo(EUILayer uiLayer, EUIDestroy uiDestory, EUIArrange uiArrange, std::string uiType, std::string uiResPath)
    : uiLayer(uiLayer),
      uiDestory(uiDestory),
      uiArrange(uiArrange),
      uiType(std::move(uiType)),
      uiResPath(std::move(uiResPath)) {}

}  // namespace rkFW
