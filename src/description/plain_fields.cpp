#include "description/plain_fields.h"

#include <array>

namespace vorne {

namespace {

// Character classes of the fast paths: the characters that open or close a level in the
// splitters of the text library (a percent sign opens an Ada string), and the two blanks.
constexpr unsigned char kSpecial = 1;
constexpr unsigned char kSpace = 2;
constexpr unsigned char kTab = 4;

constexpr std::array<unsigned char, 256> class_table() {
    std::array<unsigned char, 256> table{};
    for (char c : {'"', '\'', '%', '(', ')', '[', ']', '{', '}'}) table[static_cast<unsigned char>(c)] = kSpecial;
    table[' '] = kSpace;
    table['\t'] = kTab;
    return table;
}
constexpr std::array<unsigned char, 256> kClass = class_table();

unsigned char class_of(char c) { return kClass[static_cast<unsigned char>(c)]; }

// Index of the first separator in t, npos when there is none; false at a special character
// before it. The separators are blanks (given by their classes) or any other characters.
bool first_separator(std::string_view t, std::string_view separators, std::size_t& position) {
    unsigned char blank_classes = 0;
    bool others = false;
    for (char s : separators) {
        if (s == ' ') blank_classes |= kSpace;
        else if (s == '\t') blank_classes |= kTab;
        else others = true;
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const unsigned char k = class_of(c);
        bool separator = (k & blank_classes) != 0;
        if (others && !separator) {
            for (char s : separators) separator = separator || s == c;
        }
        if (separator) {
            position = i;
            return true;
        }
        if (k & kSpecial) return false;
    }
    position = std::string_view::npos;
    return true;
}

}  // namespace

bool plain_split(std::string_view text, std::string_view separators, std::string_view& before,
                 std::string_view& after) {
    const std::string_view t = trimmed_view(text);
    std::size_t i = 0;
    if (!first_separator(t, separators, i)) return false;
    if (i == std::string_view::npos) {
        before = t;
        after = std::string_view();
    } else {
        before = t.substr(0, i);
        after = t.substr(i + 1);
    }
    return true;
}

bool plain_find(std::string_view text, char stop, long& position) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == stop) {
            position = static_cast<long>(i);
            return true;
        }
        if (class_of(c) & kSpecial) return false;
    }
    position = -1;
    return true;
}

}  // namespace vorne
