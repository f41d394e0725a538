// A tested language is known by its name exactly as the description's header spells it.
#include "support/languages.h"

#include <gtest/gtest.h>

namespace vorne {
namespace {

TEST(TestedLanguages, NamesGiveTheirIndexAndNothingElseDoes) {
    const struct {
        const char* name;
        int index;
    } cases[] = {
        {"ADA", LANGUAGE_ADA}, {"PASCAL", LANGUAGE_PASCAL}, {"PLM", LANGUAGE_PLM},
        {"C", LANGUAGE_C}, {"ASM", LANGUAGE_ASM}, {"AUTAN", LANGUAGE_AUTAN},
        {"C++", LANGUAGE_CPP}, {"MODULA2", LANGUAGE_MODULA2},
        {"", -1}, {"ada", -1}, {"C+", -1}, {"CC", -1}, {"ADA ", -1}, {"MODULA", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(find_tested_language(c.name), c.index) << c.name;
}

}  // namespace
}  // namespace vorne
