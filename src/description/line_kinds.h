// The kinds of description lines, by their first character, as the two passes read them: one
// row per kind, one column per question a pass asks of a line before it looks further.
#pragma once

#include <array>

namespace vorne {

enum DescriptionKindTrait : unsigned char {
    kAcceptedKind = 1,    // pass 1 reads it; any other first character is warned of
    kNeedsText = 2,       // pass 1 uses its text
    kOwnNumbering = 4,    // numbered apart from the sequence (only W moves it on)
    kHeaderLetter = 8,    // a header keyword may begin the line
    kTakesSequence = 16,  // the evaluation pass makes its number the current sequence number
};

namespace line_kinds_detail {

struct KindRow {
    char kind;
    unsigned char traits;
};

constexpr unsigned char A = kAcceptedKind, T = kNeedsText, O = kOwnNumbering, H = kHeaderLetter,
                        S = kTakesSequence;

// Pass 1 counts the number of every accepted kind but K, L and W in the sequence; the
// evaluation pass takes it as the current sequence number for fewer kinds:
//   I, S  it ignores the line, and the sequence stays that of the line before;
//   J, R  the handler reads the number for a meaning of its own (a constant, a selector);
//   E, #  header copies and the end marker of the repeat file, which pass 1 does not accept.
// clang-format off
constexpr KindRow kRows[] = {
    // kind  accepted  text  own number  header  sequence (evaluation pass)
    {'#',    0 |       0 |   0 |         0 |     0},
    {'A',    A |       0 |   0 |         0 |     S},
    {'B',    A |       T |   0 |         0 |     S},
    {'C',    A |       0 |   0 |         H |     S},
    {'D',    A |       0 |   0 |         0 |     S},
    {'E',    0 |       0 |   0 |         H |     0},
    {'F',    A |       T |   0 |         0 |     S},
    {'G',    A |       0 |   0 |         0 |     S},
    {'H',    0 |       0 |   0 |         H |     0},
    {'I',    A |       T |   0 |         0 |     0},
    {'J',    A |       0 |   0 |         0 |     0},
    {'K',    A |       0 |   O |         0 |     0},
    {'L',    A |       T |   O |         0 |     0},
    {'M',    A |       T |   0 |         0 |     S},
    {'N',    A |       0 |   0 |         0 |     S},
    {'O',    A |       T |   0 |         0 |     S},
    {'P',    A |       0 |   0 |         0 |     S},
    {'Q',    A |       0 |   0 |         0 |     S},
    {'R',    A |       T |   0 |         0 |     0},
    {'S',    A |       T |   0 |         0 |     0},
    {'T',    A |       T |   0 |         0 |     S},
    {'U',    A |       0 |   0 |         0 |     S},
    {'V',    A |       0 |   0 |         0 |     S},
    {'W',    A |       0 |   O |         0 |     0},
    {'X',    A |       0 |   0 |         H |     S},
};
// clang-format on

constexpr std::array<unsigned char, 256> by_character() {
    std::array<unsigned char, 256> traits{};
    for (const KindRow& row : kRows) traits[static_cast<unsigned char>(row.kind)] = row.traits;
    return traits;
}

}  // namespace line_kinds_detail

// Every character but the kinds above has no trait: one lookup a line.
inline constexpr std::array<unsigned char, 256> kDescriptionKindTraits = line_kinds_detail::by_character();

inline unsigned char description_kind_traits(char kind) {
    return kDescriptionKindTraits[static_cast<unsigned char>(kind)];
}

}  // namespace vorne
