#pragma once
// What the platform tells about the device: its model name and an identifier of this device that
// stays the same between runs. The identifier goes to outside services only, never to a log line.
#include <string>

namespace engine {

class SystemInfo {
public:
    /// The machine's product name as its firmware reports it, else "Linux <architecture>".
    static std::string deviceModel();
    /// 32 lowercase hexadecimal digits: the MD5 of the system's machine id ("/etc/machine-id")
    /// mixed with this game's name, so the raw machine id never leaves the device and other
    /// programs' identifiers cannot be matched to it. Without a machine id, a random identifier
    /// drawn once and kept in Prefs under "Device_Unique_Identifier_Key".
    static std::string deviceUniqueIdentifier();

    /// Replaces the machine id file (tests); an empty text restores "/etc/machine-id".
    static void SetMachineIdFile(const std::string& path);
};

}  // namespace engine
