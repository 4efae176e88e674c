#pragma once
// A system library the engine opens when it is first needed instead of linking it: linked, the
// library and everything it needs are mapped at every start, before the first frame can show.
// It stays open for the whole process (the object only reads it), so its entry points stay valid.
#include <string>

namespace engine {

class SystemLibrary {
public:
    /// Opens `name` with all its symbols bound at once and kept out of the global scope. `purpose`
    /// ("web requests") and `package`, the Debian package that has it, name it in the errors.
    SystemLibrary(const char* name, const char* package, const char* purpose);

    /// The entry point `symbol` into `entry`; false, with error() saying why, when the library did
    /// not open or lacks it.
    template <typename Function>
    bool Find(const char* symbol, Function& entry) {
        entry = reinterpret_cast<Function>(Address(symbol));
        return entry != nullptr;
    }
    /// Why the library or an entry point is missing; empty while nothing is.
    const std::string& error() const { return error_; }

private:
    void* Address(const char* symbol);

    void* handle_;
    const char* name_;
    const char* purpose_;
    std::string error_;
};

}  // namespace engine
