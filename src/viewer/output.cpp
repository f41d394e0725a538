/*
 * Carries report text to where it ends up. CrLfWriter turns LF into CRLF on the way to a sink,
 * FileSink buffers bytes for a file, and Spool keeps text for later, in memory up to a limit and
 * in a temporary file beyond it. TextDevice lets Qt's XML writer feed a Spool or a CrLfWriter.
 * Writes return no status: FileSink and Spool keep an error, ignore later writes and report it
 * from finish or copy_to.
 */
#include "viewer/output.h"

#include <QDir>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorne::viewer {

namespace {
constexpr std::size_t kFileBuffer = 256u << 10;
}

FileSink::~FileSink() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileSink::open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    buffer_.reserve(kFileBuffer);
    return true;
}

void FileSink::write(const char* data, std::size_t size) {
    if (fd_ < 0 || !error_.empty()) return;
    if (buffer_.size() + size > kFileBuffer) flush_buffer();
    // Nothing pending is overwritten by the assign: with a block this large, any buffered bytes
    // made the sum exceed the limit and were flushed above.
    if (size >= kFileBuffer) {
        buffer_.assign(data, size);
        flush_buffer();
        return;
    }
    buffer_.append(data, size);
}

void FileSink::flush_buffer() {
    std::size_t done = 0;
    // write may take only part of the bytes, so done marks where the next call goes on.
    while (done < buffer_.size() && error_.empty()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = std::strerror(errno);
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    buffer_.clear();
}

bool FileSink::finish() {
    if (fd_ < 0) return false;
    flush_buffer();
    // close can be the first to report a failed write, so its result counts. fd_ is reset so the
    // destructor does not close it again.
    if (::close(fd_) != 0 && error_.empty()) error_ = std::strerror(errno);
    fd_ = -1;
    return error_.empty();
}

// Expects bare LF line ends: "a\nb" goes out as "a", CRLF, "b".
void CrLfWriter::write(std::string_view text) {
    while (!text.empty()) {
        const void* found = std::memchr(text.data(), '\n', text.size());
        if (!found) {
            sink_.write(text.data(), text.size());
            return;
        }
        const std::size_t length = static_cast<const char*>(found) - text.data();
        sink_.write(text.data(), length);
        sink_.write("\r\n", 2);
        text.remove_prefix(length + 1);
    }
}

Spool::Spool(std::size_t memory_limit) : limit_(memory_limit) {}

Spool::~Spool() = default;

void Spool::write(std::string_view text) {
    if (!error_.empty()) return;
    // Once the file exists, even short texts go there; putting them in memory again would lose
    // their order.
    if (!file_ && memory_.size() + text.size() <= limit_) {
        memory_.append(text.data(), text.size());
        return;
    }
    if (!file_) {
        file_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/vornerod-XXXXXX"));
        // What memory held goes into the file first, ahead of the text that broke the limit.
        if (!file_->open() || file_->write(memory_.data(), static_cast<qint64>(memory_.size())) !=
                                  static_cast<qint64>(memory_.size())) {
            error_ = "cannot write a temporary file in " + QDir::tempPath().toStdString() + ": " +
                     file_->errorString().toStdString();
            return;
        }
        memory_.clear();
        memory_.shrink_to_fit();
    }
    if (file_->write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        error_ = "cannot write a temporary file: " + file_->errorString().toStdString();
}

bool Spool::copy_to(CrLfWriter& out) {
    if (!error_.empty()) return false;
    if (!file_) {
        out.write(memory_);
        return true;
    }
    // Writing left the position at the end, so reading has to start over from 0.
    if (!file_->flush() || !file_->seek(0)) {
        error_ = "cannot read back a temporary file: " + file_->errorString().toStdString();
        return false;
    }
    std::string chunk(1u << 20, '\0');
    for (;;) {
        const qint64 n = file_->read(chunk.data(), static_cast<qint64>(chunk.size()));
        if (n < 0) {
            error_ = "cannot read back a temporary file: " + file_->errorString().toStdString();
            return false;
        }
        if (n == 0) return true;
        out.write(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    }
}

// Unbuffered passes text straight on, so it keeps its order with text written to the same target
// directly, as JunitWriter::finish does.
TextDevice::TextDevice(Spool& spool) : spool_(&spool) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

TextDevice::TextDevice(CrLfWriter& writer) : writer_(&writer) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

qint64 TextDevice::writeData(const char* data, qint64 size) {
    const std::string_view text(data, static_cast<std::size_t>(size));
    if (spool_)
        spool_->write(text);
    else
        writer_->write(text);
    // Reports full success in every case; an error stays with the spool or sink and has to be
    // asked for there.
    return size;
}

}  // namespace vorne::viewer
