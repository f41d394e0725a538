#include "evaluation/value_files.h"

#include "evaluation/pass.h"
#include "files/logical_files.h"
#include "messages/reporter.h"
#include "support/digits.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

namespace vorne {

namespace {

int slot_of(int execution) { return execution == 2 ? SLOT_VIO2 : SLOT_VIO1; }

ValueFileState& state_of(EvaluationPass& pass, int execution) { return pass.value_files[execution == 2 ? 1 : 0]; }

// As a fresh state, but the entries keep their buffer: blocks of values follow one another.
void forget_values(ValueFileState& file, bool in_block) {
    file.entries.clear();
    file.next = 0;
    file.kept = ValueFileState::kNone;
    file.values_waiting = false;
    file.ended = false;
    file.in_block = in_block;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The value follows the first blank (a space or a tab) after the number, without its
// surrounding blanks. The blank is nearly always the character right after the number: no
// search for it then.
std::string_view entry_value(std::string_view rest) {
    if (rest.empty()) return {};
    const std::size_t blank = is_blank(rest[0]) ? 0 : rest.find_first_of(" \t");
    if (blank == std::string_view::npos) return {};
    const char* first = rest.data() + blank + 1;
    const char* last = rest.data() + rest.size();
    while (first != last && is_blank(*first)) ++first;
    while (first != last && is_blank(last[-1])) --last;
    return {first, static_cast<std::size_t>(last - first)};
}

}  // namespace

void close_value_files(EvaluationPass& pass) {
    for (int execution = 1; execution <= 2; ++execution) {
        close_logical_file(slot_of(execution), 1);
        forget_values(state_of(pass, execution), false);
    }
}

// Each block has files of its own, created empty at its line, values or not: a temporary
// directory that cannot hold them ends the run at the first block. Where nothing records the
// creations (no studio log), the files of the first block are kept open and emptied instead,
// which costs no creation and deletion of a file per block.
void reset_value_files(EvaluationPass& pass) {
    if (pass.value_files_recreated) close_value_files(pass);
    for (int execution = 1; execution <= (pass.compare ? 2 : 1); ++execution) {
        const int slot = slot_of(execution);
        if (logical_file_is_open(slot)) empty_logical_file(slot);
        else open_logical_file("", slot);
        forget_values(state_of(pass, execution), true);
    }
}

void end_value_files(EvaluationPass& pass) {
    if (pass.value_files_recreated) {
        close_value_files(pass);
        return;
    }
    for (int execution = 1; execution <= 2; ++execution) forget_values(state_of(pass, execution), false);
}

void write_value_line(EvaluationPass& pass, int execution, std::string_view text) {
    const int slot = slot_of(execution);
    ValueFileState& file = state_of(pass, execution);
    if (!file.in_block) {
        msg_internal("ERRINTFCT", execution == 2 ? "TRAITE2_N / VIO2" : "TRAITE2_N / VIO1");
    }
    write_logical_line(slot, text);
    // An entry is a sequence number, a blank and the value; a line without a leading number
    // of at most 18 digits can never be looked up and is only kept in the file.
    const DigitRun number = read_digit_run(text, 0);
    if (number.end > 0 && number.end <= 18) {
        const std::string_view value = entry_value(text.substr(number.end));
        file.entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(number.value),
                                  std::forward_as_tuple(value.data(), value.size()));
    }
    file.values_waiting = true;
}

void restart_value_lookup(EvaluationPass& pass, int execution) {
    ValueFileState& file = state_of(pass, execution);
    file.values_waiting = false;
    file.next = 0;
}

bool lookup_value(EvaluationPass& pass, int execution, long long number, std::string& value) {
    const std::string* found = find_value(pass, execution, number);
    if (found) value = *found;
    return found != nullptr;
}

// The entry kept by the lookup before is taken first, then the file's next one; an entry of a
// lower number is passed over, one of a higher number is kept for a later lookup.
const std::string* find_value(EvaluationPass& pass, int execution, long long number) {
    ValueFileState& file = state_of(pass, execution);
    while (!file.ended) {
        std::size_t entry = file.kept;
        file.kept = ValueFileState::kNone;
        if (entry == ValueFileState::kNone) {
            if (file.next >= file.entries.size()) {
                file.ended = true;
                break;
            }
            entry = file.next++;
        }
        const auto& [key, value] = file.entries[entry];
        if (key == number) return &value;
        if (key > number) {
            file.kept = entry;
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace vorne
