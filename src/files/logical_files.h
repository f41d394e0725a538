// The eight logical files of a run and their logical-line reader.
// Slots: 0 TDC, 1 RIO, 2 RIO2, 3 TDC_TMP (repeat file), 4 RO, 5/6 value files, 7 ROD.
// Every line written ends with CR LF; a CR before LF is dropped on reading.
#pragma once

#include "support/limits.h"
#include "support/short_text.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace vorne {

enum LogicalSlot { SLOT_TDC = 0, SLOT_RIO = 1, SLOT_RIO2 = 2, SLOT_TDC_TMP = 3, SLOT_RO = 4,
                   SLOT_VIO1 = 5, SLOT_VIO2 = 6, SLOT_ROD = 7 };

// name: rio_root for slots 0-2, ro_file for 4 and 7, ignored for 3, 5, 6.
// 1 when opened; 0 when already open or (slots 1, 2 only) when the open failed.
// Slots 0 and 3-7 report IMPOUVFIC (fatal) themselves.
int open_logical_file(std::string_view name, int slot);
int read_logical_line(int slot, std::string& buffer);
// The same line as a view, without a copy: valid until the next read, peek, rewind or
// emptying of that slot (writing to it leaves the view alone).
int read_logical_view(int slot, std::string_view& text);
char peek_logical_char(int slot);
void write_logical_line(int slot, std::string_view text);
// The same line given in three pieces, joined in the output buffer (records built of a code
// and a text need no line of their own).
void write_logical_line(int slot, std::string_view first, std::string_view second, std::string_view third);
// A line laid out by the caller straight in the pending output: room for up to size
// characters, or nullptr when the slot is not open. end_line_in_place ends the line at end,
// one past its last character, and adds the CR LF. The room may also take several lines, the
// caller ending all but the last with CR LF. Nothing else is written to any slot in between.
char* begin_line_in_place(int slot, std::size_t size);
void end_line_in_place(int slot, char* end);
// Copies a piece of such a line and returns the end of the copy. Most pieces are short:
// two fixed-size moves that may overlap cost less than a call.
inline char* copy_in_place(char* to, std::string_view piece) {
    const std::size_t n = piece.size();
    if (n <= 16) copy_short(to, piece.data(), n);
    else std::memcpy(to, piece.data(), n);
    return to + n;
}
// Writes to slot 3, splitting texts longer than 132 characters into "&" continuations.
void write_long_logical_line(std::string_view text);
void write_page_break(int slot);
int rewind_logical_file(int slot);
// Empties an open file and rewinds it, as a close with deletion and a new open would leave
// it, but without giving up its name and descriptor: cheaper for a value file from one test
// to the next. 0 when the slot is not open.
int empty_logical_file(int slot);
void close_logical_file(int slot, int delete_file);
void close_all_logical_files();
bool logical_file_is_open(int slot);
const std::string& logical_file_name(int slot);

// The full names the RO and ROD slots would use for a given ro_file.
std::string ro_file_name(std::string_view ro_file);
std::string rod_file_name(std::string_view ro_file);

// Studio log (option -STUDIO_LOG): one line per file created for writing.
void set_studio_log(std::string_view name);
void record_in_studio_log(std::string_view created_file);

// Plain file helpers for files that are not slots.
std::FILE* open_file_for_writing(std::string_view name);
std::FILE* open_file_for_reading(std::string_view name);
int read_physical_line(std::FILE* stream, std::string& buffer, std::size_t size);
void write_line(std::string_view name, std::FILE* stream, std::string_view text);
void close_file(std::string_view name, std::FILE* stream, int delete_file);

// Hands close_all_logical_files to the reporter (closing before fatal and internal reports)
// and the exit cleanup that deletes the temporary slots still open. Done by every open of a
// slot and by reset_logical_files; calling it again is harmless.
void install_file_layer();

}  // namespace vorne
