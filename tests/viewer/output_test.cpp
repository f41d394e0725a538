/*
 * Checks the output layer from memory to disk: line-end conversion, a spool that overflows into a
 * temporary file, and a file sink whose device is full.
 */
#include "viewer/output.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vorne::viewer {
namespace {

TEST(Output, LinesEndWithCrLfAndTheSpoolGivesBackWhatItKept) {
    StringSink sink;
    CrLfWriter writer(sink);
    writer.write("a\nb");
    writer.write("\n\nc");
    EXPECT_EQ(sink.text, "a\r\nb\r\n\r\nc");

    // Past its memory the spool goes on in a temporary file, which leaves nothing behind.
    const QString dir = QDir::tempPath() + "/vornerod-spool-test";
    // Leftovers of an interrupted run would make the emptiness check below fail.
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QByteArray old = qgetenv("TMPDIR");
    qputenv("TMPDIR", dir.toLocal8Bit());
    std::string expected;
    {
        Spool spool(100);
        for (int i = 0; i < 1000; ++i) {
            const std::string piece = "line " + std::to_string(i) + "\n";
            spool.write(piece);
            expected += "line " + std::to_string(i) + "\r\n";
        }
        EXPECT_TRUE(spool.spilled());
        StringSink copy;
        CrLfWriter out(copy);
        ASSERT_TRUE(spool.copy_to(out)) << spool.error();
        EXPECT_EQ(copy.text, expected);
    }
    // Checked after the block, once the spool's destructor has run.
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    // A null array means the variable was unset, which differs from set but empty.
    if (old.isNull()) qunsetenv("TMPDIR"); else qputenv("TMPDIR", old);
    QDir(dir).removeRecursively();

    FileSink full;
    // On Linux this device opens normally but refuses written data for lack of space, so the error
    // must show by finish() at the latest.
    ASSERT_TRUE(full.open("/dev/full"));
    full.write(expected.data(), expected.size());
    EXPECT_FALSE(full.finish());
    EXPECT_NE(full.error(), "");
}

}  // namespace
}  // namespace vorne::viewer
