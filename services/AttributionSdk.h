#pragma once
// Local stand-in of the mobile-attribution SDK: it is started once with its configuration, and the
// start is written to the EventLog (service "attribution").
#include "services/AttributionConfig.h"

namespace services {

/// Main thread only.
class AttributionSdk {
public:
    /// Starts the SDK. A token that is not 12 lowercase letters or digits is refused with an error
    /// line and nothing starts.
    static void Start(const AttributionConfig& config);
};

}  // namespace services
