#pragma once

#include <cstddef>
#include <string_view>

namespace settings::ini {

// The UTF-8 byte order mark that may open the file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class LineKind {
    kBlank,    // empty or only blanks and tabs
    kComment,  // begins with ';' or '#'
    kSection,  // "[name]", optionally followed by blanks
    kKey,      // "key=value"
    kGarbage,  // anything else, and every line that is not UTF-8 text
};

struct LineInfo {
    LineKind kind = LineKind::kGarbage;
    std::string_view name;      // the section name or the key
    std::string_view rawValue;  // a key line's value, still escaped
};

// True when the bytes are valid UTF-8 and hold no NUL.
bool IsText(std::string_view bytes);

// The meaning of one line, given without its line end.
LineInfo ClassifyLine(std::string_view line);

// A line taken up to its LF (or up to the end of the content) without the CRs
// at its end: they belong to the line end. Editors and file transfers that
// double CRs leave "CR CR LF" behind, which still ends the line.
std::string_view WithoutLineEnd(std::string_view line);

// Splits file content into lines, each given without its line end (see
// WithoutLineEnd). A byte order mark at the start is skipped.
class LineReader {
public:
    explicit LineReader(std::string_view content);

    bool HadByteOrderMark() const { return had_bom_; }
    // Stores the next line in `line`; false at the end of the content.
    bool Next(std::string_view& line);

private:
    std::string_view rest_;
    bool had_bom_ = false;
};

}  // namespace settings::ini
