// Value files: the evaluated initial values that the harness writes as trace N lines before
// the checks of an element block, kept per execution and looked up by sequence number.
#pragma once

#include "evaluation/pass.h"

#include <string>
#include <string_view>

namespace vorne {

// At each element block: lookups reset; the files of the block before are closed and
// deleted, and the block's own are created empty (the second only with two executions).
void reset_value_files(EvaluationPass& pass);
// At the close of a test: lookups reset, the files closed and deleted; no block is open.
void end_value_files(EvaluationPass& pass);
// At the end of the pass and before an abort: lookups reset, files closed and deleted.
void close_value_files(EvaluationPass& pass);
// A trace N line of execution e (1 or 2), without its kind letter.
void write_value_line(EvaluationPass& pass, int execution, std::string_view text);
// The lookup reads the file again from its first entry; an entry it kept and an end it met
// stay as they are.
void restart_value_lookup(EvaluationPass& pass, int execution);
// Before the first answer or element line after values were written. Inline: it runs for
// every answer line, and most have no values before them.
inline void rewind_values(EvaluationPass& pass, int execution) {
    if (pass.value_files[execution == 2 ? 1 : 0].values_waiting) restart_value_lookup(pass, execution);
}
// Entries are looked up in ascending order of sequence numbers.
bool lookup_value(EvaluationPass& pass, int execution, long long number, std::string& value);
// The same lookup without the copy: the value found, valid until the next value line is
// written, or null.
const std::string* find_value(EvaluationPass& pass, int execution, long long number);

}  // namespace vorne
