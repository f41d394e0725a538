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

bool is_digit(char c) { return static_cast<unsigned>(c - '0') < 10; }

int slot_of(int execution) { return execution == 2 ? SLOT_VIO2 : SLOT_VIO1; }

ValueFileState& state_of(int execution) { return evaluation_pass().value_files[execution == 2 ? 1 : 0]; }

// As a fresh state, but the entries keep their buffer: blocks of values follow one another.
void forget_values(ValueFileState& file) {
    file.entries.clear();
    file.next = 0;
    file.values_waiting = false;
    file.ended = false;
    file.in_block = false;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The value follows the first blank after the number, without its surrounding blanks. The
// blank is nearly always the character right after the number: no search for it then.
std::string_view entry_value(std::string_view rest) {
    if (rest.empty()) return {};
    const std::size_t blank = rest[0] == ' ' ? 0 : rest.find(' ');
    if (blank == std::string_view::npos) return {};
    const char* first = rest.data() + blank + 1;
    const char* last = rest.data() + rest.size();
    while (first != last && is_blank(*first)) ++first;
    while (first != last && is_blank(last[-1])) --last;
    return {first, static_cast<std::size_t>(last - first)};
}

}  // namespace

void close_value_files() {
    for (int execution = 1; execution <= 2; ++execution) {
        close_logical_file(slot_of(execution), 1);
        state_of(execution) = ValueFileState{};
    }
}

// A file created and deleted per block costs an inode each time: once created, a value file
// keeps its name and descriptor for the run and is emptied instead, which leaves it as a
// fresh file would be. It is deleted at the end of the pass and on every exit path.
void empty_value_files() {
    for (int execution = 1; execution <= 2; ++execution) {
        empty_logical_file(slot_of(execution));
        forget_values(state_of(execution));
    }
}

// Most element blocks carry no evaluated initial value: a block's file is created with its first
// line, so such blocks cost no file at all.
void reset_value_files() {
    empty_value_files();
    state_of(1).in_block = true;
    state_of(2).in_block = evaluation_pass().compare != 0;
}

void write_value_line(int execution, std::string_view text) {
    const int slot = slot_of(execution);
    ValueFileState& file = state_of(execution);
    if (!logical_file_is_open(slot) && file.in_block) open_logical_file("", slot);
    if (!file.in_block) {
        msg_internal("ERRINTFCT", execution == 2 ? "TRAITE2_N / VIO2" : "TRAITE2_N / VIO1");
    }
    write_logical_line(slot, text);
    // An entry is a sequence number, a blank and the value; a line without a leading number
    // of at most 18 digits can never be looked up and is only kept in the file.
    const std::size_t limit = std::min<std::size_t>(text.size(), 18);
    std::size_t digits = 0;
    long long number = 0;
    if (text.size() >= 8) {  // most numbers are read whole in one word
        std::uint64_t first = 0;
        digits = static_cast<std::size_t>(eight_digits(text.data(), first));
        number = static_cast<long long>(first);
    }
    for (; digits < limit && is_digit(text[digits]); ++digits) number = number * 10 + (text[digits] - '0');
    const bool longer = digits < text.size() && is_digit(text[digits]);
    if (digits > 0 && !longer) {
        const std::string_view value = entry_value(text.substr(digits));
        file.entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(number),
                                  std::forward_as_tuple(value.data(), value.size()));
    }
    file.values_waiting = true;
}

void restart_value_lookup(int execution) {
    ValueFileState& file = state_of(execution);
    file.values_waiting = false;
    file.next = 0;
    file.ended = false;
}

bool lookup_value(int execution, long long number, std::string& value) {
    const std::string* found = find_value(execution, number);
    if (found) value = *found;
    return found != nullptr;
}

const std::string* find_value(int execution, long long number) {
    ValueFileState& file = state_of(execution);
    while (!file.ended) {
        if (file.next >= file.entries.size()) {
            file.ended = true;
            break;
        }
        const auto& entry = file.entries[file.next];
        if (entry.first < number) {
            ++file.next;
        } else if (entry.first == number) {
            ++file.next;
            return &entry.second;
        } else {
            return nullptr;  // kept for a later lookup
        }
    }
    return nullptr;
}

}  // namespace vorne
