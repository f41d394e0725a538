// Repetition factors of a repeated test: the number of combinations, and for each
// execution the index of every factor (last factor varying fastest) and its label.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorne {

constexpr int kMaxRepetitionFactors = 16;
constexpr std::uint64_t kMaxRepetitionProduct = 4294967295u;

using RepetitionIndices = std::array<int, kMaxRepetitionFactors>;

struct RepetitionFactor {
    std::uint64_t value = 0;   // the count; a count the trace did not give (0) is held as 1
    std::uint64_t stride = 0;  // product of the values of the following factors
    int current = 0;           // 1-based index in the current execution
};

struct RepetitionState {
    int factor_count = 0;  // every factor of the text, may exceed 16
    std::array<RepetitionFactor, kMaxRepetitionFactors> factors{};
    std::string product_text;  // number of combinations in decimal
    int execution_counter = 0;  // labels produced since init_rep
};

RepetitionState& repetition_state();

// Builds the state from a test's repetition_factors text ("3,2,"). OVER_PROD (fatal)
// above 4294967295 combinations.
void init_rep(std::string_view factor_text);
// Indices (16 entries, 0 past factor_count) and label of execution a (1-based).
void repetition_label(std::string_view test_text, std::uint64_t a, RepetitionIndices& indices,
                      std::string& label);

}  // namespace vorne
