// Where the viewer's files go: a sink of bytes (a file, or a string in tests), a writer that
// ends every line with CR LF as every file of the tool chain does, and a spool that keeps the
// body of a file until its totals are known (in memory while small, then in a temporary
// file, so that memory does not grow with the input).
#pragma once

#include <QIODevice>

#include <memory>
#include <string>
#include <string_view>

class QTemporaryFile;

namespace vorne::viewer {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(const char* data, std::size_t size) = 0;
    // Everything written reached its destination.
    virtual bool finish() { return true; }
    virtual std::string error() const { return {}; }
};

class StringSink : public ByteSink {
public:
    void write(const char* data, std::size_t size) override { text.append(data, size); }
    std::string text;
};

// A file created (or truncated) by name, written through a buffer.
class FileSink : public ByteSink {
public:
    FileSink() = default;
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    bool open(const std::string& path);
    void write(const char* data, std::size_t size) override;
    bool finish() override;
    std::string error() const override { return error_; }
private:
    void flush_buffer();
    int fd_ = -1;
    std::string buffer_;
    std::string error_;
};

// Text with LF line ends in, CR LF out.
class CrLfWriter {
public:
    explicit CrLfWriter(ByteSink& sink) : sink_(sink) {}
    void write(std::string_view text);
private:
    ByteSink& sink_;
};

// The body of an output, kept until it is copied behind its head.
class Spool {
public:
    explicit Spool(std::size_t memory_limit = 4u << 20);
    ~Spool();
    void write(std::string_view text);
    // Copies everything written, in order; false when the temporary file failed.
    bool copy_to(CrLfWriter& out);
    std::string error() const { return error_; }
    bool spilled() const { return file_ != nullptr; }
private:
    std::size_t limit_;
    std::string memory_;
    std::unique_ptr<QTemporaryFile> file_;
    std::string error_;
};

// A write-only device over a spool or a CR LF writer, for Qt's XML writer.
class TextDevice : public QIODevice {
public:
    explicit TextDevice(Spool& spool);
    explicit TextDevice(CrLfWriter& writer);
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;
private:
    Spool* spool_ = nullptr;
    CrLfWriter* writer_ = nullptr;
};

}  // namespace vorne::viewer
