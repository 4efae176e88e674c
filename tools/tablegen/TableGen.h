#pragma once
// The two commands of the tablegen tool, kept apart from its command line so tests can run them.
#include <ostream>
#include <string>

class TableGen {
public:
    /// Writes the table file `outputPath` from the CSV file `csvPath` for the table `tableName`;
    /// a table the game reads must have exactly the columns its reader takes. Problems go to
    /// `errors`; returns the exit status (0 on success).
    static int Generate(const std::string& csvPath, const std::string& outputPath, const std::string& tableName,
                        std::ostream& errors);
    /// Prints the table file `filePath` as CSV to `out`. A table the game reads is decoded the way
    /// its reader does; any other name decodes the columns the file's header announces. A file cut
    /// short prints its complete rows and returns 1.
    static int Dump(const std::string& filePath, const std::string& tableName, std::ostream& out, std::ostream& errors);
};
