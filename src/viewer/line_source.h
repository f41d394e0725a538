// The bytes of a result file (a file by name, or memory in tests) and the lines they hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorne::viewer {

// Where the bytes of a file come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to size bytes into buffer; 0 at the end, -1 on a read error (error() says which).
    virtual long read(char* buffer, std::size_t size) = 0;
    virtual std::string error() const { return "read error"; }
};

// A file opened by name; open() says why it cannot be read.
class FileSource : public ByteSource {
public:
    FileSource() = default;
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    bool open(const std::string& path);
    long read(char* buffer, std::size_t size) override;
    std::string error() const override { return error_; }
private:
    int fd_ = -1;
    std::string error_;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    long read(char* buffer, std::size_t size) override;
private:
    std::string_view bytes_;
};

// Lines longer than this are not lines of a result file.
inline constexpr std::size_t kMaxLineBytes = 1 << 20;

// Lines of a source, without their line ends (a CR before the LF is dropped), read through one
// buffer: a line is a view of it, valid until the next call.
class LineReader {
public:
    enum Status { LINE, END, TOO_LONG, CUT, FAILED };

    explicit LineReader(ByteSource& source) : source_(source), buffer_(kMaxLineBytes + 1) {}

    // Called before the bytes of earlier lines are moved: views of them must be copied.
    void on_move(void (*hook)(void*), void* context) {
        move_hook_ = hook;
        move_context_ = context;
    }

    // LINE: the next line; END: no more; CUT: the last line, which has no line end;
    // TOO_LONG: a line of kMaxLineBytes or more; FAILED: the source could not be read.
    Status next(std::string_view& line);
    long long number() const { return number_; }

private:
    ByteSource& source_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t scanned_ = 0;  // bytes of the partial line already searched for its end
    bool eof_ = false;
    bool failed_ = false;
    long long number_ = 0;
    void (*move_hook_)(void*) = nullptr;
    void* move_context_ = nullptr;
};

}  // namespace vorne::viewer
