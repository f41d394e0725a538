#include "files/logical_files.h"

#include "files/background_io.h"
#include "files/environment.h"
#include "messages/reporter.h"
#include "messages/run_state.h"
#include "support/byte_search.h"

#include <cerrno>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorne {

namespace {

// Traces run to hundreds of megabytes: slots read and write through large buffers of their
// own over the file descriptor. A line is handed out as a view of the read buffer; only a
// line with continuations is joined, in a buffer of its slot.
constexpr std::size_t kReadBufferSize = std::size_t{1} << 19;
// Before the bytes read, room for what a refill carries over: the line last handed out and
// the start of the line after it, each at most kLineMax characters.
constexpr std::size_t kCarryRoom = std::size_t{1} << 16;
constexpr std::size_t kInputBufferSize = kCarryRoom + kReadBufferSize;
static_assert(kCarryRoom >= 2 * (kLineMax + 1), "a refill's carry must fit before the bytes read");
// A buffer read ahead comes with the positions of its line ends, found by the reading thread:
// up to this many (lines of 16 bytes on average fill it; past them the reader looks itself),
// then kNoLineEnd.
constexpr std::size_t kLineEndsMax = kReadBufferSize / 16;
constexpr std::uint32_t kNoLineEnd = UINT32_MAX;
static_assert(kInputBufferSize < kNoLineEnd, "positions in a buffer fit the index");
constexpr std::size_t kWriteFlushSize = std::size_t{1} << 19;  // also the output buffer's size
constexpr std::size_t kFullNameMax = 999;
constexpr std::size_t kSlotCount = 8;
constexpr std::size_t kNothingKept = static_cast<std::size_t>(-1);

enum class OpenMode {
    READ,       // the file must exist
    TRUNCATE,   // created or emptied, read-write
    EXCLUSIVE,  // temporary: created afresh, owner-only, never through an existing name
};

struct SlotRule {
    OpenMode mode;
    bool skips_record_codes;     // lines of the other tools' trace records are not delivered
    bool reports_open_failure;   // otherwise the caller reports
    bool deleted_by_close_all;
    bool in_background;          // read ahead or written behind by a thread of the file
};
// Only files that are either read or written go to a thread: a value file or the repeat file
// is read back between its writes.

// clang-format off
const SlotRule kSlotRules[kSlotCount] = {
    /* 0 TDC     */ {OpenMode::READ,      false, true,  false, true },
    /* 1 RIO     */ {OpenMode::READ,      true,  false, false, true },
    /* 2 RIO2    */ {OpenMode::READ,      true,  false, false, true },
    /* 3 TDC_TMP */ {OpenMode::EXCLUSIVE, false, true,  true,  false},
    /* 4 RO      */ {OpenMode::TRUNCATE,  false, true,  true,  true },
    /* 5 VIO1    */ {OpenMode::EXCLUSIVE, true,  true,  true,  false},
    /* 6 VIO2    */ {OpenMode::EXCLUSIVE, true,  true,  true,  false},
    /* 7 ROD     */ {OpenMode::TRUNCATE,  false, true,  false, true },
};

constexpr const char* kTraceRecordCodes[] = {
    "AC", "BA", "CI", "CO", "CS", "DB", "DC", "DI", "DT", "EA", "ED", "EI", "FT", "GL", "HS", "ID",
    "IN", "LE", "LK", "LS", "MC", "ME", "MR", "MS", "NI", "NO", "NT", "OT", "PS", "PT", "PU", "PY",
    "SA", "SF", "SI", "SO", "ST", "SY", "TA", "TB", "TE", "TI", "TM", "TP", "TS", "TU", "TX", "US",
};

struct StudioKind {
    const char* ending;
    const char* line;  // followed by the full name
};

const StudioKind kStudioKinds[] = {
    {".C",    "CPP "}, {".a",    "ADA "}, {".c",    "C   "}, {".h",    "H   "},
    {".cc",   "CCP "}, {".iC",   "CCP "}, {".ic",   "C   "}, {".ro",   "RO  "},
    {".ada",  "ADA "}, {".adb",  "ADA "}, {".ads",  "ADA "},
    {".cpp",  "CPP "}, {".icc",  "CPP "},
    {".ddt",  "DDT "}, {".mdt",  "MDT "}, {".rod",  "ROD "}, {".tdc",  "TDC "},
    {".tsf",  "TSF "}, {".xrd",  "XRD "},
    {".icpp", "CPP "},
};
// clang-format on

constexpr std::array<bool, 26 * 26> kRecordCodeTable = [] {
    std::array<bool, 26 * 26> codes{};
    for (const char* code : kTraceRecordCodes) codes[(code[0] - 'A') * 26 + (code[1] - 'A')] = true;
    return codes;
}();

bool is_record_code(std::string_view line) {
    const auto& table = kRecordCodeTable;
    if (line.size() < 2) return false;
    const unsigned first = static_cast<unsigned char>(line[0]) - 'A';
    const unsigned second = static_cast<unsigned char>(line[1]) - 'A';
    return first < 26 && second < 26 && table[first * 26 + second];
}

bool ends_with(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// "Longer than the suffix and ends with it": a name that is only the suffix does not count.
bool has_suffix(std::string_view name, std::string_view suffix) {
    return name.size() > suffix.size() && ends_with(name, suffix);
}

// An open file with its read buffer, its pending output and the physical line scanned ahead.
// Output always goes to the end of the file, whatever has been read: a value file is
// appended to between two readings of it.
struct Channel {
    int fd = -1;
    std::unique_ptr<char[]> in;  // kInputBufferSize bytes
    std::size_t in_pos = 0;
    std::size_t in_end = 0;
    bool in_eof = false;
    off_t read_offset = 0;   // file offset of in[in_end]
    std::unique_ptr<char[]> out;  // pending output, kWriteFlushSize bytes
    std::size_t out_len = 0;
    off_t write_offset = 0;  // end of the file
    // The scanned physical line (the look-ahead while it is not consumed).
    bool scanned = false;
    std::size_t line_pos = 0;
    std::size_t line_len = 0;
    std::size_t next_pos = 0;
    bool line_cut = false;   // cut at the limit before its line end was seen
    bool skipping = false;   // the rest of a cut line is still to be passed over
    // The line last handed out as a view of in: a refill keeps it in the buffer.
    std::size_t kept_pos = kNothingKept;
    std::size_t kept_len = 0;
    // With a thread: the buffer being read into ahead of the reading, at ahead_offset, or the
    // buffer being written from behind the writing.
    bool reads_ahead = false;
    bool writes_behind = false;
    std::unique_ptr<char[]> spare;
    off_t ahead_offset = 0;
    // The line ends of in and of spare, and the first of in not yet passed (nullptr: none known).
    std::unique_ptr<std::uint32_t[]> line_ends;
    std::unique_ptr<std::uint32_t[]> spare_line_ends;
    const std::uint32_t* next_line_end = nullptr;
};

struct LogicalFile {
    bool open = false;
    Channel channel;
    std::string name;
    // The last line read with its continuations joined. Outside the channel, which a close
    // resets: a fatal report closes every file while it may still show this line.
    std::string joined;
    // The thread of a file read or written in the background, while it is open.
    std::unique_ptr<IoWorker> worker;
};

// Back to a closed channel. The buffers stay with the slot: a value file is opened and
// closed again for every test that uses it.
void clear_channel(Channel& c) {
    std::unique_ptr<char[]> in = std::move(c.in);
    std::unique_ptr<char[]> out = std::move(c.out);
    std::unique_ptr<char[]> spare = std::move(c.spare);
    std::unique_ptr<std::uint32_t[]> line_ends = std::move(c.line_ends);
    std::unique_ptr<std::uint32_t[]> spare_line_ends = std::move(c.spare_line_ends);
    c = Channel();
    c.in = std::move(in);
    c.out = std::move(out);
    c.spare = std::move(spare);
    c.line_ends = std::move(line_ends);
    c.spare_line_ends = std::move(spare_line_ends);
}

struct FileLayerState {
    LogicalFile files[kSlotCount];
    // The open ones by slot, nullptr for the others: one look for every line read or written.
    LogicalFile* open_files[kSlotCount] = {};
    std::string studio_log;
    // A line longer than a whole output buffer is laid out here, and written at once.
    std::string long_line;
    int long_line_slot = -1;  // the slot it goes to, -1 when there is none

    FileLayerState() = default;
    FileLayerState(const FileLayerState&) = delete;
    FileLayerState& operator=(const FileLayerState&) = delete;
    // A run that ends with files still open (a test stopped in the middle) closes them,
    // keeping what was written, and ends their threads.
    ~FileLayerState();
};

FileLayerState& layer() { return run_context<FileLayerState>(); }

LogicalFile* slot_of(int slot) {
    if (slot < 0 || slot >= static_cast<int>(kSlotCount)) return nullptr;
    return &layer().files[slot];
}

LogicalFile* open_slot(int slot) {
    return static_cast<unsigned>(slot) < kSlotCount ? layer().open_files[slot] : nullptr;
}

void mark_open(LogicalFile& file, bool open) {
    FileLayerState& state = layer();
    file.open = open;
    state.open_files[&file - state.files] = open ? &file : nullptr;
}

void fatal(std::string_view code, std::string_view name) {
    msg_report(MessageSeverity::FATAL, code, name);
}

bool write_at_end(Channel& c, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(c.fd, data + done, size - done, c.write_offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
        c.write_offset += n;
    }
    return true;
}

bool flush_output(Channel& c) {
    const bool ok = write_at_end(c, c.out.get(), c.out_len);
    c.out_len = 0;
    return ok;
}

// Waits for the write in hand of a file written in the background; false when it failed.
bool settle_output(LogicalFile& file) {
    return !file.channel.writes_behind || file.worker->wait() != 0;
}

// The pending output goes to the file: handed to the file's thread, which writes it while
// the next is laid out in the other buffer, or written here. False when this write failed,
// or, in the background, the one before; the pending output is gone either way.
bool write_out(LogicalFile& file) {
    Channel& c = file.channel;
    if (!c.writes_behind) return flush_output(c);
    if (!settle_output(file)) {
        c.out_len = 0;
        return false;
    }
    if (!c.spare) c.spare.reset(new char[kWriteFlushSize]);
    file.worker->write(c.fd, c.out.get(), c.out_len, c.write_offset);
    c.write_offset += static_cast<off_t>(c.out_len);
    std::swap(c.out, c.spare);
    c.out_len = 0;
    return true;
}

// Everything written so far is in the file.
bool write_out_all(LogicalFile& file) {
    const bool ok = file.channel.out_len == 0 || write_out(file);
    return settle_output(file) && ok;
}

void copy_piece(char*& end, std::string_view piece) { end = copy_in_place(end, piece); }

// reserve_line when the pending output has no room left, or no buffer yet: flushes it, and
// gives a line longer than the whole buffer a room of its own.
char* reserve_line_with_room(LogicalFile& file, std::size_t size);

// Room for a line of up to size characters and its CR LF at the end of the pending output.
inline char* reserve_line(LogicalFile& file, std::size_t size) {
    Channel& c = file.channel;
    if (!c.out || c.out_len + size + 2 > kWriteFlushSize) return reserve_line_with_room(file, size);
    return c.out.get() + c.out_len;
}

// Ends the line reserved last at end, one past its last character.
void commit_long_line(LogicalFile& file, char* end);

inline void commit_line(LogicalFile& file, char* end) {
    Channel& c = file.channel;
    if (layer().long_line_slot >= 0) return commit_long_line(file, end);
    end[0] = '\r';
    end[1] = '\n';
    c.out_len = static_cast<std::size_t>(end + 2 - c.out.get());
}

char* reserve_line_with_room(LogicalFile& file, std::size_t size) {
    Channel& c = file.channel;
    if (c.out_len > 0 && !write_out(file)) fatal("IMPECRFIC", file.name);
    if (size + 2 > kWriteFlushSize) {
        FileLayerState& state = layer();
        state.long_line.resize(size + 2);
        state.long_line_slot = static_cast<int>(&file - state.files);
        return state.long_line.data();
    }
    if (!c.out) c.out.reset(new char[kWriteFlushSize]);  // not cleared: only written bytes are read
    return c.out.get();
}

void commit_long_line(LogicalFile& file, char* end) {
    FileLayerState& state = layer();
    state.long_line_slot = -1;
    end[0] = '\r';
    end[1] = '\n';
    const std::size_t size = static_cast<std::size_t>(end + 2 - state.long_line.data());
    if (!write_at_end(file.channel, state.long_line.data(), size)) fatal("IMPECRFIC", file.name);
}

// One output line of up to three pieces and its CR LF, copied straight into the pending output.
void put_line(LogicalFile& file, std::string_view first, std::string_view second, std::string_view third) {
    char* end = reserve_line(file, first.size() + second.size() + third.size());
    copy_piece(end, first);
    copy_piece(end, second);
    copy_piece(end, third);
    commit_line(file, end);
}

// Run by the reading thread on the bytes it has read, behind the carry room: the positions
// of their line ends in the buffer, in order.
void index_line_ends(void* context, const char* data, std::size_t size) {
    std::uint32_t* out = static_cast<std::uint32_t*>(context);
    std::uint32_t* const last = out + (kLineEndsMax - 1);  // the room of kNoLineEnd
    std::size_t at = 0;
    for (; at + kLineEndStep <= size; at += kLineEndStep) {
        for (unsigned found = line_end_bits(data + at); found; found &= found - 1) {
            if (out == last) {
                *out = kNoLineEnd;
                return;
            }
            *out++ = static_cast<std::uint32_t>(kCarryRoom + at + static_cast<unsigned>(__builtin_ctz(found)));
        }
    }
    for (; at < size; ++at) {
        if (data[at] != '\n') continue;
        if (out == last) break;
        *out++ = static_cast<std::uint32_t>(kCarryRoom + at);
    }
    *out = kNoLineEnd;
}

// Starts reading the bytes after the buffer into the spare one, behind its carry room.
void read_ahead(LogicalFile& file) {
    Channel& c = file.channel;
    c.ahead_offset = c.read_offset;
    file.worker->read(c.fd, c.spare.get() + kCarryRoom, kReadBufferSize, c.ahead_offset, &index_line_ends,
                      c.spare_line_ends.get());
}

// fill_input of a file read ahead: the bytes read in the spare buffer become the buffer, the
// line last handed out and the unread bytes carried over just before them, and the next read
// starts in the buffer given up. The carry fits its room: the kept line and the unread bytes
// (the start of a line not yet seen whole, or nothing) are each at most kLineMax
// characters.
void fill_input_ahead(LogicalFile& file) {
    Channel& c = file.channel;
    const std::size_t n = file.worker->busy() ? file.worker->wait() : 0;
    char* const data = c.spare.get() + kCarryRoom;
    const std::size_t unread = c.in_end - c.in_pos;
    char* to = data - unread;
    if (unread) std::memcpy(to, c.in.get() + c.in_pos, unread);
    if (c.kept_pos != kNothingKept) {
        to -= c.kept_len;
        if (c.kept_len) std::memcpy(to, c.in.get() + c.kept_pos, c.kept_len);
        c.kept_pos = static_cast<std::size_t>(to - c.spare.get());
    }
    c.in_pos = kCarryRoom - unread;
    c.in_end = kCarryRoom + n;
    std::swap(c.in, c.spare);
    // The bytes carried over hold no line end: the unread ones are the start of a line not
    // seen whole, and the kept line lies before the reading position.
    std::swap(c.line_ends, c.spare_line_ends);
    c.next_line_end = c.line_ends.get();
    if (n == 0) {
        c.in_eof = true;
        return;
    }
    c.read_offset = c.ahead_offset + static_cast<off_t>(n);
    read_ahead(file);
}

// Moves the line last handed out, then the unread bytes, to the front and reads more after
// them. A read error looks like the end of the file. The kept line is at most
// kLineMax characters, which leaves room to scan any line after it.
void fill_input(LogicalFile& file) {
    Channel& c = file.channel;
    if (c.reads_ahead) return fill_input_ahead(file);
    if (c.out_len > 0 && !flush_output(c)) fatal("IMPECRFIC", file.name);
    if (!c.in) c.in.reset(new char[kInputBufferSize]);
    std::size_t kept = 0;
    if (c.kept_pos != kNothingKept) {
        std::memmove(c.in.get(), c.in.get() + c.kept_pos, c.kept_len);
        c.kept_pos = 0;
        kept = c.kept_len;
    }
    if (c.in_pos > kept) {
        std::memmove(c.in.get() + kept, c.in.get() + c.in_pos, c.in_end - c.in_pos);
        c.in_end = kept + (c.in_end - c.in_pos);
        c.in_pos = kept;
    }
    for (;;) {
        const ssize_t n = ::pread(c.fd, c.in.get() + c.in_end, kInputBufferSize - c.in_end, c.read_offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            c.in_eof = true;
        } else {
            c.in_end += static_cast<std::size_t>(n);
            c.read_offset += n;
        }
        return;
    }
}

void pass_over_rest_of_cut_line(LogicalFile& file) {
    Channel& c = file.channel;
    while (c.skipping) {
        const char* start = c.in.get() + c.in_pos;
        const char* nl = find_line_end_general(start, c.in.get() + c.in_end);
        if (nl) {
            c.in_pos += static_cast<std::size_t>(nl - start) + 1;
            c.skipping = false;
        } else {
            c.in_pos = c.in_end;
            if (c.in_eof) c.skipping = false;
            else fill_input(file);
        }
    }
}

// Finds the next physical line without consuming it; false at the end of the file. The view
// stays valid until the line is consumed. A line is at most kLineMax characters: the
// rest of a longer one is passed over, so that a cut line never comes back as lines of its own.
bool scan_new_line(LogicalFile& file) {
    Channel& c = file.channel;
    if (c.skipping) pass_over_rest_of_cut_line(file);
    std::size_t len = 0;
    std::size_t next = 0;
    bool cut = false;
    bool at_end = false;
    for (;;) {
        const char* start = c.in ? c.in.get() + c.in_pos : nullptr;
        const std::size_t avail = c.in_end - c.in_pos;
        const char* nl = avail ? find_line_end_general(start, start + avail) : nullptr;
        if (nl) {
            len = static_cast<std::size_t>(nl - start);
            next = c.in_pos + len + 1;
            if (len > kLineMax) len = kLineMax;
            break;
        }
        if (avail > kLineMax) {
            len = kLineMax;
            next = c.in_pos + len;
            cut = true;
            break;
        }
        if (c.in_eof) {
            len = avail;
            next = c.in_end;
            at_end = true;
            break;
        }
        fill_input(file);
    }
    const char* text = c.in ? c.in.get() + c.in_pos : nullptr;
    while (len > 0 && (text[len - 1] == '\r' || text[len - 1] == '\n')) --len;
    if (at_end && len == 0) {
        c.in_pos = c.in_end;
        return false;
    }
    c.scanned = true;
    c.line_pos = c.in_pos;
    c.line_len = len;
    c.next_pos = next;
    c.line_cut = cut;
    return true;
}

// scan_new_line for the common line, whole in the buffer and within the limit; false when
// the general scan is needed.
inline bool scan_line_in_buffer(Channel& c) {
    if (c.skipping || c.in_pos == c.in_end) return false;
    const char* start = c.in.get() + c.in_pos;
    const char* nl = find_line_end(start, c.in.get() + c.in_end);
    if (!nl) return false;
    const std::size_t end = static_cast<std::size_t>(nl - start);
    if (end > kLineMax) return false;
    std::size_t len = end;
    while (len > 0 && start[len - 1] == '\r') --len;  // no line end before the first one
    c.scanned = true;
    c.line_pos = c.in_pos;
    c.line_len = len;
    c.next_pos = c.in_pos + end + 1;
    c.line_cut = false;
    return true;
}

// The line already scanned comes back without a call: most lines are looked at twice, as the
// look-ahead of one call and as the first line of the next.
inline bool scan_line(LogicalFile& file, std::string_view& line) {
    Channel& c = file.channel;
    if (!c.scanned && !scan_line_in_buffer(c) && !scan_new_line(file)) return false;
    line = std::string_view(c.in.get() + c.line_pos, c.line_len);
    return true;
}

void consume_line(Channel& c) {
    c.in_pos = c.next_pos;
    c.skipping = c.line_cut;
    c.scanned = false;
}

void drop_input(LogicalFile& file) {
    Channel& c = file.channel;
    c.in_pos = c.in_end = 0;
    c.kept_pos = kNothingKept;
    c.in_eof = false;
    c.read_offset = 0;
    c.scanned = false;
    c.skipping = false;
    c.next_line_end = nullptr;
    if (c.reads_ahead) {
        file.worker->wait();  // what it read is of no more use
        read_ahead(file);
    }
}

// Gives the file a thread of its own when the system has one to give.
void start_background(LogicalFile& file, bool reading) {
    if (!file.worker) file.worker = std::make_unique<IoWorker>();
    if (!file.worker->start()) return;
    Channel& c = file.channel;
    if (!reading) {
        c.writes_behind = true;
        return;
    }
    c.reads_ahead = true;
    if (!c.in) c.in.reset(new char[kInputBufferSize]);
    if (!c.spare) c.spare.reset(new char[kInputBufferSize]);
    if (!c.line_ends) c.line_ends.reset(new std::uint32_t[kLineEndsMax]);
    if (!c.spare_line_ends) c.spare_line_ends.reset(new std::uint32_t[kLineEndsMax]);
    read_ahead(file);
}

inline bool skipped_line(int slot, std::string_view line) {
    if (!line.empty() && line[0] == '*') return true;
    return kSlotRules[slot].skips_record_codes && is_record_code(line);
}

std::string full_name(std::string_view name, int slot) {
    switch (slot) {
    case SLOT_TDC: return std::string(name) + stored_suffix(KIND_TDC);
    case SLOT_RIO: return std::string(name) + stored_suffix(KIND_RIO);
    case SLOT_RIO2: return std::string(name) + stored_suffix(KIND_RIO2);
    case SLOT_TDC_TMP: return temporary_stem() + "tmp";
    case SLOT_RO: return ro_file_name(name);
    case SLOT_VIO1: return temporary_stem() + ".vi1";
    case SLOT_VIO2: return temporary_stem() + ".vi2";
    case SLOT_ROD: return rod_file_name(name);
    }
    return std::string();
}

int open_descriptor(const std::string& name, OpenMode mode) {
    int flags = O_CLOEXEC;
    mode_t permissions = 0666;
    switch (mode) {
    case OpenMode::READ: flags |= O_RDONLY; break;
    case OpenMode::TRUNCATE: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case OpenMode::EXCLUSIVE:
        // O_EXCL refuses any existing name, a symbolic link included, dangling or not.
        flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
        permissions = 0600;
        break;
    }
    int fd;
    do {
        fd = ::open(name.c_str(), flags, permissions);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Closes the descriptor and forgets everything of the slot; the name stays for messages.
// Returns false when the pending output could not be written or the close failed.
bool release(LogicalFile& file, bool write_pending) {
    Channel& c = file.channel;
    // The thread is done with the descriptor before it is closed.
    bool ok = settle_output(file);
    if (file.worker) file.worker->stop();
    if (write_pending && c.out_len > 0) ok = flush_output(c) && ok;
    if (::close(c.fd) != 0 && errno != EINTR) ok = false;
    mark_open(file, false);
    clear_channel(file.channel);
    return ok;
}

FileLayerState::~FileLayerState() {
    for (LogicalFile& file : files)
        if (file.open) release(file, true);
}

// Exit cleanup: the temporary files go whoever ended the run; the report and the result file
// keep what was written to them. Nothing is reported from here.
void discard_temporary_files() {
    for (int slot = 0; slot < static_cast<int>(kSlotCount); ++slot) {
        LogicalFile& file = layer().files[slot];
        if (!file.open) continue;
        if (kSlotRules[slot].mode == OpenMode::EXCLUSIVE) {
            release(file, false);
            ::unlink(file.name.c_str());
        } else {
            write_out_all(file);
        }
    }
}

bool stream_is_directory(std::FILE* stream) {
    struct stat info;
    return ::fstat(::fileno(stream), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void install_file_layer() {
    set_close_all_files_hook(close_all_logical_files);
    set_exit_cleanup_hook(discard_temporary_files);
}

std::string ro_file_name(std::string_view ro_file) {
    const std::string& ro = stored_suffix(KIND_RO);
    const std::string& rod = stored_suffix(KIND_ROD);
    std::string name(ro_file);
    if (has_suffix(name, rod)) {
        name.resize(name.size() - rod.size());
        return name + ro;
    }
    if (env_exists("VORNE_OPTION_RO") && has_suffix(name, ro)) return name;
    return name + ro;
}

std::string rod_file_name(std::string_view ro_file) {
    const std::string& ro = stored_suffix(KIND_RO);
    const std::string& rod = stored_suffix(KIND_ROD);
    std::string name(ro_file);
    if (env_exists("VORNE_OPTION_RO") && has_suffix(name, ro)) {
        name.resize(name.size() - ro.size());
        return name + rod;
    }
    if (has_suffix(name, rod)) return name;
    const std::size_t separator = name.find_last_of("\\/");
    const std::size_t base = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = name.find('.', base);
    if (dot == std::string::npos || dot + 1 == name.size()) return name + rod;
    return name;
}

int open_logical_file(std::string_view name, int slot) {
    LogicalFile* file = slot_of(slot);
    // An open slot is left as it is, its look-ahead line included: nothing read is lost.
    if (!file || file->open) return 0;
    clear_channel(file->channel);
    file->name = full_name(name, slot);
    const SlotRule& rule = kSlotRules[slot];
    const int fd = file->name.size() <= kFullNameMax ? open_descriptor(file->name, rule.mode) : -1;
    if (fd < 0) {
        if (rule.reports_open_failure) fatal("IMPOUVFIC", file->name);
        return 0;
    }
    file->channel.fd = fd;
    mark_open(*file, true);
    if (rule.in_background) start_background(*file, rule.mode == OpenMode::READ);
    // The reporter runs each hook once per end of run; handing them over at every open keeps
    // them in place for runs that follow one another in one process.
    install_file_layer();
    if (rule.mode != OpenMode::READ) record_in_studio_log(file->name);
    return 1;
}

namespace {

// The common read, on locals and with one store of the state: the line scanned ahead is
// handed out, and the physical line after it, whole in the buffer, is scanned ahead and
// neither continues it nor is passed over. False, with nothing changed, for anything else.
[[gnu::always_inline]] inline bool next_plain_line(LogicalFile& file, int slot, std::string_view& text) {
    Channel& c = file.channel;
    if (!c.scanned || c.line_cut) return false;
    const char* const in = c.in.get();
    const std::size_t pos = c.next_pos;
    const char* const start = in + pos;
    const char* nl;
    if (const std::uint32_t* known = c.next_line_end) {
        while (*known < pos) ++known;  // lines read the general way are passed over here
        nl = *known != kNoLineEnd ? in + *known : find_line_end_in_steps(start, in + c.in_end);
        c.next_line_end = known + (*known != kNoLineEnd);
    } else {
        nl = find_line_end_in_steps(start, in + c.in_end);
    }
    if (!nl) return false;
    const std::size_t end = static_cast<std::size_t>(nl - start);
    if (end > kLineMax) return false;
    std::size_t len = end;
    while (len > 0 && start[len - 1] == '\r') --len;
    const std::string_view next(start, len);
    if ((len > 0 && start[0] == '&') || skipped_line(slot, next)) return false;
    text = std::string_view(in + c.line_pos, c.line_len);
    c.kept_pos = c.line_pos;
    c.kept_len = c.line_len;
    c.in_pos = pos;
    c.skipping = false;
    c.line_pos = pos;
    c.line_len = len;
    c.next_pos = pos + end + 1;
    return true;
}

// next_logical_line for every case. Out of line: the common read then needs no more
// registers than its own.
[[gnu::noinline]] bool next_logical_line_in_full(LogicalFile* file, int slot, std::string_view& text) {
    Channel& c = file->channel;
    c.kept_pos = kNothingKept;  // the previous view ends here
    std::string_view line;
    // A line kept from the previous call is the first line as it stands: it was filtered
    // when it was read ahead.
    if (!c.scanned) {
        for (;;) {
            if (!scan_line(*file, line)) return false;
            if (!skipped_line(slot, line)) break;
            consume_line(c);
        }
    } else {
        scan_line(*file, line);
    }
    std::string& buffer = file->joined;
    const std::size_t first_len = line.size();
    c.kept_pos = c.line_pos;
    c.kept_len = first_len;
    bool joined = false;
    consume_line(c);

    // Comment lines and record codes between a line and its continuations are passed over too.
    while (scan_line(*file, line)) {
        if (!line.empty() && line[0] == '&') {
            if (!joined) buffer.assign(c.in.get() + c.kept_pos, first_len);
            joined = true;
            if (buffer.size() < kLineMax)
                buffer.append(line.substr(1, kLineMax - buffer.size()));
            consume_line(c);
        } else if (skipped_line(slot, line)) {
            consume_line(c);
        } else {
            break;  // stays scanned: the first line of the next call
        }
    }
    // Scanning ahead may have refilled the buffer: the first line is found again by its position.
    text = joined ? std::string_view(buffer)
                  : std::string_view(first_len ? c.in.get() + c.kept_pos : "", first_len);
    return true;
}

// The next logical line of an open slot as a view; the one reader of both public forms,
// inlined into each.
[[gnu::always_inline]] inline bool next_logical_line(LogicalFile* file, int slot, std::string_view& text) {
    return next_plain_line(*file, slot, text) || next_logical_line_in_full(file, slot, text);
}

// read_logical_view past its common read, out of line so that the common read needs no more
// registers than its own.
[[gnu::noinline]] int read_logical_view_in_full(LogicalFile* file, int slot, std::string_view& text) {
    if (!file || !next_logical_line_in_full(file, slot, text)) {
        text = std::string_view();
        return 0;
    }
    return 1;
}

}  // namespace

int read_logical_view(int slot, std::string_view& text) {
    LogicalFile* file = open_slot(slot);
    if (file && next_plain_line(*file, slot, text)) return 1;
    return read_logical_view_in_full(file, slot, text);
}

int read_logical_line(int slot, std::string& buffer) {
    LogicalFile* file = open_slot(slot);
    std::string_view text;
    if (!file || !next_logical_line(file, slot, text)) {
        buffer.clear();
        return 0;
    }
    // The text is never in the caller's buffer: cleared and appended, without assign's
    // overlap check.
    buffer.clear();
    buffer.append(text);
    return 1;
}

char peek_logical_char(int slot) {
    LogicalFile* file = open_slot(slot);
    if (!file) return 0;
    std::string_view line;
    for (;;) {
        if (!scan_line(*file, line)) return 0;
        if (!skipped_line(slot, line)) break;
        consume_line(file->channel);
    }
    return line.empty() ? 0 : line[0];
}

void write_logical_line(int slot, std::string_view text) {
    if (LogicalFile* file = open_slot(slot)) put_line(*file, text, {}, {});
}

void write_logical_line(int slot, std::string_view first, std::string_view second, std::string_view third) {
    if (LogicalFile* file = open_slot(slot)) put_line(*file, first, second, third);
}

char* begin_line_in_place(int slot, std::size_t size) {
    LogicalFile* file = open_slot(slot);
    return file ? reserve_line(*file, size) : nullptr;
}

void end_line_in_place(int slot, char* end) { commit_line(layer().files[slot], end); }

void write_long_logical_line(std::string_view text) {
    constexpr std::size_t kPiece = 132;
    if (text.size() <= kPiece) {
        write_logical_line(SLOT_TDC_TMP, text);
        return;
    }
    write_logical_line(SLOT_TDC_TMP, text.substr(0, kPiece));
    // Each continuation stands where the last character of the previous line stood, that
    // character replaced by "&": "&" and the next 131 characters.
    std::string piece;
    std::size_t pos = kPiece - 1;
    while (text.size() - pos > kPiece) {
        piece.assign(1, '&');
        piece.append(text.substr(pos + 1, kPiece - 1));
        write_logical_line(SLOT_TDC_TMP, piece);
        pos += kPiece - 1;
    }
    piece.assign(1, '&');
    piece.append(text.substr(pos + 1));
    write_logical_line(SLOT_TDC_TMP, piece);
}

void write_page_break(int slot) { write_logical_line(slot, "\f"); }

int rewind_logical_file(int slot) {
    LogicalFile* file = open_slot(slot);
    if (!file) return 0;
    drop_input(*file);
    if (!write_out_all(*file)) fatal("IMPRESFIC", file->name);
    return 1;
}

int empty_logical_file(int slot) {
    LogicalFile* file = open_slot(slot);
    if (!file) return 0;
    Channel& c = file->channel;
    drop_input(*file);
    c.out_len = 0;
    // A write in hand would land after the truncation; its failure no longer matters.
    settle_output(*file);
    if (c.write_offset == 0) return 1;  // nothing of it reached the file
    int status;
    do {
        status = ::ftruncate(c.fd, 0);
    } while (status != 0 && errno == EINTR);
    if (status != 0) fatal("IMPECRFIC", file->name);
    c.write_offset = 0;
    return 1;
}

void close_logical_file(int slot, int delete_file) {
    LogicalFile* file = open_slot(slot);
    if (!file) return;
    // A write handed to the thread failed: reported as a failed write, as it would have been
    // had it been written when handed over, and what followed it is not written.
    if (!settle_output(*file)) {
        file->channel.out_len = 0;
        fatal("IMPECRFIC", file->name);
    }
    // The pending output of a file about to be deleted is never read: it is not written.
    bool ok = release(*file, delete_file != 1);
    if (delete_file == 1 && ::unlink(file->name.c_str()) != 0) ok = false;
    if (!ok) fatal("IMPFERFIC", file->name);
}

void close_all_logical_files() {
    for (int slot = 0; slot < static_cast<int>(kSlotCount); ++slot)
        close_logical_file(slot, kSlotRules[slot].deleted_by_close_all ? 1 : 0);
}

bool logical_file_is_open(int slot) { return open_slot(slot) != nullptr; }

const std::string& logical_file_name(int slot) {
    static const std::string none;
    LogicalFile* file = slot_of(slot);
    return file ? file->name : none;
}

void set_studio_log(std::string_view name) { layer().studio_log.assign(name); }

void record_in_studio_log(std::string_view created_file) {
    const std::string& log = layer().studio_log;
    if (log.empty()) return;
    std::FILE* stream = std::fopen(log.c_str(), "a");
    if (!stream) {
        fatal("IMPOUVFIC", log);
        return;
    }
    for (const StudioKind& kind : kStudioKinds) {
        if (ends_with(created_file, kind.ending)) {
            std::fputs(kind.line, stream);
            std::fwrite(created_file.data(), 1, created_file.size(), stream);
            std::fputs("\r\n", stream);
            break;
        }
    }
    // The line is only known to be written once flushed: a full device fails here or at close.
    const bool written = std::fflush(stream) == 0 && !std::ferror(stream);
    const bool closed = std::fclose(stream) == 0;
    if (!written) fatal("IMPECRFIC", log);
    if (!closed) fatal("IMPFERFIC", log);
}

std::FILE* open_file_for_writing(std::string_view name) {
    const std::string path(name);
    std::FILE* stream = std::fopen(path.c_str(), "w+");
    if (!stream) {
        fatal("IMPOUVFIC", path);
        return nullptr;
    }
    std::setvbuf(stream, nullptr, _IOFBF, kWriteFlushSize);
    record_in_studio_log(path);
    return stream;
}

std::FILE* open_file_for_reading(std::string_view name) {
    const std::string path(name);
    std::FILE* stream = std::fopen(path.c_str(), "r");
    if (stream && stream_is_directory(stream)) {
        std::fclose(stream);
        return nullptr;
    }
    return stream;
}

int read_physical_line(std::FILE* stream, std::string& buffer, std::size_t size) {
    buffer.clear();
    if (!stream) return 0;
    const std::size_t limit = size > 1 ? size - 1 : 1;
    bool line_end = false;
    bool at_end = false;
    int ch;
    ::flockfile(stream);
    while (buffer.size() < limit) {
        ch = getc_unlocked(stream);
        if (ch == EOF) {
            at_end = true;
            break;
        }
        buffer.push_back(static_cast<char>(ch));
        if (ch == '\n') {
            line_end = true;
            break;
        }
    }
    // A piece that fills the buffer takes its line end along when it comes right after it,
    // so that a line of exactly size - 1 characters is not followed by an empty piece.
    // (A lone CR at that point, not followed by LF, is dropped with it.)
    if (!line_end && !at_end) {
        ch = getc_unlocked(stream);
        if (ch == '\r') ch = getc_unlocked(stream);
        if (ch != '\n' && ch != EOF) ungetc(ch, stream);
    }
    ::funlockfile(stream);
    while (!buffer.empty() && (buffer.back() == '\n' || buffer.back() == '\r')) buffer.pop_back();
    return !buffer.empty() || !at_end ? 1 : 0;
}

void write_line(std::string_view name, std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fwrite("\r\n", 1, 2, stream);
    if (std::ferror(stream)) fatal("IMPECRFIC", name);
}

void close_file(std::string_view name, std::FILE* stream, int delete_file) {
    if (!stream) return;
    if (std::fclose(stream) != 0) {
        fatal("IMPFERFIC", name);
        return;
    }
    if (delete_file == 1 && std::remove(std::string(name).c_str()) != 0) fatal("IMPFERFIC", name);
}

}  // namespace vorne
