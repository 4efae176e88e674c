#pragma once
// A provider of panel descriptions by resource path; the UI manager holds one so that others
// (the localisation manager) can find a panel's folder.
#include <string>

#include "framework/ui/UIInfo.h"

namespace rkFW {

class IUIMake {
public:
    virtual ~IUIMake() = default;
    /// The description of the panel whose resource path is `uiName`; std::out_of_range for a path
    /// the provider does not know.
    virtual UIInfo GetInfo(const std::string& uiName) = 0;
};

}  // namespace rkFW
