/*
 * Turns the raw text of a result file's lines into typed values: a two-letter code into a Record,
 * a verdict text into a VerdictWord, a duration text into picoseconds. Constant tables drive it.
 * kRecords fills kLookup at compile time, so a code is found by one array index, while the way
 * back from a Record to its text walks the rows. Fixed report texts are compared through words(),
 * a table built on first use and only read afterwards. The functions keep no other state and can
 * be called in any order.
 */
#include "viewer/rod_records.h"

#include "report/texts.h"

#include <array>
#include <cstring>
#include <limits>

namespace vorne::viewer {

namespace {

// A row serves both directions: code feeds kLookup for reading, and code with meaning feeds
// record_name for messages.
struct RecordRow {
    Record record;
    const char* code;
    const char* meaning;
};

// One row per record, in the order of the file.
constexpr RecordRow kRecords[] = {
    {Record::MO, "MO", "module name"},
    {Record::VM, "VM", "module version"},
    {Record::TG, "TG", "general type of the services"},
    {Record::SO, "SO", "source file name"},
    {Record::VS, "VS", "source file version"},
    {Record::PT, "PT", "test program name"},
    {Record::VP, "VP", "test program version"},
    {Record::VO, "VO", "product line"},
    {Record::CI, "CI", "target machine"},
    {Record::DE, "DE", "execution date"},
    {Record::DP, "DP", "preprocessor date"},
    {Record::CP, "CP", "command line of the test compiler"},
    {Record::OP, "OP", "option echo"},
    {Record::KL, "KL", "coverage line"},
    {Record::DI, "DI", "start of the included files"},
    {Record::FI, "FI", "included file"},
    {Record::NI, "NI", "second part of an include text"},
    {Record::FA, "FA", "third part of an include text"},
    {Record::FO, "FO", "execution mode"},
    {Record::FX, "FX", "copy of a header line"},
    {Record::FP, "FP", "copy of a header line"},
    {Record::NS, "NS", "service name"},
    {Record::TS, "TS", "service type"},
    {Record::NT, "NT", "test header"},
    {Record::RT, "RT", "test verdict"},
    {Record::FT, "FT", "family"},
    {Record::NB, "NB", "element block or stub block"},
    {Record::MN, "MN", "stub of a call-count block"},
    {Record::MC, "MC", "call number of a call-parameter block"},
    {Record::NV, "NV", "name of a checked item"},
    {Record::MP, "MP", "name of a stub parameter"},
    {Record::IN, "IN", "initial value"},
    {Record::VA, "VA", "expected value"},
    {Record::V1, "V1", "obtained value"},
    {Record::V2, "V2", "obtained value of execution 2"},
    {Record::RV, "RV", "verdict of the line"},
    {Record::BD, "BD", "database table"},
    {Record::FB, "FB", "end of a database table"},
    {Record::EN, "EN", "environment"},
    {Record::CO, "CO", "comment"},
    {Record::RQ, "RQ", "requirement"},
    {Record::AS, "AS", "execution stop"},
    {Record::AT, "AT", "test problem"},
    {Record::DT, "DT", "test duration"},
    {Record::VI, "VI", "number of incorrect variables"},
    {Record::IC, "IC", "number of incorrect fields"},
    {Record::EI, "EI", "number of incorrect exceptions"},
    {Record::DB, "DB", "start of the conclusions"},
    {Record::TE, "TE", "number of executed tests"},
    {Record::TF, "TF", "tests of a family"},
    {Record::TV, "TV", "number of empty tests"},
    {Record::TC, "TC", "number of correct tests"},
    {Record::TI, "TI", "number of incorrect tests"},
    {Record::RS, "RS", "verdict of the service"},
    {Record::LI, "LI", "label of an incorrect test"},
    {Record::BG, "BG", "start of the global conclusion"},
};
// Unknown comes first in the enum and has no row, hence the minus one. A Record added without its
// row stops the build here.
static_assert(sizeof kRecords / sizeof kRecords[0] == static_cast<std::size_t>(Record::Count) - 1,
              "one row per record");

// Codes are an upper-case letter and a letter or a digit.
constexpr int slot_of(char first, char second) {
    if (first < 'A' || first > 'Z') return -1;
    int s = 0;
    if (second >= 'A' && second <= 'Z')
        s = second - 'A';
    else if (second >= '0' && second <= '9')
        s = 26 + (second - '0');
    else
        return -1;
    // Gives 36 slots to each first letter: "VA" is 21 * 36 + 0 = 756, "V1" is 21 * 36 + 27 = 783,
    // and the highest, "Z9", is 935, the last index of kLookup.
    return (first - 'A') * 36 + s;
}

// The empty braces set each slot to zero, which is Record::Unknown, so a well-formed code without
// a row reads as Unknown. A row whose code slot_of refuses would index far outside the array,
// which a constant expression does not allow, so it fails to compile.
constexpr std::array<Record, 26 * 36> make_lookup() {
    std::array<Record, 26 * 36> table{};
    for (const RecordRow& row : kRecords) table[static_cast<std::size_t>(slot_of(row.code[0], row.code[1]))] = row.record;
    return table;
}
constexpr std::array<Record, 26 * 36> kLookup = make_lookup();

const RecordRow* row_of(Record record) {
    for (const RecordRow& row : kRecords)
        if (row.record == record) return &row;
    return nullptr;
}

// The report texts that records hold, as views in the three languages, built once: the
// verdict of every result line is looked up here.
struct ReportWords {
    // These views own nothing: the storage behind report_text_in must outlive the table, which
    // lives until the program ends.
    std::string_view text[TXT_COUNT][3];
    ReportWords() {
        for (int key = 0; key < TXT_COUNT; ++key)
            for (int language = LANG_FR; language <= LANG_GB; ++language) text[key][language] = report_text_in(key, language);
    }
};

const ReportWords& words() {
    static const ReportWords table;
    return table;
}

bool equals_in_some_language(std::string_view raw, int key) {
    const std::string_view* texts = words().text[key];
    return raw == texts[LANG_GB] || raw == texts[LANG_FR] || raw == texts[LANG_FA];
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool ends_with(std::string_view text, std::string_view end) {
    // The size test must come first: without it the subtraction would wrap for a short text and
    // substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool all_digits(std::string_view text) {
    // Without this an empty text would pass the loop and count as a number; "12." is refused as a
    // duration for this reason.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The units of a duration, chosen by the generator as TXT_UNIT_MS + unit code; the same
// texts in every language.
struct DurationUnit {
    int key;
    Duration::Kind kind;
    // Zero for counts is never used as a scale, because parse_duration looks at the kind first.
    std::int64_t picoseconds;  // per unit, for times
};
// parse_duration stops at the first unit whose text ends the record, so a unit whose text is the
// tail of another's must come after it.
constexpr DurationUnit kUnits[] = {
    {TXT_UNIT_MS,       Duration::Time,  1'000'000'000},
    {TXT_UNIT_MICROSEC, Duration::Time,  1'000'000},
    {TXT_UNIT_CYCLES,   Duration::Count, 0},
    {TXT_UNIT_TOPS,     Duration::Count, 0},
    {TXT_UNIT_NANOSEC,  Duration::Time,  1'000},
};

// "12.5" in units of `scale` picoseconds, rounded half up; false when it is not a plain
// non-negative decimal number or does not fit.
bool decimal_to_picoseconds(std::string_view number, std::int64_t scale, std::int64_t& result) {
    // In milliseconds "12.5" becomes 12 * 1,000,000,000, then the 5 adds 5 * 100,000,000, giving
    // 12,500,000,000.
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    if (whole.empty() || !all_digits(whole) || (point != std::string_view::npos && !all_digits(fraction))) return false;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char c : whole) {
        const int digit = c - '0';
        // The limit is tested before multiplying, since signed overflow is undefined behaviour.
        if (value > (kMax - digit) / 10) return false;
        value = value * 10 + digit;
    }
    if (value > kMax / scale) return false;
    value *= scale;
    // Each decimal is worth scale / 10^k; below one picosecond the first dropped digit rounds.
    std::int64_t unit = scale;
    // This relies on the scale being a power of ten, so that unit steps down exactly to 1. With
    // nanoseconds, "1.0005" uses up three decimals at 100, 10 and 1; the 5 is then the first
    // dropped digit and rounds 1000 up to 1001.
    for (char c : fraction) {
        const int digit = c - '0';
        if (unit < 10) {
            if (digit >= 5 && unit == 1) ++value;
            break;
        }
        unit /= 10;
        if (value > kMax - digit * unit) return false;
        value += digit * unit;
    }
    // Written on success only, so a refused number leaves the caller's value as it was.
    result = value;
    return true;
}

}  // namespace

Record record_of(char first, char second) {
    const int slot = slot_of(first, second);
    // The negative slot has to be caught before the cast, which would turn it into a huge index.
    return slot < 0 ? Record::Unknown : kLookup[static_cast<std::size_t>(slot)];
}

const char* record_code(Record record) {
    const RecordRow* row = row_of(record);
    return row ? row->code : "??";
}

std::string record_name(Record record) {
    const RecordRow* row = row_of(record);
    if (!row) return "a record";
    return std::string(row->code) + " (" + row->meaning + ")";
}

bool is_header_line(std::string_view line) {
    // Strictly longer, so some text must stand between prefix and suffix, and the two can't
    // overlap in a short line.
    return line.size() > kHeaderLinePrefix.size() + kHeaderLineSuffix.size() &&
           line.substr(0, kHeaderLinePrefix.size()) == kHeaderLinePrefix && ends_with(line, kHeaderLineSuffix);
}

VerdictWord verdict_word(std::string_view raw) {
    if (equals_in_some_language(raw, TXT_CORRECT)) return VerdictWord::Correct;
    if (equals_in_some_language(raw, TXT_INCORRECT)) return VerdictWord::Incorrect;
    if (equals_in_some_language(raw, TXT_EMPTY)) return VerdictWord::Empty;
    return VerdictWord::None;
}

Duration parse_duration(std::string_view raw) {
    Duration duration;
    // The texts are stripped in the file, so "not measured" has lost no blank.
    if (equals_in_some_language(raw, TXT_NOT_MEASURED)) {
        duration.kind = Duration::NotMeasured;
        return duration;
    }
    // Set beforehand, so it remains the answer both when no unit matches and when the number
    // before a time unit is refused.
    duration.kind = Duration::Unknown;
    for (const DurationUnit& unit : kUnits) {
        const std::string_view text = words().text[unit.key][LANG_GB];
        if (!ends_with(raw, text)) continue;
        // The number is not trimmed: a blank before a time unit must be part of the unit's own
        // text, or the digits check fails.
        const std::string_view number = raw.substr(0, raw.size() - text.size());
        if (unit.kind == Duration::Count) {
            // Only the kind is kept for a count; its number is not read here and picoseconds stays
            // untouched.
            duration.kind = Duration::Count;
        } else if (decimal_to_picoseconds(number, unit.picoseconds, duration.picoseconds)) {
            duration.kind = Duration::Time;
        }
        break;
    }
    return duration;
}

// Expects a value that is not negative, since a minus sign would end up among the decimals.
std::string seconds_text(std::int64_t picoseconds) {
    constexpr std::int64_t kPerSecond = 1'000'000'000'000;
    std::string text = std::to_string(picoseconds / kPerSecond);
    std::int64_t fraction = picoseconds % kPerSecond;
    if (fraction == 0) return text;
    std::string digits = std::to_string(fraction);
    // Restores the leading zeros that to_string drops: 41,000,000 gives "41000000", padded to
    // "000041000000", then cut to "000041" for "0.000041". The fraction is not zero here, so the
    // loop below stops at a digit.
    digits.insert(0, 12 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

bool is_stub_call_header(std::string_view raw, std::string_view& number) {
    constexpr std::string_view kDots = ".....";
    if (raw.substr(0, kDots.size()) != kDots) return false;
    const std::string_view rest = raw.substr(kDots.size());
    for (int language = LANG_FR; language <= LANG_GB; ++language) {
        // The text ends with a blank that the record's stripping keeps: a number follows it.
        const std::string_view text = words().text[TXT_STUB_CALL_PARAMETERS][language];
        if (rest.size() > text.size() && rest.substr(0, text.size()) == text && all_digits(rest.substr(text.size()))) {
            // A view into raw, valid only as long as the caller's text; it is left alone when the
            // function returns false.
            number = rest.substr(text.size());
            return true;
        }
    }
    return false;
}

bool is_number_of_calls(std::string_view raw) { return equals_in_some_language(raw, TXT_NUMBER_OF_CALLS); }

int language_of_option_echo(std::string_view raw) {
    // "/RA /VA=EVAL /LE=GB  /PORTRAIT": the language is the third text after a slash, and
    // none of the first three texts holds a slash.
    std::size_t start = 0;
    for (int field = 0; field < 3; ++field) {
        start = raw.find('/', start);
        if (start == std::string_view::npos) return -1;
        // Steps past the slash, otherwise the next find would return the same one.
        ++start;
    }
    const std::size_t end = raw.find('/', start);
    // The language may be the last option, with no slash after it; the rest of the text is then
    // taken. In the example above this cuts "LE=GB  " and trims it to "LE=GB".
    const std::string_view language = trimmed(raw.substr(start, end == std::string_view::npos ? raw.npos : end - start));
    // The position in this array is the returned value, so the order must stay FR, FA, GB.
    constexpr int kKeys[] = {TXT_OPT_LE_FR, TXT_OPT_LE_FA, TXT_OPT_LE_GB};  // by language index
    for (int index = 0; index < 3; ++index)
        if (language == trimmed(words().text[kKeys[index]][LANG_GB])) return index;
    return -1;
}

// One leading minus is accepted, so "-12" passes while "-", "+3" and an empty text do not. Length
// is not limited: a count that passes may still be too large for an integer type.
bool is_count(std::string_view raw) { return all_digits(raw.substr(!raw.empty() && raw[0] == '-' ? 1 : 0)); }

}  // namespace vorne::viewer
