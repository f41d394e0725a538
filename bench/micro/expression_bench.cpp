// Baseline timings of the number images and of the parse of the values a report re-displays.
#include "expression/parser.h"
#include "expression/values.h"
#include "support/pint.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vorne;

// The return code of the parse is dropped, so text must be a literal that the integer target
// accepts. Going through the parser gives the benchmarks below a value built the way a report's
// own values are.
pint parsed_integer(const char* text) {
    ExprValue v;
    parse_expression(text, EXPR_AUTAN, 5, TARGET_ENTIER, 0, v);
    return v.integer;
}

pdec parsed_real(const char* text) {
    ExprValue v;
    parse_expression(text, EXPR_AUTAN, 5, TARGET_REEL, 0, v);
    return v.real;
}

// Arguments: notation code, width in bits.
void BM_pint_image(benchmark::State& state) {
    // Parsed before the loop, so that only pint_image is timed.
    const pint value = parsed_integer("305419896");  // 0x12345678
    const int notation = static_cast<int>(state.range(0));
    const int bits = static_cast<int>(state.range(1));
    // DoNotOptimize makes the result count as used; without it the compiler could drop a call
    // whose image nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(pint_image(value, notation, bits));
}
// Each pair becomes a separate run, with the notation read back by range(0) and the width by
// range(1): {8, 32} is notation 8 on 32 bits.
BENCHMARK(BM_pint_image)->Args({1, 0})->Args({8, 32})->Args({0, 0})->Args({7, 16});

void BM_pint_image_wide_decimal(benchmark::State& state) {
    // These 39 digits need 127 bits, so the run covers a value that no 64-bit word can hold.
    const pint value = parsed_integer("123456789012345678901234567890123456789");
    for (auto _ : state) benchmark::DoNotOptimize(pint_image(value, 1, 0));
}
BENCHMARK(BM_pint_image_wide_decimal);

void BM_pdec_image(benchmark::State& state) {
    const pdec value = parsed_real("3.14159E2");
    for (auto _ : state) benchmark::DoNotOptimize(pdec_image(value, 19));
}
BENCHMARK(BM_pdec_image);

void BM_pdec_fixed_image(benchmark::State& state) {
    const pdec value = parsed_real("3.14159E2");
    for (auto _ : state) benchmark::DoNotOptimize(pdec_fixed_image(value, 3));
}
BENCHMARK(BM_pdec_fixed_image);

// A trace value re-displayed the way the evaluation pass does it: parse, then render.
void BM_parse_expression_integer(benchmark::State& state) {
    for (auto _ : state) {
        // Declared inside the loop so that each pass parses into a fresh value; its construction
        // and destruction are part of the time.
        ExprValue v;
        benchmark::DoNotOptimize(parse_expression("1234567", EXPR_AUTAN, 5, TARGET_ENTIER, -32, v));
        benchmark::DoNotOptimize(render_value(v, EXPR_AUTAN, TARGET_ENTIER, IMAGE_HEX_0X, 32, nullptr, 5));
    }
}
BENCHMARK(BM_parse_expression_integer);

void BM_parse_expression_real(benchmark::State& state) {
    for (auto _ : state) {
        ExprValue v;
        benchmark::DoNotOptimize(parse_expression("-1.25E-3", EXPR_AUTAN, 5, TARGET_REEL, 0, v));
        benchmark::DoNotOptimize(render_value(v, EXPR_AUTAN, TARGET_REEL, IMAGE_EXPONENT, 0, nullptr, 5));
    }
}
BENCHMARK(BM_parse_expression_real);

// An array bound that names program objects and stays a text.
void BM_parse_expression_bound(benchmark::State& state) {
    for (auto _ : state) {
        ExprValue v;
        benchmark::DoNotOptimize(parse_expression("T[I+1].F - (int)N", EXPR_C, 0, TARGET_INCONNU, 0, v));
    }
}
BENCHMARK(BM_parse_expression_bound);

}  // namespace
