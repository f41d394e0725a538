// The result file: flat two-letter records for the graphical front end, written by the same
// writer operations as the RO lines they accompany.
#pragma once

#include "support/text.h"

#include <cstring>
#include <string>
#include <string_view>

namespace vorne {

// A record: code, blank, text; the whole line stripped of leading and trailing blanks and
// tabs. Nothing is written when the ROD output is off.
void rod_record(std::string_view code, std::string_view text);
void rod_record(std::string_view code, long long number);
// Records that follow one another, laid out straight in the pending output of the ROD and
// stripped as rod_record strips each. room: at least the sizes of all codes and texts plus
// 5 per record. Nothing is written when the ROD output is off or no record is added.
class RodBatch {
public:
    explicit RodBatch(std::size_t room);
    RodBatch(const RodBatch&) = delete;
    RodBatch& operator=(const RodBatch&) = delete;
    ~RodBatch();

    void add(std::string_view code, std::string_view text) {
        if (!at_) return;
        // Codes are two letters and most texts end with no blank: nothing to strip.
        if (!code.empty() && !is_blank(code.front()) && !text.empty() && !is_blank(text.back()))
            at_ = lay_out_joined(at_, code, text);
        else
            at_ = lay_out_stripped(at_, code, text);
    }

private:
    static char* lay_out_joined(char* at, std::string_view code, std::string_view text) {
        at = copy_short(at, code);
        *at++ = ' ';
        at = copy_short(at, text);
        at[0] = '\r';
        at[1] = '\n';
        return at + 2;
    }
    // Most pieces are short: two fixed-size moves that may overlap cost less than a call.
    static char* copy_short(char* to, std::string_view piece) {
        const char* from = piece.data();
        const std::size_t n = piece.size();
        if (n >= 8 && n <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n >= 2 && n < 4) {
            std::memcpy(to, from, 2);
            std::memcpy(to + n - 2, from + n - 2, 2);
        } else if (n == 1) {
            to[0] = from[0];
        } else if (n > 16) {
            std::memcpy(to, from, n);
        }
        return to + n;
    }
    // The general rule, blanks at the ends of either part included.
    static char* lay_out_stripped(char* at, std::string_view code, std::string_view text);

    char* start_ = nullptr;
    char* at_ = nullptr;
};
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
