/*
 * Turns a comma-separated list of repetition counts into a mixed-radix counter and labels each
 * execution with its digits. init_rep must run first: it resets the shared state, then stores the
 * factors, their product and their strides. repetition_label reads that state to convert an
 * execution number into one index per factor, and advances the execution counter on each call.
 */
#include "description/repetition.h"

#include "messages/reporter.h"
#include "messages/run_state.h"
#include "messages/translation.h"
#include "support/text.h"

namespace vorne {

namespace {

RepetitionState& state_instance() { return run_context<RepetitionState>(); }

std::string u128_to_text(unsigned __int128 value) {
    if (value == 0) return "0";
    std::string digits;
    while (value > 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    }
    return digits;
}

}  // namespace

RepetitionState& repetition_state() { return state_instance(); }

void init_rep(std::string_view factor_text) {
    RepetitionState& s = state_instance();
    s = RepetitionState();
    if (factor_text.empty()) msg_internal("ERRINTERN", "appel a init_rep");

    std::size_t start = 0;
    while (start <= factor_text.size()) {
        std::size_t comma = factor_text.find(',', start);
        std::string_view piece = factor_text.substr(start, comma == std::string_view::npos
                                                                ? std::string_view::npos
                                                                : comma - start);
        // Empty pieces are skipped, so the closing comma of "3,2," adds no third factor.
        if (!piece.empty()) {
            if (s.factor_count < kMaxRepetitionFactors) {
                long long value = text_to_int(piece);
                // A count the trace did not give (0) counts as one execution.
                s.factors[static_cast<std::size_t>(s.factor_count)].value =
                    value < 1 ? 1u : static_cast<std::uint64_t>(value);
            }
            // Counted even when there is no room to store it, so that repetition_label can report
            // the real number.
            ++s.factor_count;
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Strides stay 0 and product_text stays empty here; repetition_label must not divide by them.
    if (s.factor_count > kMaxRepetitionFactors || s.factor_count == 0) return;

    // Multiplying stops once the maximum is passed, so the product never wraps.
    unsigned __int128 product = 1;
    // A product still within the maximum times a 64-bit factor fits in 128 bits. When the loop
    // stops early, the message shows the partial product.
    for (int i = 0; i < s.factor_count && product <= kMaxRepetitionProduct; ++i)
        product *= s.factors[static_cast<std::size_t>(i)].value;
    s.product_text = u128_to_text(product);
    if (product > kMaxRepetitionProduct) {
        msg_fatal("OVER_PROD", error_parameter("%1 max allowed : %2",
                                    "Used as a parameter for 'OVER_PROD' error message; %1 and %2 are numbers")
                                   .arg(QString::fromLatin1(s.product_text.c_str()))
                                   .arg(QString::number(kMaxRepetitionProduct)));
    }
    std::uint64_t stride = 1;
    // Runs backwards because each stride is the product of the later values: "3,2," gives strides
    // 2 and 1.
    for (int i = s.factor_count - 1; i >= 0; --i) {
        s.factors[static_cast<std::size_t>(i)].stride = stride;
        stride *= s.factors[static_cast<std::size_t>(i)].value;
    }
}

void repetition_label(std::string_view test_text, std::uint64_t a, RepetitionIndices& indices,
                      std::string& label) {
    RepetitionState& s = state_instance();
    ++s.execution_counter;
    indices.fill(0);
    if (s.factor_count == 0) msg_internal("ERRINTERN", "nbr_var_rep=0, in nom_tst");
    if (s.factor_count > kMaxRepetitionFactors) {
        label = std::string(test_text) + " NON CALCULE - NB FACT REP = " +
                std::to_string(s.factor_count) + " > 16 !";
        return;
    }
    // Execution 0 is treated like execution 1, which avoids unsigned wraparound.
    const std::uint64_t offset = a > 0 ? a - 1 : 0;
    for (int i = s.factor_count - 1; i >= 0; --i) {
        RepetitionFactor& f = s.factors[static_cast<std::size_t>(i)];
        // With factors 3 and 2, execution 4 has offset 3: the last index is 3 / 1 % 2 + 1 = 2, the
        // first 3 / 2 % 3 + 1 = 2, giving the suffix "_2_2".
        f.current = static_cast<int>((offset / f.stride) % f.value) + 1;
    }
    label = std::string(test_text);
    for (int i = 0; i < s.factor_count; ++i) {
        indices[static_cast<std::size_t>(i)] = s.factors[static_cast<std::size_t>(i)].current;
        label += "_" + std::to_string(indices[static_cast<std::size_t>(i)]);
    }
    // The position shown counts calls since init_rep and does not depend on a.
    label += "  (" + std::to_string(s.execution_counter) + "/" + s.product_text + ")";
}

}  // namespace vorne
