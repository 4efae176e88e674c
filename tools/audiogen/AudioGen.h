#pragma once
// The audiogen tool's command, kept apart from its command line so tests can run it.
#include <ostream>
#include <string>

class AudioGen {
public:
    /// Writes "<outputFolder>/<name>.wav" for every clip of the recipe file, creating the folder
    /// if needed; each file is replaced whole, never left half written. Problems go to `errors`;
    /// returns the exit status (0 on success).
    static int Generate(const std::string& recipePath, const std::string& outputFolder, std::ostream& errors);
};
