// The languages a module under test may be written in, by the index the description's header
// gives them: the index chooses the quoting rules of the text splitters (only Ada, C and C++
// have rules of their own), the notation of the expression lexer and the language shown in the
// report.
#pragma once

#include <string_view>

namespace vorne {

enum TestedLanguage : int {
    LANGUAGE_ADA = 0, LANGUAGE_PASCAL = 1, LANGUAGE_PLM = 2, LANGUAGE_C = 3,
    LANGUAGE_ASM = 4, LANGUAGE_AUTAN = 5, LANGUAGE_CPP = 6, LANGUAGE_MODULA2 = 7
};

constexpr int kTestedLanguageCount = 8;

// By index, as the header spells them.
inline constexpr std::string_view kTestedLanguageNames[kTestedLanguageCount] = {
    "ADA", "PASCAL", "PLM", "C", "ASM", "AUTAN", "C++", "MODULA2",
};

// The index of the language spelled exactly so (in capitals), -1 for any other text.
constexpr int find_tested_language(std::string_view name) {
    for (int i = 0; i < kTestedLanguageCount; ++i)
        if (name == kTestedLanguageNames[i]) return i;
    return -1;
}

}  // namespace vorne
