/*
 * Names the machine's model and derives an identifier for it. Both answers start from the first
 * line of a system file and fall back when that is missing or blank. The identifier's fallback is
 * a random value kept in Prefs, so it lasts only as long as that store keeps it.
 */
#include "engine/storage/SystemInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <mutex>

#include "engine/crypto/Md5.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/storage/Prefs.h"

namespace engine {
namespace {

constexpr const char* kStoredIdentifierKey = "Device_Unique_Identifier_Key";
// Mixed into the machine id, as systemd asks of programs that pass it on (machine-id(5)).
constexpr const char* kApplicationSalt = "lawnshot-device-identifier:";

// Guards machineIdFile, which any thread may replace while another asks for the identifier.
std::mutex machineIdFileLock;
std::string machineIdFile = "/etc/machine-id";

/// The first line of `path` without surrounding blanks; empty when the file cannot be read.
std::string FirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line)) return {};
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = line.find_last_not_of(" \t\r");
    // For " ab \r", first is 1 and last is 2, so two characters remain: "ab".
    return line.substr(first, last - first + 1);
}

}  // namespace

std::string SystemInfo::deviceModel() {
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) return product;
    utsname system{};
    if (uname(&system) == 0) return std::string("Linux ") + system.machine;
    return "Linux";
}

std::string SystemInfo::deviceUniqueIdentifier() {
    std::string path;
    {
        // Copies the path under the lock, so the file is read without holding it.
        std::lock_guard lock(machineIdFileLock);
        path = machineIdFile;
    }
    const std::string machineId = FirstLine(path);
    // Nothing is stored here: the same machine id gives the same digest each time, and a value
    // saved earlier in Prefs is ignored.
    if (!machineId.empty()) return Md5::HexDigest(kApplicationSalt + machineId);
    std::string stored = Prefs::GetString(kStoredIdentifierKey);
    if (stored.empty()) {
        stored = SecureRandom::HexBytes(16);
        Prefs::SetString(kStoredIdentifierKey, stored);
    }
    return stored;
}

void SystemInfo::SetMachineIdFile(const std::string& path) {
    std::lock_guard lock(machineIdFileLock);
    machineIdFile = path.empty() ? "/etc/machine-id" : path;
}

}  // namespace engine
