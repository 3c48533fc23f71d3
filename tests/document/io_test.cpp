// Byte sources and sinks, and replacing a file through a temporary one.
#include "document/kalto_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include "io_fixture.h"

namespace {

TEST(FileInput, EndGivesZeroAndAFailedReadGivesMinusOne)
{
    TempFolder folder;
    std::string path = folder.Path("in.txt");
    WriteFileBytes(path, "abc");
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    FileInput in(f);
    char buf[8];
    // The file holds three bytes and the buffer eight, so the first read comes back short with 3
    // and the end shows only on the next one, as 0. A short read is neither the end nor a failure.
    EXPECT_EQ(in.Read(buf, 8), 3);
    EXPECT_EQ(in.Read(buf, 8), 0);
    std::fclose(f);

    // A stream opened for writing only fails every read before its end.
    f = std::fopen(path.c_str(), "ab");
    ASSERT_TRUE(f);
    FileInput broken(f);
    EXPECT_EQ(broken.Read(buf, 8), -1);
    std::fclose(f);
}

TEST(StreamInput, EndGivesZeroAndAStreamInErrorGivesMinusOne)
{
    wxMemoryInputStream mem("abc", 3);
    StreamInput in(mem);
    char buf[8];
    EXPECT_EQ(in.Read(buf, 8), 3);
    EXPECT_EQ(in.Read(buf, 8), 0);

    // wxWidgets logs an error when inflating fails; the failure is wanted here, so logging stays
    // off until the test ends.
    wxLogNull quiet;
    // These bytes start with neither a zlib nor a gzip header, so wxZLIB_AUTO finds nothing to
    // inflate and the stream goes into error. The -1 keeps that apart from the 0 of a proper end.
    wxMemoryInputStream garbage("not compressed at all", 21);
    wxZlibInputStream unzip(garbage, wxZLIB_AUTO);
    StreamInput bad(unzip);
    EXPECT_EQ(bad.Read(buf, 8), -1);
}

TEST(StreamInput, StopsAtItsLimitSoACompressedBombCannotExpandWithoutBound)
{
    std::string bomb = Gzip(std::string(1 << 20, ' '));
    ASSERT_LT(bomb.size(), 5000u);
    wxMemoryInputStream mem(bomb.data(), bomb.size());
    wxZlibInputStream unzip(mem, wxZLIB_AUTO);
    StreamInput in(unzip, 100000);
    char buf[16384];
    long long total = 0;
    int n;
    // The loop leaves the last result in n, which tells why it stopped: -1 for the limit, where 0
    // would mean the stream had ended. At most six full reads of 16384 bytes (98304) fit under
    // 100000, while the input inflates to 1048576.
    while ((n = in.Read(buf, sizeof buf)) > 0)
        total += n;
    EXPECT_EQ(n, -1);
    EXPECT_LE(total, 100000);
}

TEST(DocumentContent, AFileIsADocumentByItsFirstBytesNotItsName)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool document;
    };
    // The two gzip magic bytes decide by themselves, even with nothing after them. In plain text a
    // byte order mark, blanks, instructions and comments may come first, but the first element
    // must be klt and its name must be seen to end: "<kltx>" and the cut "<klt" both fail.
    const Case cases[] = {
        {"a saved document", Gzip(kDecl + "<klt version=\"1.0\"></klt>"), true},
        {"gzip cut after its magic", std::string("\x1F\x8B"), true},
        {"a plain document file", kDecl + "\n<klt width=\"40\">", true},
        {"without the declaration", "<klt>", true},
        {"an empty root", "<klt/>", true},
        {"after a mark, blanks, an instruction and a comment",
         "\xEF\xBB\xBF \r\n<?xml version=\"1.0\"?>\t<!-- <x> --><?pi?><klt\n version=\"1.0\">", true},
        {"another root", kDecl + "<serialize>", false},
        {"a root that only starts with klt", "<kltx>", false},
        {"the root's name cut off", "<klt", false},
        {"a comment that never ends", "<!-- <klt>", false},
        {"an element before it", "<a/><klt>", false},
        {"braille text", "ab cd\r\n<klt>", false},
        {"a lone gzip byte", std::string("\x1F"), false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsDocumentContent(c.bytes.data(), static_cast<int>(c.bytes.size())), c.document);
    }
    // A null pointer is answered with false even when the length claims five bytes.
    EXPECT_FALSE(IsDocumentContent(nullptr, 5));
}

TEST(StringOutput, Appends)
{
    ByteString s("x");
    StringOutput out(s);
    EXPECT_TRUE(out.Write("ab", 2));
    EXPECT_TRUE(out.Write("cd", 2));
    EXPECT_STREQ(s.Data(), "xabcd");
}

TEST(FileReplacement, ReplacesOnlyOnCommitAndKeepsThePermissionBits)
{
    TempFolder folder;
    std::string path = folder.Path("doc.klt");
    WriteFileBytes(path, "old");
    // The mode is set by hand so that the check after the commit can tell whether the new file
    // took it over from the old one.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    {
        FileReplacement file(path.c_str());
        ASSERT_TRUE(file.Create());
        WriteFileBytes(file.TempPath().Data(), "new");
        EXPECT_EQ(ReadFileBytes(path), "old");
        // Not committed: the temporary file goes, the old file stays.
    }
    EXPECT_EQ(ReadFileBytes(path), "old");
    // Comparing the whole listing shows up a temporary file left in the folder under any name.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"doc.klt"});

    FileReplacement file(path.c_str());
    ASSERT_TRUE(file.Create());
    WriteFileBytes(file.TempPath().Data(), "new");
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadFileBytes(path), "new");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"doc.klt"});
}

TEST(FileReplacement, WritesThroughALinkAndRefusesWhatIsNotARegularFile)
{
    TempFolder folder;
    std::string real = folder.Path("real.klt");
    std::string link = folder.Path("link.klt");
    WriteFileBytes(real, "old");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    FileReplacement file(link.c_str());
    ASSERT_TRUE(file.Create());
    WriteFileBytes(file.TempPath().Data(), "new");
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadFileBytes(real), "new");
    struct stat st;
    // lstat looks at the link itself, where stat would follow it. Had the commit replaced the link
    // instead of its target, this would find a regular file.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // Path("") ends in a slash and so names the folder itself; the next two are a device and a
    // file in a folder that does not exist. Create refuses each one before anything is written.
    EXPECT_FALSE(FileReplacement(folder.Path("").c_str()).Create());
    EXPECT_FALSE(FileReplacement("/dev/null").Create());
    EXPECT_FALSE(FileReplacement(folder.Path("missing/doc.klt").c_str()).Create());
}

}  // namespace
