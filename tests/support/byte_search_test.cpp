// The searches that take several bytes a step find what the plain searches find, at every
// place of every short range, and read no byte outside it: each range lies at the end of a
// buffer of its exact size, where a read past it is a fault the sanitizer sees.
#include "support/byte_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace vorne {
namespace {

struct ExactBuffer {
    explicit ExactBuffer(const std::string& text) : bytes(new char[text.size()]), size(text.size()) {
        text.copy(bytes.get(), size);
    }
    const char* begin() const { return bytes.get(); }
    const char* end() const { return bytes.get() + size; }
    std::unique_ptr<char[]> bytes;
    std::size_t size;
};

// Bytes that differ from c in one bit only, the high one included, around the c it is put in.
std::string near_misses(std::size_t n, char c, std::mt19937_64& random) {
    std::string text(n, ' ');
    for (char& byte : text) byte = static_cast<char>(c ^ (1 << (random() % 8)));
    return text;
}

TEST(ByteSearch, FindByteAgreesWithTheGeneralOne) {
    std::mt19937_64 random(7);
    for (const char c : {'=', ' ', '\0', '\x7f', '\x80', '\xff'}) {
        for (std::size_t n = 0; n <= 40; ++n) {
            for (int round = 0; round < 8; ++round) {
                std::string text = near_misses(n, c, random);
                for (int placed = round % 3; placed > 0 && n > 0; --placed) text[random() % n] = c;
                const ExactBuffer line(text);
                for (std::size_t from = 0; from <= n; ++from) {
                    const char* const at = line.begin() + from;
                    const char* const expected = find_byte_general(at, line.end(), c);
                    ASSERT_EQ(find_byte(line.begin(), at, line.end(), c), expected) << n << " from " << from;
                    ASSERT_EQ(find_byte(at, at, line.end(), c), expected) << n << " from " << from << ", begin there";
                }
            }
        }
    }
}

TEST(ByteSearch, FindThreeBytesAgreesWithTheGeneralOne) {
    std::mt19937_64 random(11);
    // The keyword's bytes, the same with the high bit set, and bytes around them.
    const std::string alphabet = "MA=\xCD\xC1\xBDLN<>x";
    for (std::size_t n = 0; n <= 40; ++n) {
        for (int round = 0; round < 60; ++round) {
            std::string text;
            for (std::size_t i = 0; i < n; ++i) text += alphabet[random() % (round % 2 ? 3 : alphabet.size())];
            const ExactBuffer line(text);
            for (std::size_t from = 0; from <= n; ++from) {
                const char* const p = line.begin() + from;
                ASSERT_EQ(find_three_bytes(p, line.end(), 'M', 'A', '='),
                          find_three_bytes_general(p, line.end(), 'M', 'A', '='))
                    << text << " from " << from;
            }
        }
    }
}

// Lines of every length around the sixteen bytes of a step.
TEST(ByteSearch, LineEndsAgreeWithTheGeneralSearch) {
    std::mt19937_64 random(13);
    for (std::size_t n = 0; n <= 100; ++n) {
        for (int round = 0; round < 20; ++round) {
            std::string text(n, 'x');
            const int every = 1 + static_cast<int>(random() % 40);
            for (char& byte : text) {
                if (random() % static_cast<unsigned>(every) == 0) byte = '\n';
                else if (random() % 8 == 0) byte = static_cast<char>('\n' ^ 0x80);
            }
            const ExactBuffer buffer(text);
            for (std::size_t from = 0; from <= n; ++from) {
                const char* const start = buffer.begin() + from;
                const char* const general = find_line_end_general(start, buffer.end());
                ASSERT_EQ(find_line_end(start, buffer.end()), general) << n << " from " << from;
                // The steps find the same end, or none, which they may only when it lies past
                // the last whole step.
                const char* const stepped = find_line_end_in_steps(start, buffer.end());
                const char* const last_step = start + (n - from) / kLineEndStep * kLineEndStep;
                if (general && general < last_step) ASSERT_EQ(stepped, general) << n << " from " << from;
                else ASSERT_TRUE(stepped == general || stepped == nullptr) << n << " from " << from;
            }

            // The bits of every step the index of a buffer takes, wherever the step starts.
            for (std::size_t from = 0; from + kLineEndStep <= n; ++from) {
                unsigned expected_bits = 0;
                for (std::size_t i = 0; i < kLineEndStep; ++i)
                    expected_bits |= static_cast<unsigned>(text[from + i] == '\n') << i;
                ASSERT_EQ(line_end_bits(buffer.begin() + from), expected_bits) << n << " from " << from;
            }
        }
    }
}

}  // namespace
}  // namespace vorne
