// What each kind of trace line is to each walk of the traces: the one table of trace-line
// roles, the lookup of a line's role, and the skeleton the walks share (take a line, find its
// role, hand it to the walk's handler of that role). A walk is a class with one handler per
// role its column holds; the differences between walks are in the table, each with its
// reason, and what remains in the walks' own handlers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorne {

// The walks, one column each. The evaluation pass reads two traces with one walk per trace:
// the two differ (comments and dimensions are taken from the RIO only), so each has its column.
enum class TraceWalk : std::uint8_t {
    first_pass_rio,    // pass 1, trace 1
    first_pass_rio2,   // pass 1, trace 2 (two executions)
    one_trace,         // evaluation pass, one execution
    two_traces_rio,    // evaluation pass, two executions: the RIO
    two_traces_rio2,   // evaluation pass, two executions: the RIO2
};
inline constexpr std::size_t kTraceWalks = 5;

enum class LineRole : std::uint8_t {
    answer,            // answers the description line of its kind and number
    table_answer,      // answers a table line
    element_by_index,  // an incorrect array element named by its index list
    element_by_rank,   // an incorrect array element or list item named by its rank
    stub_bracket,      // opens or closes the parameter block of a stub call
    // Side lines: met on the way to the answer, each taken by its own handler.
    duration,          // the test's duration
    date,              // the execution date
    stub_declared,     // names a stub, which the model then holds
    stub_verdict,      // the verdict of a range of calls of a stub
    exception,         // an exception check or an execution error
    comment,           // written into the report
    constants,         // a piece of the constants file
    initial_value,     // an evaluated initial value, for the value file
    array_block,       // announces the element lines of the pending array
    dimension,         // a dimension of the pending array
    skipped,           // passed over
    reported,          // reported, used up, and the reading goes on
    unknown,           // of no known kind
};

// Row keys besides the kind letters: the first character of a line, or none.
inline constexpr int kBlankFirst = ' ';
inline constexpr int kNulFirst = 0;
inline constexpr int kEmptyLine = 256;
inline constexpr int kOtherKind = 257;  // every first character no other row names

struct TraceLineRow {
    int kind;
    std::array<LineRole, kTraceWalks> roles;  // by TraceWalk
    const char* why;                          // the reason of the walks' differences
};

// Why the columns differ, in the last column: the first pass judges the checks and builds the
// model ("model"), the evaluation pass writes the report ("report"); a line that serves one of
// them only is skipped by the other. The first pass decodes every line it reads, so that the
// decoder reports each empty or unknown line once; the evaluation pass decodes only the lines
// it uses.
namespace trace_line_roles_detail {
using R = LineRole;
// clang-format off
inline constexpr TraceLineRow kRows[] = {
    // kind        pass 1, RIO            pass 1, RIO2           one trace              two traces, RIO        two traces, RIO2       why they differ
    {'A',         {R::answer,            R::answer,            R::answer,            R::answer,            R::answer},            ""},
    {'B',         {R::skipped,           R::skipped,           R::array_block,       R::array_block,       R::array_block},       "report only: names elements"},
    {'C',         {R::skipped,           R::skipped,           R::comment,           R::comment,           R::skipped},           "report only, once: the RIO's"},
    {'D',         {R::duration,          R::skipped,           R::skipped,           R::skipped,           R::skipped},           "model only: the RIO's"},
    {'G',         {R::skipped,           R::skipped,           R::table_answer,      R::table_answer,      R::table_answer},      "report only: tables"},
    {'H',         {R::date,              R::date,              R::skipped,           R::skipped,           R::skipped},           "model only: the header"},
    {'J',         {R::skipped,           R::skipped,           R::constants,         R::skipped,           R::skipped},           "one workspace: one execution"},
    {'K',         {R::element_by_index,  R::element_by_index,  R::element_by_index,  R::element_by_index,  R::element_by_index},  ""},
    {'L',         {R::stub_declared,     R::skipped,           R::stub_verdict,      R::stub_verdict,      R::stub_verdict},      "model: the RIO's stubs"},
    {'M',         {R::stub_bracket,      R::stub_bracket,      R::stub_bracket,      R::stub_bracket,      R::stub_bracket},      ""},
    {'N',         {R::skipped,           R::skipped,           R::initial_value,     R::initial_value,     R::initial_value},     "report only: value files"},
    {'O',         {R::answer,            R::answer,            R::answer,            R::answer,            R::answer},            ""},
    {'R',         {R::answer,            R::answer,            R::skipped,           R::skipped,           R::skipped},           "model only: counts"},
    {'T',         {R::answer,            R::answer,            R::answer,            R::answer,            R::answer},            ""},
    {'V',         {R::answer,            R::answer,            R::answer,            R::answer,            R::answer},            ""},
    {'W',         {R::exception,         R::exception,         R::exception,         R::exception,         R::exception},         ""},
    {'X',         {R::element_by_rank,   R::element_by_rank,   R::element_by_rank,   R::element_by_rank,   R::element_by_rank},   ""},
    {'Y',         {R::element_by_rank,   R::element_by_rank,   R::element_by_rank,   R::element_by_rank,   R::element_by_rank},   ""},
    {'Z',         {R::skipped,           R::skipped,           R::dimension,         R::dimension,         R::skipped},           "report only, once: the RIO's"},
    {kBlankFirst, {R::reported,          R::reported,          R::reported,          R::reported,          R::reported},          ""},
    {kEmptyLine,  {R::skipped,           R::skipped,           R::skipped,           R::skipped,           R::skipped},           ""},
    {kNulFirst,   {R::unknown,           R::unknown,           R::unknown,           R::unknown,           R::unknown},           ""},
    {kOtherKind,  {R::unknown,           R::unknown,           R::unknown,           R::unknown,           R::unknown},           ""},
};
// clang-format on
}  // namespace trace_line_roles_detail
inline constexpr const auto& kTraceLineRoles = trace_line_roles_detail::kRows;

