#include "evaluation/stubs.h"

#include "description/tdc_reader.h"
#include "description/test_model.h"
#include "evaluation/aggregates.h"
#include "evaluation/pass.h"
#include "evaluation/scalars.h"
#include "evaluation/two_traces.h"
#include "report/grid.h"
#include "report/texts.h"
#include "support/digits.h"
#include "support/ribbon.h"
#include "support/text.h"

namespace vorne {

namespace {

// The decimal digits from position `from`; stops at the first other character. Twelve count,
// as stub and call numbers always have: a longer number shows its first twelve.
long long digits_at(std::string_view text, std::size_t from, std::size_t* end = nullptr) {
    const DigitRun digits = read_digit_run<12>(text, from);
    if (end) *end = digits.end;
    return digits.value;
}

// The trimmed text after the first blank of a trimmed line; false when it has no blank.
bool text_after_blank(std::string_view line, std::string& text) {
    const std::string trimmed = trim_text(line);
    const std::size_t blank = trimmed.find(' ');
    if (blank == std::string::npos) return false;
    text = trim_text(std::string_view(trimmed).substr(blank + 1));
    return true;
}

// Looks the stub up by number and makes it the current stub; null when the model has none.
StubEntry* find_stub(long long number) {
    TestModel& model = test_model();
    // Tested before the cast to int. A failed lookup leaves current_stub as it was, so stub_block
    // clears it itself.
    if (number <= 0 || number > 2147483647LL) return nullptr;
    const auto found = model.stub_index.find(static_cast<int>(number));
    if (found == model.stub_index.end()) return nullptr;
    model.current_stub = found->second;
    return found->second;
}

std::string definition_of(const StubEntry* stub) {
    return stub && stub->definition ? ribbon_text(stub->definition) : std::string();
}

std::string parameter_text(long long number) {
    // Out of range and undescribed both give an empty text, which callers take as "no
    // description".
    if (number < 1 || number > 2147483647LL) return std::string();
    const RibbonText* text = get_stub_parameter_text(static_cast<int>(number));
    return text ? ribbon_text(text) : std::string();
}

}  // namespace

void reset_stubs() { stub_context() = StubContext{}; }

void register_stub(std::string_view line) {
    std::string text;
    if (!text_after_blank(line, text)) return;
    set_stub_definition(static_cast<int>(digits_at(line, 1)), text);
}

void register_stub_parameter(std::string_view line) {
    std::string text;
    // Read from the untrimmed line, just after its letter: "L3 ..." gives 3, and a line without
    // digits there gives 0 and is dropped.
    const long long number = digits_at(line, 1);
    if (number < 1 || number > 2147483647LL || !text_after_blank(line, text)) return;
    set_stub_parameter_text(static_cast<int>(number), text);
}

void stub_block(EvaluationPass& pass, const RioLine& line) {
    StubContext& ctx = stub_context();
    AggregatesContext& arrays = aggregates_context();
    write_stub_end(*pass.writer);
    arrays.stub_array_active = false;
    const long long stub_number = line.number;
    if (stub_number > 0) {
        if (!ctx.structure_suspended) {
            ctx.structure_suspended = true;
            ctx.saved_structure_open = pass.structure.open;
            ctx.saved_block_header = pass.block_header_pending;
        }
        pass.structure.open = false;
        pass.stub_mode = true;
        pass.block_header_pending = false;
        const std::string call = trim_text(line.value);
        const StubEntry* stub = find_stub(stub_number);
        if (stub) {
            write_stub_header(*pass.writer, definition_of(stub), static_cast<long>(digits_at(call, 0)));
        } else {
            // Parameters of an unknown stub must not be read from the previous stub's descriptions.
            test_model().current_stub = nullptr;
        }
        return;
    }
    pass.stub_mode = false;
    resume_suspended_structure(pass);
}

void reopen_suspended_structure(EvaluationPass& pass) {
    StubContext& ctx = stub_context();
    if (pass.stub_mode) return;
    pass.structure.open = ctx.saved_structure_open;
    pass.block_header_pending = ctx.saved_block_header;
    ctx.structure_suspended = false;
}

void stub_parameter_pair(EvaluationPass& pass, const RioLine* line1, const RioLine* line2, char kind) {
    const RioLine& any = line1 ? *line1 : *line2;
    // The whole-array answer ends the elements of the array parameter announced before it.
    if (kind == 'A') aggregates_context().stub_array_active = false;
    const long long k = any.number;
    VariableResult result;
    result.kind = kind == 'A' && k != 0 ? ARRAY : VARIABLE;
    result.correct = (!line1 || line1->correct) && (!line2 || line2->correct) ? 1 : 0;
    const ExecutionAnswer first{line1, line1 ? line1->value : std::string_view()};
    const ExecutionAnswer second{line2, line2 ? line2->value : std::string_view()};
    if (k == 0) {
        // The number of calls, shown as written: only a count the harness wrote, or found
        // wrong, makes a line.
        const bool counted = (line1 && !line1->value.empty()) || (line2 && !line2->value.empty());
        if (!counted && result.correct) return;
        const std::string name = report_text(TXT_NUMBER_OF_CALLS);
        FormatImages as_written("");
        fill_value_columns(pass, as_written, kCallCountColumns, {name, {}, {}}, first, second, result);
    } else {
        // A described parameter is named and shown by its description; another one is "???",
        // shown as written (no format).
        const std::string description = parameter_text(k);
        const std::string parameter_line = description.empty() ? std::string() : "V1 " + description;
        DescriptionLine parameter;  // views of parameter_line
        if (!description.empty()) decode_description_line(parameter_line, pass.tested_language, parameter);
        FormatImages images(parameter.format);
        const std::string_view name = description.empty() ? std::string_view("???") : parameter.name;
        fill_value_columns(pass, images, kStubColumns, {name, {}, {}}, first, second, result);
    }
    strict_compare(pass, result);
    write_result_line(*pass.writer, result);
}

void stub_array_parameter(EvaluationPass& pass, const RioLine& line) {
    const std::string description = line.number > 0 ? parameter_text(line.number) : std::string();
    if (description.empty()) return;
    AggregatesContext& arrays = aggregates_context();
    LoadedArray& array = arrays.stub_array;
    array = LoadedArray{};
    decode_description_line("A" + std::to_string(line.number) + " " + description, pass.tested_language, array.fields);
    const KeptDescriptionLine& f = array.fields;
    array.chain = build_dimension_chain(f.name, f.initial, f.init_kind == 1, f.expected, f.expected_is_list != 0,
                                        pass.tested_language);
    array.valid = true;
    arrays.stub_array_active = true;
}

void stub_call_verdict(EvaluationPass& pass, const RioLine& line, int trace) {
    const StubEntry* stub = find_stub(line.number);
    if (!stub) return;
    // "O2 5": the verdict letter, then the first and the last call numbers.
    const std::string text = trim_text(line.value);
    const char mark = text.empty() ? ' ' : text[0];
    std::size_t end = 0;
    const long long first = digits_at(text, 1, &end);
    while (end < text.size() && is_blank(text[end])) ++end;
    const long long last = digits_at(text, end);
    const int execution = pass.compare ? trace : 0;
    write_stub_call_line(definition_of(stub), mark, static_cast<long>(first), static_cast<long>(last), execution);
}

}  // namespace vorne
