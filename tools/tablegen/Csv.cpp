/*
 * Splits CSV text into rows with a single forward pass, and formats rows so that the same parser
 * recovers them. The parser's methods share a cursor and a line counter: a field reader stops on
 * the character after its field, and the row loop decides from that character whether to go on or
 * close the row. Line numbers travel with the rows so that later stages can name them in errors.
 */
#include "tablegen/Csv.h"

#include <stdexcept>

namespace {

// Walks the text once, splitting it into rows of fields.
class CsvParser {
public:
    // Keeps a view only, so the text must outlive the parser.
    explicit CsvParser(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) position_ = 3;
    }

    std::vector<CsvRow> Rows() {
        std::vector<CsvRow> rows;
        while (position_ < text_.size()) {
            // Blank lines give no row but still advance the line counter, which keeps later row
            // numbers true to the file.
            if (AtLineEnd()) {
                SkipLineEnd();
                continue;
            }
            CsvRow row{line_, {}};
            while (true) {
                // A comma always leads to another read, so "a," yields two fields, the second
                // empty.
                row.fields.push_back(Field());
                if (position_ < text_.size() && text_[position_] == ',') {
                    ++position_;
                    continue;
                }
                SkipLineEnd();
                break;
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    bool AtLineEnd() const { return text_[position_] == '\n' || text_[position_] == '\r'; }

    void SkipLineEnd() {
        if (position_ >= text_.size()) return;
        // CRLF counts as one break, and a CR on its own also ends the line.
        if (text_[position_] == '\r') ++position_;
        if (position_ < text_.size() && text_[position_] == '\n') ++position_;
        ++line_;
    }

    std::string Field() {
        // A quote opens a quoted field only as its first character; in ab"c it is plain text.
        if (position_ < text_.size() && text_[position_] == '"') return QuotedField();
        size_t end = text_.find_first_of(",\r\n", position_);
        if (end == std::string_view::npos) end = text_.size();
        std::string field(text_.substr(position_, end - position_));
        position_ = end;
        return field;
    }

    std::string QuotedField() {
        // line_ moves on with breaks inside the field, so the opening line is kept for the
        // unclosed-quote error.
        int startLine = line_;
        std::string field;
        ++position_;
        while (true) {
            if (position_ >= text_.size()) {
                throw std::runtime_error("line " + std::to_string(startLine) + ": a quoted field is not closed");
            }
            char c = text_[position_++];
            if (c == '"') {
                // A doubled quote stands for one: "a""b" reads as a"b.
                if (position_ < text_.size() && text_[position_] == '"') {
                    field += '"';
                    ++position_;
                    continue;
                }
                break;
            }
            if (c == '\n') ++line_;
            field += c;
        }
        if (position_ < text_.size() && text_[position_] != ',' && !AtLineEnd()) {
            throw std::runtime_error("line " + std::to_string(line_) + ": text follows a closing quote");
        }
        return field;
    }

    std::string_view text_;
    size_t position_ = 0;
    int line_ = 1;
};

bool NeedsQuotes(std::string_view field) { return field.find_first_of(",\"\r\n") != std::string_view::npos; }

}  // namespace

std::vector<CsvRow> Csv::Parse(std::string_view text) { return CsvParser(text).Rows(); }

std::string Csv::FormatRow(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t index = 0; index < fields.size(); ++index) {
        if (index > 0) line += ',';
        const std::string& field = fields[index];
        // A lone empty field is quoted, or the row would read back as an empty line and vanish.
        bool quote = NeedsQuotes(field) || (fields.size() == 1 && field.empty()) ||
                     (index == 0 && field.starts_with("\xEF\xBB\xBF"));
        // The byte order mark test applies to the first field because Parse would drop an unquoted
        // mark at the start of the text.
        if (!quote) {
            line += field;
            continue;
        }
        line += '"';
        for (char c : field) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    line += '\n';
    return line;
}
