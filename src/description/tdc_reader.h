// The TDC reader: line syntax of the compiled test description, the header keyword table,
// the decoders of variable, table and other lines (shared with the evaluation pass), and
// pass 1, which reads the whole description once and calls the trace synchronisation at
// every structural line through Pass1Hooks (the trace library provides them, so this
// library never depends on it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "description/test_model.h"

namespace vorne {

// A numbered description line as pass 1 sees it.
struct TdcLine {
    char kind = ' ';
    long long number = 0;
    std::string text;    // trimmed text after the first space
    long long count = 1; // repetition count of an R line ("?" gives 0); 1 for other kinds
    std::string format;  // extract_form for kinds V, A, G, N
};

// V, A, N (and K, L texts given with a kind letter and number in front).
struct VariableLine {
    std::string name;
    std::string format;
    std::string initial;
    std::string expected;
    int init_kind = 0;         // 0 a value, 1 an IN list
    long long list_count = 0;  // count of an expected IN list
    int expected_is_list = 0;
};

// The fields of a V, A or N line as views, for the readers that use them while the line
// lives: pieces of the line, cut at the fixed-field limit, or of the buffers below where a
// text is built. Valid until the next decode into the same object; not to be copied.
struct VariableFields {
    std::string_view name;
    std::string_view format;
    std::string_view initial;
    std::string_view expected;
    int init_kind = 0;
    long long list_count = 0;
    int expected_is_list = 0;
    // The full split of a name with quotes or brackets.
    std::string split_before;
    std::string split_after;
    // The IN-list elements the evaluation chose for the initial and expected values.
    std::string initial_element;
    std::string expected_element;

    VariableFields() = default;
    VariableFields(const VariableFields&) = delete;
    VariableFields& operator=(const VariableFields&) = delete;
    VariableFields(VariableFields&&) = default;
    VariableFields& operator=(VariableFields&&) = default;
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

struct DecodedTdcLine {
    char kind = ' ';
    long long number = 0;
    std::string text;       // B C D F O Q T U X: trimmed text after the first space
    VariableLine variable;  // A N V
};

// The synchronisation operations pass 1 calls, in file order (see the trace library).
struct Pass1Hooks {
    void (*start_service)(long long number, const std::string& text) = nullptr;
    void (*start_test)(long long number) = nullptr;
    void (*add_repetition)(long long number, long long count) = nullptr;
    // Both return 1 when the check of the line failed in a trace; whether a failure counts
    // is for failure_counts to tell.
    int (*check_variable)(long long number, std::string_view line) = nullptr;
    int (*check_array)(long long number, std::string_view line) = nullptr;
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
void reset_tdc_read_state();
// The tested-language index of the run (E9), for the quote-aware splits.
int run_language_index();

// Pass 1: opens the TDC, the RIO and (compare) the RIO2, then reads the whole description.
void read_tdc(std::string_view rio_root, TdcHeader& header, int compare, const Pass1Hooks& hooks);

// The numbered-line check; 1 when the line is to be handled, 0 when it is ignored.
int split_tdc_line(std::string_view line, TdcLine& out);
std::string extract_form(std::string_view line);
// 1 when a failed check of a V, A or N line counts against its test: its format is not an N one.
int failure_counts(std::string_view line);
void decode_variable_line(std::string_view line, int language, VariableLine& out);
// decode_variable_line without copies: the views stay valid while line does.
void decode_variable_fields(std::string_view line, int language, VariableFields& out);
// The fields of an already decoded line, as views of its strings.
void view_variable_line(const VariableLine& line, VariableFields& out);
// The two ways decode_variable_fields takes, declared for the test that compares them: one
// forward pass over the common shape ("name [FORM=f,] INIT = v, VA = w."), false with out
// untouched when the line leaves it, and the general decode of every shape.
bool decode_plain_variable_line(std::string_view line, VariableFields& out);
void decode_any_variable_line(std::string_view line, int language, VariableFields& out);
// 1 when every mandatory keyword was found; 0 otherwise (fields decoded so far are kept).
int decode_table_line(std::string_view line, TableLine& out);
void decode_tdc_line(std::string_view line, int language, DecodedTdcLine& out);

}  // namespace vorne
