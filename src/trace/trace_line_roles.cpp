// The checks of the table of trace-line roles, made once when the module is built.
#include "trace/trace_line_roles.h"

namespace vorne {

namespace {

constexpr bool has_one_row(int kind) {
    int rows = 0;
    for (const TraceLineRow& row : kTraceLineRoles)
        if (row.kind == kind) ++rows;
    return rows == 1;
}

constexpr bool every_kind_has_one_row() {
    for (char kind : std::string_view("ABCDGHJKLMNORTVWXYZ"))
        if (!has_one_row(kind)) return false;
    for (int key : {kBlankFirst, kNulFirst, kEmptyLine, kOtherKind})
        if (!has_one_row(key)) return false;
    return sizeof kTraceLineRoles / sizeof kTraceLineRoles[0] == 23;
}
static_assert(every_kind_has_one_row(), "one row per kind of trace line, and no other");

// The look-up by first byte gives each row's roles, and the unknown row's to every byte no
// row names, those above 127 included.
constexpr bool look_up_gives_the_rows() {
    for (std::size_t w = 0; w < kTraceWalks; ++w) {
        for (const TraceLineRow& row : kTraceLineRoles) {
            if (row.kind > 255) continue;
            if (trace_line_roles_detail::kByByte[w][static_cast<std::size_t>(row.kind)] != row.roles[w]) return false;
        }
        for (int byte : {int{'a'}, int{'v'}, int{'9'}, int{'*'}, int{'&'}, 0x7f, 0x80, 0xe9, 0xff})
            if (trace_line_roles_detail::kByByte[w][static_cast<std::size_t>(byte)] !=
                role_of_kind(static_cast<TraceWalk>(w), kOtherKind))
                return false;
    }
    return true;
}
static_assert(look_up_gives_the_rows());

// The straight answers of both passes take a V or an A line as the answer before any walk.
static_assert(role_of_kind(TraceWalk::first_pass_rio, 'V') == LineRole::answer &&
              role_of_kind(TraceWalk::first_pass_rio, 'A') == LineRole::answer &&
              role_of_kind(TraceWalk::first_pass_rio2, 'V') == LineRole::answer &&
              role_of_kind(TraceWalk::first_pass_rio2, 'A') == LineRole::answer &&
              role_of_kind(TraceWalk::one_trace, 'V') == LineRole::answer &&
              role_of_kind(TraceWalk::one_trace, 'A') == LineRole::answer);

// The pairing of the two traces' lines in the evaluation pass tells answers and elements by
// the RIO's column: the RIO2's must give them the same roles.
constexpr bool both_traces_pair_alike() {
    for (const TraceLineRow& row : kTraceLineRoles) {
        const LineRole a = row.roles[static_cast<std::size_t>(TraceWalk::two_traces_rio)];
        const LineRole b = row.roles[static_cast<std::size_t>(TraceWalk::two_traces_rio2)];
        const auto pairs = [](LineRole r) {
            return r == LineRole::answer || r == LineRole::table_answer || r == LineRole::element_by_index ||
                   r == LineRole::element_by_rank || r == LineRole::stub_bracket;
        };
        if ((pairs(a) || pairs(b)) && a != b) return false;
    }
    return true;
}
static_assert(both_traces_pair_alike());

}  // namespace

}  // namespace vorne
