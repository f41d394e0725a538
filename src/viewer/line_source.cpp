/*
 * Reads bytes from a file or from memory and cuts them into lines within one buffer.
 * LineReader::next searches what it holds first; only when no LF is left does it move the partial
 * line to the front and ask the source for more. Its lines are views of that buffer, so the move
 * hook runs before the bytes shift.
 */
#include "viewer/line_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorne::viewer {

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileSource::open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    return true;
}

long FileSource::read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        error_ = std::strerror(errno);  // a directory gives "Is a directory" here
        return -1;
    }
}

long MemorySource::read(char* buffer, std::size_t size) {
    const std::size_t n = std::min(size, bytes_.size());
    if (n > 0) std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return static_cast<long>(n);
}

LineReader::Status LineReader::next(std::string_view& line) {
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        // Complete lines already in the buffer are returned before a failure or the end is
        // reported. scanned_ counts from begin_, so it stays right after the move below.
        if (const void* found = std::memchr(start + scanned_, '\n', available - scanned_)) {
            std::size_t length = static_cast<const char*>(found) - start;
            begin_ += length + 1;
            scanned_ = 0;
            if (length > 0 && start[length - 1] == '\r') --length;
            line = std::string_view(start, length);
            ++number_;
            return LINE;
        }
        scanned_ = available;
        if (failed_) return FAILED;
        if (eof_) {
            if (available == 0) return END;
            line = std::string_view(start, available);
            // Empties the buffer, so the call after CUT returns END.
            begin_ = end_;
            ++number_;
            return CUT;
        }
        // The buffer is larger than this limit, so a shorter partial line at the front leaves room
        // to read. A read of size 0 would return 0 and pass for the end.
        if (available >= kMaxLineBytes) {
            ++number_;
            return TOO_LONG;
        }
        if (begin_ > 0) {
            if (move_hook_) move_hook_(move_context_);
            std::memmove(buffer_.data(), start, available);
            begin_ = 0;
            end_ = available;
        }
        const long n = source_.read(buffer_.data() + end_, buffer_.size() - end_);
        if (n < 0)
            failed_ = true;
        else if (n == 0)
            eof_ = true;
        else
            end_ += static_cast<std::size_t>(n);
    }
}

}  // namespace vorne::viewer