// What the walks' own handlers still do differently:
// - answer: pass 1 reads the count of an R line; its RIO2 walk compares the values with the
//   RIO's under the strict comparison and stops the run on a line of the expected number but
//   another kind. The evaluation pass with one trace compares the number with the description
//   line's; with two, the pairing does.
// - array_block: with one trace a B line beyond the description line stands for its missing
//   answer; with two, the pairing decides.
// - exception: with two traces the pending headers are written first, since the line of one
//   trace may stand for both.
// - reported: pass 1 fails the check; the RIO2 walk of pass 1 reports UNKNOWLIN.
// - unknown: pass 1 fails the check and stops the RIO2 walk; with one trace the evaluation
//   pass goes on, with two it ends the run, the traces no longer being in step.

namespace trace_line_roles_detail {

constexpr const TraceLineRow& row_of(int kind) {
    for (const TraceLineRow& row : kTraceLineRoles)
        if (row.kind == kind) return row;
    return row_of(kOtherKind);
}

// A column of the table by first byte.
constexpr std::array<LineRole, 256> column_by_byte(TraceWalk walk) {
    std::array<LineRole, 256> column{};
    for (int byte = 0; byte < 256; ++byte)
        column[static_cast<std::size_t>(byte)] = row_of(byte).roles[static_cast<std::size_t>(walk)];
    return column;
}

inline constexpr std::array<std::array<LineRole, 256>, kTraceWalks> kByByte = {
    column_by_byte(TraceWalk::first_pass_rio), column_by_byte(TraceWalk::first_pass_rio2),
    column_by_byte(TraceWalk::one_trace), column_by_byte(TraceWalk::two_traces_rio),
    column_by_byte(TraceWalk::two_traces_rio2)};
inline constexpr std::array<LineRole, kTraceWalks> kOfEmptyLine = row_of(kEmptyLine).roles;

}  // namespace trace_line_roles_detail

// The role of a row's kind (a letter or a row key) in a walk.
constexpr LineRole role_of_kind(TraceWalk walk, int kind) {
    return trace_line_roles_detail::row_of(kind).roles[static_cast<std::size_t>(walk)];
}

// Whether a role is in a walk's column.
constexpr bool walk_has_role(TraceWalk walk, LineRole role) {
    for (const TraceLineRow& row : kTraceLineRoles)
        if (row.roles[static_cast<std::size_t>(walk)] == role) return true;
    return false;
}

