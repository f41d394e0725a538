#include "support/ribbon.h"

#include "messages/run_state.h"

#include "messages/reporter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <vector>

namespace vorne {

namespace {

constexpr int kChunkSize = 1000;       // characters per chunk
constexpr int kChunksPerBlock = 1000;  // a block covers 1,000,000 characters
constexpr int kBlockSize = kChunkSize * kChunksPerBlock;
constexpr int kBuckets = 51;           // lengths 0 to 49, then 50 and more
constexpr int kLastBucket = kBuckets - 1;

using Chunk = std::unique_ptr<char[]>;
using Block = std::array<Chunk, kChunksPerBlock>;

int bucket_of(std::size_t length) { return static_cast<int>(std::min<std::size_t>(length, kLastBucket)); }

void report_out_of_ribbon() { msg_report(MessageSeverity::INTERNAL, "DEBORUBAN", std::string_view()); }

}  // namespace

struct Ribbon;

namespace {

// Order of the texts of one bucket: longest first, then ascending character codes.
struct BucketOrder {
    using is_transparent = void;
    const Ribbon* ribbon;
    bool operator()(const RibbonText* a, const RibbonText* b) const;
    bool operator()(const RibbonText* a, std::string_view b) const;
};

}  // namespace

struct Ribbon {
    // Bucket lists, each kept in BucketOrder; the index finds the place in a long bucket
    // without walking it.
    RibbonText* buckets[kBuckets] = {};
    std::set<RibbonText*, BucketOrder> index[kBuckets];
    // Blocks by number; chunks are created on first use and kept over a reset.
    std::vector<std::unique_ptr<Block>> blocks;
    int length = 0;
    std::deque<RibbonText> handles;  // stable addresses, freed together by a reset

    Ribbon() {
        for (auto& bucket : index) bucket = std::set<RibbonText*, BucketOrder>(BucketOrder{this});
    }

    const char* chunk_at(int position) const {
        const auto block = static_cast<std::size_t>(position / kBlockSize);
        if (block >= blocks.size()) return nullptr;
        return (*blocks[block])[static_cast<std::size_t>(position % kBlockSize / kChunkSize)].get();
    }

    char* chunk_for_writing(int position) {
        const auto block = static_cast<std::size_t>(position / kBlockSize);
        while (blocks.size() <= block) blocks.push_back(std::make_unique<Block>());
        Chunk& chunk = (*blocks[block])[static_cast<std::size_t>(position % kBlockSize / kChunkSize)];
        if (!chunk) chunk.reset(new char[kChunkSize]);
        return chunk.get();
    }

    // Calls visit(characters, count) for the stored pieces of [start, start + count), chunk by chunk.
    template <typename Visit>
    bool for_each_piece(int start, int count, Visit visit) const {
        while (count > 0) {
            const char* chunk = chunk_at(start);
            if (!chunk) {
                report_out_of_ribbon();
                return false;
            }
            const int offset = start % kChunkSize;
            const int piece = std::min(count, kChunkSize - offset);
            if (!visit(chunk + offset, piece)) return true;
            start += piece;
            count -= piece;
        }
        return true;
    }

    void append(std::string_view text) {
        std::size_t done = 0;
        while (done < text.size()) {
            char* chunk = chunk_for_writing(length);
            const int offset = length % kChunkSize;
            const std::size_t piece = std::min<std::size_t>(text.size() - done, kChunkSize - offset);
            std::memcpy(chunk + offset, text.data() + done, piece);
            done += piece;
            length += static_cast<int>(piece);
        }
    }

    // The characters of a stored text when they lie in one chunk, as most do; nullptr for
    // the others, read piece by piece.
    const char* in_one_chunk(const RibbonText* stored) const {
        const int offset = stored->start % kChunkSize;
        if (offset + stored->length > kChunkSize) return nullptr;
        const char* chunk = chunk_at(stored->start);
        return chunk ? chunk + offset : nullptr;
    }

    // Character-code comparison of a stored text with a text, equal lengths assumed.
    int compare_codes(const RibbonText* stored, std::string_view text) const {
        // An empty text may have no characters at all to point at, not even for memcmp.
        if (stored->length == 0) return 0;
        if (const char* whole = in_one_chunk(stored))
            return std::memcmp(whole, text.data(), static_cast<std::size_t>(stored->length));
        int result = 0;
        std::size_t done = 0;
        for_each_piece(stored->start, stored->length, [&](const char* piece, int count) {
            result = std::memcmp(piece, text.data() + done, static_cast<std::size_t>(count));
            done += static_cast<std::size_t>(count);
            return result == 0;
        });
        return result;
    }

