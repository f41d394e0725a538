/*
 * Forms the lines of the ROD and takes apart the include texts. Whole lines pass through rod_raw,
 * which drops them when the ROD output is off, while records of a code and a text go through a
 * RodBatch. Header lines of the TDC are copied under another prefix.
 */
#include "report/rod.h"

#include "files/logical_files.h"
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

std::string_view without_leading_blanks(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && is_blank(text[first])) ++first;
    return text.substr(first);
}

std::string_view without_trailing_blanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && is_blank(text[end - 1])) --end;
    return text.substr(0, end);
}

}  // namespace

// "code text" stripped as a whole, without building it: the blanks on either side of the
// joining blank stay unless one part is all blank. Ends the record with CR LF.
char* RodBatch::lay_out_stripped(char* at, std::string_view code, std::string_view text) {
    // Only the outer sides are stripped here: "AB " and " x " give "AB", three blanks and "x".
    code = without_leading_blanks(code);
    text = without_trailing_blanks(text);
    // With one part blank, the joining blank is dropped and the other part is stripped on both
    // sides. Two blank parts leave just the CR LF.
    if (text.empty()) {
        text = without_trailing_blanks(code);
    } else if (code.empty()) {
        text = without_leading_blanks(text);
    } else {
        at = copy_in_place(at, code);
        *at++ = ' ';
    }
    at = copy_in_place(at, text);
    at[0] = '\r';
    at[1] = '\n';
    return at + 2;
}

void rod_raw(std::string_view line) {
    if (!report_writer().rod_output) return;
    write_rod_line(line);
}

void rod_record(std::string_view code, std::string_view text) {
    // The room asked for covers both parts, the joining blank and the CR LF.
    RodBatch(code.size() + text.size() + 5).add(code, text);
}

void rod_record(std::string_view code, long long number) { rod_record(code, std::to_string(number)); }

std::string rod_header_line() {
    char line[80];
    std::snprintf(line, sizeof line, "%s%d.%d.%d generated result file.", "VORNE Plexar ROD:", 1, 1, 2);
    return line;
}

// "foo.c / NAME / dir" gives file "foo.c", name "NAME" and directory "dir". Without a "/ " the
// whole text is the file.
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
    // A name starting with '-' is not stored, but the directory after it is kept.
    if (name.empty() || name[0] != '-') parts.name = name;
    return parts;
}

void write_rod_header_copy(ReportWriterState& w, std::string_view tdc_line) {
    if (w.collapse_pending != 0) return;
    if (tdc_line.size() < 3 || tdc_line[0] != 'E' || tdc_line[1] != '1') return;
    const char digit = tdc_line[2];
    if (digit < '1' || digit > '7') return;
    if (tdc_line.size() > 3 && tdc_line[3] >= '0' && tdc_line[3] <= '9') return;  // E110...
    // "E11 abc" becomes "FX " followed by " abc", and "E12 abc" becomes "FP2 abc", keeping its
    // digit.
    if (digit == '1')
        rod_raw("FX " + std::string(tdc_line.substr(3)));
    else
        rod_raw("FP" + std::string(tdc_line.substr(2)));
}

}  // namespace vorne
