#pragma once
// The arguments a panel receives each time it is opened (PanelBase::OnData). Panels that need data
// derive from it and cast; every opening in the game passes none.

namespace rkFW {

class PanelOpenEventArgs {
public:
    virtual ~PanelOpenEventArgs() = default;
};

}  // namespace rkFW
