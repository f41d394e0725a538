// Aggregate checks of the evaluation pass: arrays and lists checked as a whole, their
// incorrect elements named from the declared bounds, database tables handed to the
// comparison service, and structures gathered into one summary line.
#pragma once

#include "description/constants.h"
#include "description/tdc_reader.h"
#include "expression/values.h"
#include "messages/run_state.h"
#include "report/variable_result.h"
#include "trace/rio_decoder.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorne {

struct EvaluationPass;

// The stride that stands for "not known": the count of an index over identifiers, or a
// product too large to be meant.
constexpr long long kUnknownStride = 2147483647;

// One index of an array (or, for the last node, the text after the last index).
struct DimensionNode {
    std::string name_part;  // text before the index, ending with its "[", "(" or ","
    bool has_bounds = false;
    ExprValue lower;
    ExprValue upper;
    bool character = false;
    bool ascending = true;
    // A lower bound written as a plain decimal number (most are): its value, from which the
    // indices are named without the expression analyser.
    bool plain_lower = false;
    long long lower_value = 0;
    long long count = kUnknownStride;  // elements of this index
    long long stride = 1;              // elements covered by one step of this index
};

struct DimensionChain {
    std::vector<DimensionNode> nodes;
    std::string initial;
    std::string expected;
    bool initial_is_list = false;
    bool expected_is_list = false;
};

struct ElementName {
    std::string name;
    std::string initial;
    std::string expected;
};

// An array description decoded for the naming of its elements.
struct LoadedArray {
    bool valid = false;
    KeptDescriptionLine fields;
    DimensionChain chain;
    std::vector<FieldLine> field_lines;
};

struct AggregatesContext {
    // The description line in hand is an A or N line, decoded only when the trace needs it.
    bool pending = false;
    bool expected_list_counted = false;  // the pending line's expected IN list was counted

    LoadedArray array;
    // The synthetic description of an array parameter of a stub block; X and Y lines of the
    // block are named from it, leaving the pending array of the description alone.
    bool stub_array_active = false;
    LoadedArray stub_array;

    // Field lines are read only when pass 1 saw K lines in the trace.
    long long max_index_number = 0;
    long long max_index_commas = 0;

    // Table files named by trace G lines, deleted at the end of the pass.
    std::vector<std::string> table_files;

    // The work values of an array check, kept from check to check with their buffers.
    DescriptionLine array_line;
    VariableResult array_result;
};

// Inline: the handlers reach it several times per line.
inline AggregatesContext& aggregates_context() { return run_context<AggregatesContext>(); }

// The maxima pass 1 measured on the K lines of the traces.
void set_field_line_limits(long long max_index_number, long long max_index_commas);

// Arrays and lists.
void eval_array(EvaluationPass& pass);
// Loads the array of the description line in hand when it is still pending.
void load_pending_array(EvaluationPass& pass);
// A bound that is a plain decimal number of at most nine digits, possibly negative: its value.
// The expression analyser reads such a text as that integer, silently.
bool plain_integer_bound(std::string_view text, long long& value);
DimensionChain build_dimension_chain(std::string_view declared_name, std::string_view initial,
                                     bool initial_is_list, std::string_view expected,
                                     bool expected_is_list, int language);
// The element at position (1-based) of a list of plain values, as list_value gives it without
// a message, viewed in the text: for texts without blanks, literals, percents or brackets other
// than "[...]". False for any other text and for a position the list lacks.
bool plain_list_element(std::string_view text, int position, std::string_view& element);
// rank is 1-based. A missing chain is an internal error.
ElementName element_name(const DimensionChain* chain, long long rank, int language);
// Element lines of one trace (1 or 2); in two-execution mode the other execution shows
// "correct value".
void write_element_by_rank(EvaluationPass& pass, const RioLine& answer, int trace);
void write_element_by_index(EvaluationPass& pass, const RioLine& answer, int trace);
// Both executions reported the same element (either answer may be null: correct there).
void write_element_pair_by_rank(EvaluationPass& pass, const RioLine* answer1, const RioLine* answer2);
void write_element_pair_by_index(EvaluationPass& pass, const RioLine* answer1, const RioLine* answer2);
void set_dimension(EvaluationPass& pass, const RioLine& answer);

// Database tables.
void eval_table(EvaluationPass& pass);
// Deletes the table files the trace named (database mode only) and empties the list.
void delete_table_files(EvaluationPass& pass);

// Structures.
void handle_structure_line(EvaluationPass& pass);
// A member written by its own handler: its columns are appended to the open structure's
// texts and an incorrect answer marks the structure for that execution.
void structure_add_member(EvaluationPass& pass, std::string_view initial, std::string_view expected, bool incorrect1,
                          bool incorrect2);

}  // namespace vorne