    int compare_codes(const RibbonText* a, const RibbonText* b) const {
        const char* whole_a = in_one_chunk(a);
        const char* whole_b = whole_a ? in_one_chunk(b) : nullptr;
        if (whole_b) return std::memcmp(whole_a, whole_b, static_cast<std::size_t>(a->length));
        int result = 0;
        int offset = 0;
        for_each_piece(a->start, a->length, [&](const char* piece, int count) {
            for_each_piece(b->start + offset, count, [&](const char* other, int other_count) {
                result = std::memcmp(piece, other, static_cast<std::size_t>(other_count));
                piece += other_count;
                return result == 0;
            });
            offset += count;
            return result == 0;
        });
        return result;
    }
};

namespace {

bool BucketOrder::operator()(const RibbonText* a, const RibbonText* b) const {
    if (a->length != b->length) return a->length > b->length;
    return ribbon->compare_codes(a, b) < 0;
}

bool BucketOrder::operator()(const RibbonText* a, std::string_view b) const {
    const auto length = static_cast<std::size_t>(a->length);
    if (length != b.size()) return length > b.size();
    return ribbon->compare_codes(a, b) < 0;
}

struct RibbonContext {
    Ribbon* program = nullptr;  // created on the first text made, kept to the end of the run
    RibbonContext() = default;
    RibbonContext(const RibbonContext&) = delete;
    RibbonContext& operator=(const RibbonContext&) = delete;
    ~RibbonContext() { delete program; }
};

RibbonContext& ribbon_context() { return run_context<RibbonContext>(); }

}  // namespace

RibbonText* ribbon_intern(std::string_view text, Ribbon*& ribbon) {
    if (!ribbon) ribbon = new Ribbon;
    Ribbon& r = *ribbon;
    const int bucket = bucket_of(text.size());
    auto& index = r.index[bucket];
    const auto place = index.lower_bound(text);
    if (place != index.end() && static_cast<std::size_t>((*place)->length) == text.size() &&
        r.compare_codes(*place, text) == 0) {
        return *place;
    }
    // Positions are 32-bit: a text that would not fit is an overflow of the store.
    if (text.size() > static_cast<std::size_t>(INT_MAX - r.length)) {
        report_out_of_ribbon();
        return nullptr;
    }
    RibbonText& handle = r.handles.emplace_back();
    handle.start = r.length;
    handle.length = static_cast<int>(text.size());
    r.append(text);

    handle.next = place == index.end() ? nullptr : *place;
    if (place == index.begin()) r.buckets[bucket] = &handle;
    else (*std::prev(place))->next = &handle;
    index.emplace_hint(place, &handle);
    return &handle;
}

std::string ribbon_copy_out(const RibbonText* handle, const Ribbon* ribbon) {
    std::string out;
    if (!handle || !ribbon || handle->start < 0 || handle->length < 0 ||
        handle->length > ribbon->length - handle->start) {
        report_out_of_ribbon();
        return out;
    }
    out.reserve(static_cast<std::size_t>(handle->length));
    const bool whole = ribbon->for_each_piece(handle->start, handle->length, [&](const char* piece, int count) {
        out.append(piece, static_cast<std::size_t>(count));
        return true;
    });
    if (!whole) out.clear();
    return out;
}

RibbonText* ribbon_make(std::string_view text) { return ribbon_intern(text, ribbon_context().program); }

std::string ribbon_text(const RibbonText* handle) { return ribbon_copy_out(handle, ribbon_context().program); }

void ribbon_reset(Ribbon* ribbon) {
    if (!ribbon) return;
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        ribbon->buckets[bucket] = nullptr;
        ribbon->index[bucket].clear();
    }
    ribbon->handles.clear();
    ribbon->length = 0;
}

void ribbon_destroy(Ribbon*& ribbon) {
    delete ribbon;
    ribbon = nullptr;
}

int ribbon_length(const Ribbon* ribbon) { return ribbon ? ribbon->length : 0; }

}  // namespace vorne
