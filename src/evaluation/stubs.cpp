#include "evaluation/stubs.h"

#include "description/tdc_reader.h"
#include "description/test_model.h"
#include "evaluation/aggregates.h"
#include "evaluation/pass.h"
#include "evaluation/scalars.h"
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
    const long long number = digits_at(line, 1);
    if (number < 1 || number > 2147483647LL || !text_after_blank(line, text)) return;
    set_stub_parameter_text(static_cast<int>(number), text);
}

void stub_block(const RioLine& line) {
    EvaluationPass& pass = evaluation_pass();
    StubContext& ctx = stub_context();
    AggregatesContext& arrays = aggregates_context();
    write_stub_end();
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
            write_stub_header(definition_of(stub), static_cast<long>(digits_at(call, 0)));
        } else {
            // Parameters of an unknown stub must not be read from the previous stub's descriptions.
            test_model().current_stub = nullptr;
        }
        return;
    }
    pass.stub_mode = false;
    resume_suspended_structure();
}

void reopen_suspended_structure() {
    EvaluationPass& pass = evaluation_pass();
    StubContext& ctx = stub_context();
    if (pass.stub_mode) return;
    pass.structure.open = ctx.saved_structure_open;
    pass.block_header_pending = ctx.saved_block_header;
    ctx.structure_suspended = false;
}

void stub_parameter_value(const RioLine& line, char kind) {
    EvaluationPass& pass = evaluation_pass();
    if (kind == 'A') aggregates_context().stub_array_active = false;
    VariableResult result;
    result.kind = kind == 'A' ? ARRAY : VARIABLE;
    result.correct = line.correct;
    const long long k = line.number;

    if (k == 0) {
        result.kind = VARIABLE;
        if (line.value.empty() && line.correct) return;
        result.name = report_text(TXT_NUMBER_OF_CALLS);
        std::string low(line.eval_min);
        std::string high(line.eval_max);
        // Different bounds mean "at least MI calls".
        if (low != high) high = low = " >= " + std::string(line.eval_min);
        result.expected = low;
        result.eval_min = low;
        result.eval_max = high;
        result.obtained = line.value;
        write_result_line(result);
        return;
    }

    const std::string description = k > 0 ? parameter_text(k) : std::string();
    if (description.empty()) {
        result.name = "???";
        result.expected = line.eval_min;
        result.eval_min = line.eval_min;
        result.eval_max = line.eval_max;
        result.obtained = line.value;
        write_result_line(result);
        return;
    }
    VariableLine parameter;
    decode_variable_line("V1 " + description, pass.tested_language, parameter);
    result.name = std::move(parameter.name);
    FormatImages images(parameter.format);
    images.show(line.eval_min, result.eval_min);
    result.expected = result.eval_min;
    images.show(line.eval_max, result.eval_max);
    images.show(line.value, result.obtained);
    write_result_line(result);
    pass.not_significant = false;
}

void stub_array_parameter(const RioLine& line) {
    const std::string description = line.number > 0 ? parameter_text(line.number) : std::string();
    if (description.empty()) return;
    AggregatesContext& arrays = aggregates_context();
    const EvaluationPass& pass = evaluation_pass();
    LoadedArray& array = arrays.stub_array;
    array = LoadedArray{};
    decode_variable_line("A" + std::to_string(line.number) + " " + description, pass.tested_language, array.fields);
    const VariableLine& f = array.fields;
    array.chain = build_dimension_chain(f.name, f.initial, f.init_kind == 1, f.expected, f.expected_is_list != 0,
                                        pass.tested_language);
    array.valid = true;
    arrays.stub_array_active = true;
}

void stub_call_verdict(const RioLine& line, int trace) {
    const StubEntry* stub = find_stub(line.number);
    if (!stub) return;
    // "O2 5": the verdict letter, then the first and the last call numbers.
    const std::string text = trim_text(line.value);
    const char mark = text.empty() ? ' ' : text[0];
    std::size_t end = 0;
    const long long first = digits_at(text, 1, &end);
    while (end < text.size() && is_blank(text[end])) ++end;
    const long long last = digits_at(text, end);
    const int execution = evaluation_pass().compare ? trace : 0;
    write_stub_call_line(definition_of(stub), mark, static_cast<long>(first), static_cast<long>(last), execution);
}

}  // namespace vorne
