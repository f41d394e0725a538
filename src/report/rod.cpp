#include "report/rod.h"

#include "report/layout.h"

#include <cstdio>

namespace vorne {

namespace {

std::string strip_blanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
    return std::string(text.substr(first, last - first));
}

}  // namespace

void rod_raw(std::string_view line) {
    if (!report_writer().rod_output) return;
    write_rod_line(line);
}

void rod_record(std::string_view code, std::string_view text) {
    if (!report_writer().rod_output) return;
    // "code text" stripped as a whole, without building it: the blanks on either side of the
    // joining blank stay unless one part is all blank.
    std::size_t code_first = 0;
    std::size_t code_length = 0;
    std::size_t text_first = 0;
    std::size_t text_length = 0;
    blank_bounds(code, code_first, code_length);
    blank_bounds(text, text_first, text_length);
    if (code_length == 0) write_rod_line(text.substr(text_first, text_length));
    else if (text_length == 0) write_rod_line(code.substr(code_first, code_length));
    else write_rod_line(code.substr(code_first), text.substr(0, text_first + text_length));
}

void rod_record(std::string_view code, long long number) { rod_record(code, std::to_string(number)); }

std::string rod_header_line() {
    char line[80];
    std::snprintf(line, sizeof line, "%s%d.%d.%d generated result file.", "VORNE Plexar ROD:", 1, 1, 2);
    return line;
}

IncludeParts split_include_text(std::string_view text) {
    IncludeParts parts;
    const std::size_t first = text.find("/ ");
    if (first == std::string_view::npos) {
        parts.file = strip_blanks(text);
        return parts;
    }
    // The character before "/ " belongs to the separator.
    parts.file = strip_blanks(text.substr(0, first > 0 ? first - 1 : 0));
    std::string_view after = text.substr(first + 2);
    const std::size_t second = after.find("/ ");
    std::string name;
    if (second == std::string_view::npos) {
        name = strip_blanks(after);
    } else {
        name = strip_blanks(after.substr(0, second));
        parts.directory = strip_blanks(after.substr(second + 2));
    }
    if (name.empty() || name[0] != '-') parts.name = name;
    return parts;
}

void write_rod_header_copy(std::string_view tdc_line) {
    if (report_writer().collapse_pending != 0) return;
    if (tdc_line.size() < 3 || tdc_line[0] != 'E' || tdc_line[1] != '1') return;
    const char digit = tdc_line[2];
    if (digit < '1' || digit > '7') return;
    if (tdc_line.size() > 3 && tdc_line[3] >= '0' && tdc_line[3] <= '9') return;  // E110...
    if (digit == '1')
        rod_raw("FX " + std::string(tdc_line.substr(3)));
    else
        rod_raw("FP" + std::string(tdc_line.substr(2)));
}

}  // namespace vorne