// The role in a walk of a line that begins with first.
[[gnu::always_inline]] inline LineRole role_of_first(TraceWalk walk, char first) {
    return trace_line_roles_detail::kByByte[static_cast<std::size_t>(walk)][static_cast<unsigned char>(first)];
}

// The role of a line in a walk: one look-up, on the path of every line of the general walks.
[[gnu::always_inline]] inline LineRole trace_line_role(TraceWalk walk, std::string_view line) {
    return line.empty() ? trace_line_roles_detail::kOfEmptyLine[static_cast<std::size_t>(walk)]
                        : role_of_first(walk, line[0]);
}

// What a handler tells the walk: read on, or the walk is over.
enum class WalkStep : bool { next, stop };

// Hands a line to the walk's handler of its role. A walk has a handler for every role of its
// column, named after the role; a role added to a column without its handler fails to build.
template <class Walk>
[[gnu::always_inline]] inline WalkStep dispatch_trace_line(Walk& walk, LineRole role) {
    constexpr TraceWalk w = Walk::kWalk;
    switch (role) {
    case LineRole::answer:           if constexpr (walk_has_role(w, LineRole::answer)) return walk.answer(); break;
    case LineRole::table_answer:     if constexpr (walk_has_role(w, LineRole::table_answer)) return walk.table_answer(); break;
    case LineRole::element_by_index: if constexpr (walk_has_role(w, LineRole::element_by_index)) return walk.element_by_index(); break;
    case LineRole::element_by_rank:  if constexpr (walk_has_role(w, LineRole::element_by_rank)) return walk.element_by_rank(); break;
    case LineRole::stub_bracket:     if constexpr (walk_has_role(w, LineRole::stub_bracket)) return walk.stub_bracket(); break;
    case LineRole::duration:         if constexpr (walk_has_role(w, LineRole::duration)) return walk.duration(); break;
    case LineRole::date:             if constexpr (walk_has_role(w, LineRole::date)) return walk.date(); break;
    case LineRole::stub_declared:    if constexpr (walk_has_role(w, LineRole::stub_declared)) return walk.stub_declared(); break;
    case LineRole::stub_verdict:     if constexpr (walk_has_role(w, LineRole::stub_verdict)) return walk.stub_verdict(); break;
    case LineRole::exception:        if constexpr (walk_has_role(w, LineRole::exception)) return walk.exception(); break;
    case LineRole::comment:          if constexpr (walk_has_role(w, LineRole::comment)) return walk.comment(); break;
    case LineRole::constants:        if constexpr (walk_has_role(w, LineRole::constants)) return walk.constants(); break;
    case LineRole::initial_value:    if constexpr (walk_has_role(w, LineRole::initial_value)) return walk.initial_value(); break;
    case LineRole::array_block:      if constexpr (walk_has_role(w, LineRole::array_block)) return walk.array_block(); break;
    case LineRole::dimension:        if constexpr (walk_has_role(w, LineRole::dimension)) return walk.dimension(); break;
    case LineRole::skipped:          if constexpr (walk_has_role(w, LineRole::skipped)) return walk.skipped(); break;
    case LineRole::reported:         if constexpr (walk_has_role(w, LineRole::reported)) return walk.reported(); break;
    case LineRole::unknown:          if constexpr (walk_has_role(w, LineRole::unknown)) return walk.unknown(); break;
    }
    // A role outside the walk's column: its look-up never gives one.
    __builtin_unreachable();
}

// The skeleton of every walk: while the walk goes on, take its next line and hand it to the
// handler of its role, or to at_end() once the trace has ended. The walk gives:
//   kWalk, going(), take_line() (false at the end of the trace), line(), at_end(),
//   and the handlers of its column.
template <class Walk>
[[gnu::always_inline]] inline void walk_trace_lines(Walk& walk) {
    while (walk.going()) {
        const WalkStep step = walk.take_line() ? dispatch_trace_line(walk, trace_line_role(Walk::kWalk, walk.line()))
                                               : walk.at_end();
        if (step == WalkStep::stop) return;
    }
}

}  // namespace vorne
