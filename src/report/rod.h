// The result file: flat two-letter records for the graphical front end, written by the same
// writer operations as the RO lines they accompany.
#pragma once

#include <string>
#include <string_view>

namespace vorne {

// A record: code, blank, text; the whole line stripped of leading and trailing blanks and
// tabs. Nothing is written when the ROD output is off.
void rod_record(std::string_view code, std::string_view text);
void rod_record(std::string_view code, long long number);
// Records that follow one another, written at once as rod_record writes each.
struct RodField {
    std::string_view code;
    std::string_view text;
};
void rod_records(const RodField* records, std::size_t count);
// A line written as it stands (header line, FX/FP copies, coverage lines, bare DI/DB/BG).
void rod_raw(std::string_view line);

// "VORNE Plexar ROD:1.1.2 generated result file."
std::string rod_header_line();

struct IncludeParts {
    std::string file;       // FI
    std::string name;       // NI, empty when that part begins with "-"
    std::string directory;  // FA
};
// Cuts an include text at its first two "/ ", each part stripped.
IncludeParts split_include_text(std::string_view text);

// Copies of the TDC header lines E11 (as FX) and E12 to E17 (as FP2 to FP7) met by the
// evaluation pass; any other line writes nothing. Nothing inside an RA_COLLAPSE group.
void write_rod_header_copy(std::string_view tdc_line);

}  // namespace vorne
