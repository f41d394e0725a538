// The trace line decoder: one RIO / RIO2 line into a RioLine. Keeps no state of its own
// except the message language of the item texts and the index lists the evaluation pass
// hands it for the K lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorne {

// The texts are views: of the decoded line for the common check line (valid while that line
// is), otherwise of the buffers of the RioLine itself or of constant texts.
struct RioLine {
    char kind = ' ';
    long long number = 0;
    std::string_view value;     // the obtained value, or the item text
    std::string_view eval_min;  // after "MI="
    std::string_view eval_max;  // after "MA="
    int correct = 1;            // "RA=T" 1, "RA=F" 0
    // The texts of the lines the full decode takes: built (index prefixes, item texts) or
    // taken from its splits, which do not outlive the decode.
    std::string value_text;
    std::string min_text;
    std::string max_text;

    RioLine() = default;
    RioLine(const RioLine& other) { *this = other; }
    RioLine& operator=(const RioLine& other);
};

// Indices of the last K line of one trace: the signed integers of its index prefix,
// then the line's sequence number.
struct RioIndexList {
    int count = 0;
    std::vector<long long> indices;
    long long sequence_number = 0;
};

struct RioDecoderContext {
    int message_language = 2;  // FR 0, FA 1, GB 2: the Y item texts
    RioIndexList* index_lists[2] = {nullptr, nullptr};  // set by the evaluation pass
};

RioDecoderContext& rio_decoder_context();
void reset_rio_decoder();
// trace: 1 for the RIO, 2 for the RIO2; null detaches.
void set_index_list(int trace, RioIndexList* list);

// Back to a default RioLine, keeping the buffers of its strings (DECRIO2 starts with it).
void clear_rio_line(RioLine& line);

// trace: 1 or 2. Warnings for empty and unknown lines; STXERRRIO (fatal) for malformed ones.
void DECRIO2(std::string_view line, int trace, RioLine& out);
// with_texts false: as decode_rio_verdict. DECRIO2 and decode_rio_verdict take a shortcut
// for the common check line; this is the decode of every line without it.
void decode_rio_line_in_full(std::string_view line, int trace, RioLine& out, bool with_texts);
// DECRIO2 with the same checks and messages, for readers that need only the kind, the number
// and the verdict: the value (but that of a K line), MI and MA are left empty.
void decode_rio_verdict(std::string_view line, int trace, RioLine& out);

}  // namespace vorne
