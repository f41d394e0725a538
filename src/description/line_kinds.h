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
    kFreeText = 32,       // the decoder gives the text of the line
    kVariableFields = 64, // the decoder gives the fields of a variable line
};

namespace line_kinds_detail {

struct KindRow {
    char kind;
    unsigned char traits;
};

constexpr unsigned char A = kAcceptedKind, T = kNeedsText, O = kOwnNumbering, H = kHeaderLetter,
                        S = kTakesSequence, F = kFreeText, V = kVariableFields;

// Pass 1 counts the number of every accepted kind but K, L and W in the sequence; the
// evaluation pass takes it as the current sequence number for fewer kinds:
//   I, S  it ignores the line, and the sequence stays that of the line before;
//   J, R  the handler reads the number for a meaning of its own (a constant, a selector);
//   E, #  header copies and the end marker of the repeat file, which pass 1 does not accept.
// The decoder gives the text of the kinds whose text a pass shows or keeps, and the fields of
// the variable lines (K lines are read as variable lines by the field lines of arrays).
// clang-format off
constexpr KindRow kRows[] = {
    // kind  accepted  text  own number  header  sequence  text decoded  fields decoded
    {'#',    0 |       0 |   0 |         0 |     0 |        0 |             0},
    {'A',    A |       0 |   0 |         0 |     S |        0 |             V},
    {'B',    A |       T |   0 |         0 |     S |        F |             0},
    {'C',    A |       0 |   0 |         H |     S |        F |             0},
    {'D',    A |       0 |   0 |         0 |     S |        F |             0},
    {'E',    0 |       0 |   0 |         H |     0 |        0 |             0},
    {'F',    A |       T |   0 |         0 |     S |        F |             0},
    {'G',    A |       0 |   0 |         0 |     S |        0 |             0},
    {'H',    0 |       0 |   0 |         H |     0 |        0 |             0},
    {'I',    A |       T |   0 |         0 |     0 |        F |             0},
    {'J',    A |       0 |   0 |         0 |     0 |        F |             0},
    {'K',    A |       0 |   O |         0 |     0 |        0 |             V},
    {'L',    A |       T |   O |         0 |     0 |        F |             0},
    {'M',    A |       T |   0 |         0 |     S |        F |             0},
    {'N',    A |       0 |   0 |         0 |     S |        0 |             V},
    {'O',    A |       T |   0 |         0 |     S |        F |             0},
    {'P',    A |       0 |   0 |         0 |     S |        F |             0},
    {'Q',    A |       0 |   0 |         0 |     S |        F |             0},
    {'R',    A |       T |   0 |         0 |     0 |        F |             0},
    {'S',    A |       T |   0 |         0 |     0 |        F |             0},
    {'T',    A |       T |   0 |         0 |     S |        F |             0},
    {'U',    A |       0 |   0 |         0 |     S |        F |             0},
    {'V',    A |       0 |   0 |         0 |     S |        0 |             V},
    {'W',    A |       0 |   O |         0 |     0 |        0 |             0},
    {'X',    A |       0 |   0 |         H |     S |        F |             0},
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
