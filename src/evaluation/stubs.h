// Stubs in the evaluation pass: the stub definitions and parameter descriptions of the
// description, and the trace's call blocks (parameter values, number of calls, array
// parameters) and call verdicts turned into report lines.
#pragma once

#include "messages/run_state.h"
#include "trace/rio_decoder.h"

#include <string>
#include <string_view>

namespace vorne {

struct EvaluationPass;

struct StubContext {
    // An open structure is suspended for the duration of a call block.
    bool structure_suspended = false;
    bool saved_structure_open = false;
    // The element-block header that was pending when the block started.
    bool saved_block_header = false;
};

// Inline: the structure check below runs for every line of the trace.
inline StubContext& stub_context() { return run_context<StubContext>(); }
void reset_stubs();

// Reopens the suspended structure unless stub mode is still on.
void reopen_suspended_structure(EvaluationPass& pass);

// A structure suspended by a call block whose closing M line never came (the trace ended
// inside the block) is open again once stub mode is off.
inline void resume_suspended_structure(EvaluationPass& pass) {
    if (stub_context().structure_suspended) reopen_suspended_structure(pass);
}

// Description lines: M (stub definition, numbered by the stub) and L (parameter description
// of the current stub, numbered by the parameter).
void register_stub(std::string_view line);
void register_stub_parameter(std::string_view line);

// Trace lines, after decoding.
void stub_block(EvaluationPass& pass, const RioLine& line);                     // M n c
// V k or A k in stub mode: the line of a parameter value (k = 0: of the number of calls). In
// two-execution runs either line may be null, when that execution's call lacks the parameter.
void stub_parameter_pair(EvaluationPass& pass, const RioLine* line1, const RioLine* line2, char kind);
inline void stub_parameter_value(EvaluationPass& pass, const RioLine& line, char kind) {
    stub_parameter_pair(pass, &line, nullptr, kind);
}
void stub_array_parameter(EvaluationPass& pass, const RioLine& line);           // B k in stub mode
void stub_call_verdict(EvaluationPass& pass, const RioLine& line, int trace);   // L n v a [b]

}  // namespace vorne
