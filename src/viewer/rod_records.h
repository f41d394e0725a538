// The records of a result file: their two-letter codes, what each one carries (for the
// messages that name an expected record), and the fixed report texts that some of them
// hold, recognised in the three report languages from the generator's own text table.
#pragma once

#include "viewer/rod_model.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vorne::viewer {

enum class Record : std::uint8_t {
    Unknown,
    MO, VM, TG, SO, VS, PT, VP, VO, CI, DE, DP, CP, OP, KL,   // header block
    DI, FI, NI, FA, FO, FX, FP,                               // included files, header copies
    NS, TS, NT, RT, FT, NB, MN, MC,                           // services, tests, blocks
    NV, MP, IN, VA, V1, V2, RV,                               // result lines
    BD, FB, EN, CO, RQ, AS, AT,                               // tables, environments, comments, banners
    DT, VI, IC, EI,                                           // test conclusion
    DB, TE, TF, TV, TC, TI, RS, LI, BG,                       // service summaries, global conclusion
    Count
};

// The record of a line's first two characters (Unknown when none).
Record record_of(char first, char second);
// "VA (expected value)" for messages.
std::string record_name(Record record);
const char* record_code(Record record);

// The first line of a result file written in viewer mode.
inline constexpr std::string_view kHeaderLinePrefix = "VORNE Plexar ROD:";
inline constexpr std::string_view kHeaderLineSuffix = " generated result file.";
bool is_header_line(std::string_view line);

// Verdict texts (RT, RV, RS) in any of the three languages.
enum class VerdictWord : std::uint8_t { None, Correct, Incorrect, Empty };
VerdictWord verdict_word(std::string_view raw);

// DT: the duration of a test with its unit, or the "not measured" text.
Duration parse_duration(std::string_view raw);
// Seconds in the C locale, without exponent or trailing zeros ("0.000041", "12", "0").
std::string seconds_text(std::int64_t picoseconds);

// NB outside viewer mode also heads stub blocks: "....." + the call-parameters text + number.
bool is_stub_call_header(std::string_view raw, std::string_view& number);
// The name a non-viewer result line gives the number of calls of a stub.
bool is_number_of_calls(std::string_view raw);

// The report language of the option echo (OP): 0 FR, 1 FA, 2 GB, -1 when it does not say.
int language_of_option_echo(std::string_view raw);

// A decimal count of a summary or conclusion record.
bool is_count(std::string_view raw);

}  // namespace vorne::viewer
