/*
 * Checks how a page of text becomes printer bytes and how the sinks that take those bytes report
 * failure. SendPrinterPage is tried on a sink in memory that may take too little, then on the file
 * sink from OpenPrintFile. A job has to be started before a sink's bytes count and finished after
 * them, and the file is then read back.
 */
#include "document/kalto_print_page.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "io_fixture.h"

namespace {

TEST(PrinterPageBytes, EndsLinesWithCrLfAndThePageWithOneFormFeed)
{
    struct Case {
        const char* page;
        const char* bytes;
    };
    const Case cases[] = {
        {"ab\ncd\nef", "ab\r\ncd\r\nef\f"},
        {"one line", "one line\f"},
        {"   \n   \n   ", "   \r\n   \r\n   \f"},  // a page of blank lines is still sent
        {"a\n\n\nb", "a\r\n\r\n\r\nb\f"},          // blank lines between text are kept
        {"", "\f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(PrinterPageBytes(ByteString(c.page))), c.bytes) << c.page;
}

// Takes at most limit bytes of each write, as a full device or a broken
// connection would.
class ShortSink : public RawPrintSink {
public:
    explicit ShortSink(int limit) : limit_(limit) {}
    bool StartJob(const char*) override { return true; }
    int Write(const char* bytes, int length) override
    {
        // The limit holds for each call, not for the total, so the short case below also shows
        // that the page goes out in one Write and that the rest is not offered again.
        int n = length < limit_ ? length : limit_;
        received.append(bytes, static_cast<size_t>(n));
        return n;
    }
    bool FinishJob() override { return true; }
    std::string received;

private:
    int limit_;
};

TEST(SendPrinterPage, SucceedsOnlyWhenEveryByteIsTaken)
{
    ShortSink whole(1000);
    EXPECT_TRUE(SendPrinterPage(whole, ByteString("ab\ncd")));
    EXPECT_EQ(whole.received, "ab\r\ncd\f");

    // The page makes 7 bytes with its CR LF and form feed, so a limit of 6 cuts off just the last
    // one.
    ShortSink shortOne(6);
    EXPECT_FALSE(SendPrinterPage(shortOne, ByteString("ab\ncd")));
    EXPECT_EQ(shortOne.received, "ab\r\ncd");  // everything but the form feed
}

class PrintFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.Created()); }
    TempFolder folder_;
    // Has to stay below folder_: members are initialised in the order they are declared, and this
    // one asks the folder for its path.
    std::string path_ = folder_.Path("out.brl");
};

// One sink serves one print: its first job replaces what the file held, and
// the further copies follow it.
TEST_F(PrintFileTest, ReplacesTheFileAndKeepsEveryCopyOfOnePrint)
{
    RawPrintSink* earlier = OpenPrintFile(path_.c_str());
    ASSERT_TRUE(earlier->StartJob("doc"));
    EXPECT_TRUE(SendPrinterPage(*earlier, ByteString("an earlier print, longer than this one")));
    EXPECT_TRUE(earlier->FinishJob());
    delete earlier;

    RawPrintSink* sink = OpenPrintFile(path_.c_str());
    for (int copy = 0; copy < 2; ++copy) {
        ASSERT_TRUE(sink->StartJob("doc"));
        EXPECT_TRUE(SendPrinterPage(*sink, ByteString("x\ny")));
        EXPECT_TRUE(sink->FinishJob());
    }
    // Ten bytes, five for each copy; anything left over from the longer earlier print would follow
    // them.
    EXPECT_EQ(ReadFileBytes(path_), "x\r\ny\fx\r\ny\f");
    EXPECT_FALSE(sink->FinishJob()) << "no job is open";
    delete sink;
}

TEST_F(PrintFileTest, RefusesWritesOutsideAJobAndAFolderThatIsMissing)
{
    std::string path = folder_.Path("no/such/folder/out.brl");
    // Opening gives a sink even for a path that cannot be written; the failure shows in StartJob,
    // and Error then holds the reason.
    RawPrintSink* sink = OpenPrintFile(path.c_str());
    EXPECT_EQ(sink->Write("abc", 3), 0);
    EXPECT_FALSE(sink->StartJob("doc"));
    EXPECT_STRNE(sink->Error().Data(), "");
    delete sink;
}

TEST(PrintFile, AFullDeviceIsAFailedWriteAndAFailedJob)
{
    struct stat st;
    if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode))
        GTEST_SKIP() << "/dev/full is not available here";
    RawPrintSink* sink = OpenPrintFile("/dev/full");
    // The device opens like any other and refuses only what is written, so the job starts and the
    // failure comes with the page.
    ASSERT_TRUE(sink->StartJob("doc"));
    EXPECT_FALSE(SendPrinterPage(*sink, ByteString("ab\ncd")));
    EXPECT_STRNE(sink->Error().Data(), "");
    // The failed write stays with the job, so finishing it must not report success.
    EXPECT_FALSE(sink->FinishJob());
    delete sink;
}

}  // namespace
