#include "settings/value_escaping.h"

namespace settings::ini {

std::string EscapeValue(std::string_view value) {
    std::string written;
    written.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '\\':
                written += "\\\\";
                break;
            case '\n':
                written += "\\n";
                break;
            case '\r':
                written += "\\r";
                break;
            default:
                written += c;
        }
    }
    return written;
}

std::string UnescapeValue(std::string_view written) {
    std::size_t i = written.find('\\');
    if (i == std::string_view::npos) {
        return std::string(written);
    }
    std::string value;
    value.reserve(written.size());
    value.append(written.substr(0, i));
    for (; i < written.size(); ++i) {
        const char c = written[i];
        const char next = i + 1 < written.size() ? written[i + 1] : '\0';
        if (c == '\\' && (next == '\\' || next == 'n' || next == 'r')) {
            value += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
            ++i;
        } else {
            value += c;
        }
    }
    return value;
}

}  // namespace settings::ini
