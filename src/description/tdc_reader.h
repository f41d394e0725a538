// The TDC reader: line syntax of the compiled test description, the header keyword table,
// the description-line decoder and the table-line decoder (shared with the evaluation
// pass), and pass 1, which reads the whole description once and calls the trace
// synchronisation at every structural line through Pass1Hooks (the trace library provides
// them, so this library never depends on it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "description/test_model.h"

namespace vorne {

// The fields of a description line, over a text type: views (DescriptionLine) or strings
// of their own (KeptDescriptionLine). A decode sets the fields of the line's kind and
// leaves the others empty.
template <class Text>
struct DescriptionFields {
    char kind = ' ';
    long long number = 0;  // 0 when no digit follows the kind letter
    // Kinds with a free text (all but A G K N V W): the text after the first space, trimmed,
    // or the whole line, trimmed, when it has none; not cut, as pass 1 reads longer lines.
    Text text;
    // A, K, N, V, and a stub parameter text given a kind letter and number in front: the
    // variable line, each text cut at the fixed-field limit.
    Text name;
    Text format;
    Text initial;
    Text expected;
    int init_kind = 0;         // 0 a value, 1 an IN list
    long long list_count = 0;  // count of an expected IN list
    int expected_is_list = 0;
};

// A decoded line as views of the line, or of the buffers below where the full split
// rebuilds a name with quotes or brackets. Valid while the line lives and until the next
// decode into the same object; not copied, so that no copy views another's buffers.
struct DescriptionLine : DescriptionFields<std::string_view> {
    std::string split_before;
    std::string split_after;

    DescriptionLine() = default;
    DescriptionLine(const DescriptionLine&) = delete;
    DescriptionLine& operator=(const DescriptionLine&) = delete;
    DescriptionLine(DescriptionLine&&) = default;
    DescriptionLine& operator=(DescriptionLine&&) = default;
};

// A decoded line that outlives its buffer (an array whose elements are named after the
// next reads, a stub parameter decoded from its ribbon): the fields in strings of its own.
struct KeptDescriptionLine : DescriptionFields<std::string> {
    void keep(const DescriptionLine& line);
    // The kept fields as views, for the readers of a DescriptionLine.
    void view(DescriptionLine& out) const;
};

struct TableLine {
    std::string table_name;   // first word after the sequence number
    std::string second_name;
    std::string format;
    int init_kind = 0;
    long long init_count = 0;
    std::string init_value;
    int expected_kind = 0;
    long long expected_count = 0;
    std::string expected_value;
    std::string vo_value;
    std::string inclusion;    // "EXCLUS=..." / "INCLUS=..." / empty
};

// The synchronisation operations pass 1 calls, in file order (see the trace library).
struct TdcReadState;

struct Pass1Hooks {
    void (*start_service)(long long number, const std::string& text) = nullptr;
    void (*start_test)(long long number) = nullptr;
    void (*add_repetition)(long long number, long long count) = nullptr;
    // Both return 1 when the check of the line failed in a trace; whether a failure counts
    // is for failure_counts to tell.
    int (*check_variable)(TdcReadState& state, long long number, std::string_view line) = nullptr;
    int (*check_array)(TdcReadState& state, long long number, std::string_view line) = nullptr;
    void (*end_of_description)() = nullptr;
    bool (*aborted)() = nullptr;
    void (*set_exception_point)() = nullptr;
    void (*record_index_line_length)(long long length) = nullptr;
};

// Reading state of pass 1, shared with the synchronisation.
struct TdcReadState {
    ServiceEntry* current_service = nullptr;
    int test_pending = 0;
    int test_incorrect = 0;
    int last_check_incorrect = 0;
    long long variable_count = 0;
    std::uint64_t repetition_product = 1;
    std::string repetition_text;  // "3,2,"
    std::string family_text;
    ElementBlock* element_list = nullptr;
    ElementBlock* last_element = nullptr;

    long long last_sequence = 0;  // counter of the sequence-number rule
    int language_index = 0;       // from E9
    int database_mode = 0;        // set by E20
    std::string database_kind_text = "oracle";
};

TdcReadState& tdc_read_state();
// The tested-language index of the run (E9), for the quote-aware splits.
int run_language_index();

// Pass 1: opens the TDC, the RIO and (compare) the RIO2, then reads the whole description.
void read_tdc(std::string_view rio_root, TdcHeader& header, int compare, const Pass1Hooks& hooks);

// The description-line decoder: kind, number and the fields of the kind, silently (pass 1
// reported what is wrong with the line). The variable fields follow the line's shape; a
// variable line without "INIT" = / IN, or without "VA" = / IN, is a fatal STXERRRIO.
void decode_description_line(std::string_view line, int language, DescriptionLine& out);
// The same for a reader that has the line's number already: the evaluation pass reads it when
// the line comes, to find its answer in the trace, and the fields once the answer is read.
void decode_description_line(std::string_view line, long long number, int language, DescriptionLine& out);
// The same, kept.
void decode_description_line(std::string_view line, int language, KeptDescriptionLine& out);

// The format test of pass 1, a rule of its own beside the decoded format (any "FORM", then
// the first "=", blanks allowed): the format of a V, A, G or N line, empty when no comma
// follows it.
std::string extract_form(std::string_view line);
// 1 when a failed check of a V, A or N line counts against its test: its format is not an N one.
int failure_counts(std::string_view line);
// 1 when every mandatory keyword was found; 0 otherwise (fields decoded so far are kept).
int decode_table_line(std::string_view line, TableLine& out);

// The two ways the decoder reads the variable fields: one forward pass over the common shape
// ("name [FORM=f,] INIT = v, VA = w."), false with out untouched when the line leaves it,
// and the general decode of every shape. Declared for the test that proves them equal
// (TdcDecoders.OnePassVariableDecodeAgreesWithTheGeneralOne); the decoder is the way in.
namespace description_line_detail {
bool variable_fields_one_pass(std::string_view line, DescriptionLine& out);
void variable_fields_general(std::string_view line, int language, DescriptionLine& out);
}  // namespace description_line_detail

}  // namespace vorne
