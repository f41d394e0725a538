// The result file: flat two-letter records for the graphical front end, written by the same
// writer operations as the RO lines they accompany.
#pragma once

#include "files/logical_files.h"
#include "report/writer_state.h"
#include "support/text.h"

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
    RodBatch(const ReportWriterState& w, std::size_t room) {
        if (w.rod_output) start_ = at_ = begin_line_in_place(SLOT_ROD, room);
    }
    explicit RodBatch(std::size_t room) : RodBatch(report_writer(), room) {}
    RodBatch(const RodBatch&) = delete;
    RodBatch& operator=(const RodBatch&) = delete;
    // Every record ended with CR LF; the last one's is the line end written in place.
    ~RodBatch() {
        if (at_ != start_) end_line_in_place(SLOT_ROD, at_ - 2);
    }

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
        at = copy_in_place(at, code);
        *at++ = ' ';
        at = copy_in_place(at, text);
        at[0] = '\r';
        at[1] = '\n';
        return at + 2;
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
void write_rod_header_copy(ReportWriterState& w, std::string_view tdc_line);

}  // namespace vorne
