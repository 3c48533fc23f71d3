// Dictionary set-up and the user word list, on small blocks and word lists
// made by each test.
#include "translation/kalto_dictionary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "../document/io_fixture.h"
#include "foundation/kalto_charset.h"
#include "translation/kalto_ptree_block.h"
#include "translation/kalto_user_dictionary.h"

namespace {

typedef std::vector<std::pair<std::string, std::string>> Nodes;

// The key and value of every node of a dictionary file, in the order in
// which they were inserted (nodes are appended one after another).
Nodes NodesInOrder(const std::string& bytes)
{
    using ptree_block::kNodeSize;
    using ptree_block::kTitleOffset;
    Nodes nodes;
    size_t pos = bytes.find('\0', kTitleOffset);
    if (bytes.size() < kTitleOffset || pos == std::string::npos)
        return nodes;
    for (pos += 1; pos + kNodeSize < bytes.size();) {
        size_t key = pos + kNodeSize;
        size_t keyEnd = bytes.find('\0', key);
        size_t valueEnd = keyEnd == std::string::npos ? keyEnd : bytes.find('\0', keyEnd + 1);
        if (valueEnd == std::string::npos)
            break;
        nodes.emplace_back(bytes.substr(key, keyEnd - key), bytes.substr(keyEnd + 1, valueEnd - keyEnd - 1));
        pos = valueEnd + 1;
    }
    return nodes;
}

// A dictionary block made at test time, with the given title.
std::vector<unsigned char> MakeBlock(const char* title, const Nodes& entries)
{
    PtreeWriter* writer = ptree_writer_open_memory(title);
    for (const auto& entry : entries)
        ptree_insert(writer, entry.first.c_str(), entry.second.c_str());
    uint32_t length = 0;
    const unsigned char* data = ptree_writer_data(writer, &length);
    std::vector<unsigned char> block(data, data + length);
    ptree_writer_close(writer);
    return block;
}

DictionaryBlock BlockOf(const std::vector<unsigned char>& bytes)
{
    return DictionaryBlock{bytes.data(), bytes.size()};
}

// Sets a file's modification time to base plus offset seconds.
void SetModified(const std::string& path, time_t base, int offset)
{
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = base + offset;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The value of the whole key in reader, or "(none)".
std::string Lookup(PtreeReader* reader, const std::string& key)
{
    int n = static_cast<int>(key.size());
    if (!reader || ptree_match(reader, key.c_str(), n) != n)
        return "(none)";
    return ptree_matched_value(reader);
}

class WordList : public ::testing::Test {
protected:
    void TearDown() override { CloseDictionaries(); }

    std::string List() const { return folder.Path(UserWordListName); }
    std::string BrailleFile() const { return folder.Path(UserBrailleFileName); }
    std::string TextFile() const { return folder.Path(UserTextFileName); }
    ByteString Folder() const { return ByteString(folder.Path("").c_str()); }

    bool Compile(const std::string& list)
    {
        WriteFileBytes(List(), list);
        return CompileUserDictionaries(List().c_str(), BrailleFile().c_str(), TextFile().c_str());
    }
    Nodes BrailleNodes() const { return NodesInOrder(ReadFileBytes(BrailleFile())); }
    Nodes TextNodes() const { return NodesInOrder(ReadFileBytes(TextFile())); }

    // Opens over the fixture defaults, with the word list and the
    // dictionaries in the test's folder.
    bool Open(const ByteString& fallback = ByteString())
    {
        return OpenDictionaries(BlockOf(brailleBlock), BlockOf(textBlock), Folder(), Folder(), fallback);
    }

    TempFolder folder;
    std::vector<unsigned char> brailleBlock = MakeBlock(DefaultBrailleTitle, {{"c8", "中|中國"}});
    std::vector<unsigned char> textBlock = MakeBlock(DefaultTextTitle, {{"中", "c8\tc8@"}});
};

TEST_F(WordList, EachWordIsFiledUnderItsBrailleAndTheBrailleUnderEachWord)
{
    ASSERT_TRUE(Compile("abc\t甲乙 丙\n"));
    EXPECT_EQ(BrailleNodes(), (Nodes{{"abc", "甲乙\t丙"}}));
    // Inserted in descending key order.
    EXPECT_EQ(TextNodes(), (Nodes{{"甲乙", "abc"}, {"丙", "abc"}}));
}

TEST_F(WordList, LinesWithTheSameBrailleMergeInOrderOfFirstAppearance)
{
    ASSERT_TRUE(Compile("abc\t甲 乙\nxyz\t甲\nabc\t乙\t丙 甲\n"));
    EXPECT_EQ(BrailleNodes(), (Nodes{{"xyz", "甲"}, {"abc", "甲\t乙\t丙"}}));
    EXPECT_EQ(TextNodes(), (Nodes{{"甲", "abc\txyz"}, {"乙", "abc"}, {"丙", "abc"}}));
}

TEST_F(WordList, LinesWithoutBrailleOrWordsAddNothing)
{
    const char* lines[] = {
        "中文\t甲\n",   // no braille cell in the first column
        "   \t甲\n",    // only blanks
        "\tabc\t甲\n",  // starts with a TAB
        "abc\n",        // one column
        "abc\t\n",      // a column without words
        "abc\t   \n",   // words of nothing but separators
        "\n\n",         // empty lines
    };
    for (const char* line : lines) {
        ASSERT_TRUE(Compile(line)) << line;
        EXPECT_TRUE(BrailleNodes().empty()) << line;
        EXPECT_TRUE(TextNodes().empty()) << line;
    }
}

// A NUL byte ends what a line gives, never the line itself: the next line
// keeps its own entry instead of running into the words of this one.
TEST_F(WordList, ANulByteDoesNotJoinTwoLines)
{
    ASSERT_TRUE(Compile(std::string("abc\t甲\0乙\nxyz\t丙\n", 20)));
    EXPECT_EQ(BrailleNodes(), (Nodes{{"xyz", "丙"}, {"abc", "甲"}}));
    EXPECT_EQ(TextNodes(), (Nodes{{"甲", "abc"}, {"丙", "xyz"}}));
}

TEST_F(WordList, BrailleIsKeyedAsTypedBrailleIsWritten)
{
    // A byte-order mark and capitals: typed braille is lower case and has no mark.
    ASSERT_TRUE(Compile("\xEF\xBB\xBF"
                        "AbC\t甲\n"));
    EXPECT_EQ(BrailleNodes(), (Nodes{{"abc", "甲"}}));
    EXPECT_EQ(TextNodes(), (Nodes{{"甲", "abc"}}));
}

TEST_F(WordList, ABig5LineGivesTheSameEntriesAsItsUtf8Form)
{
    ByteString big5("甲乙 丙\t丁");
    ASSERT_TRUE(ConvertFromUtf8(big5, "BIG5-HKSCS"));
    ASSERT_TRUE(Compile("abc\t甲乙 丙\t丁\n"));
    std::string brailleFromUtf8 = ReadFileBytes(BrailleFile());
    std::string textFromUtf8 = ReadFileBytes(TextFile());

    ASSERT_TRUE(Compile(std::string("abc\t") + big5.Data() + "\n"));
    EXPECT_EQ(ReadFileBytes(BrailleFile()), brailleFromUtf8);
    EXPECT_EQ(ReadFileBytes(TextFile()), textFromUtf8);

    // Line by line: a list may mix both.
    ASSERT_TRUE(Compile(std::string("abc\t") + big5.Data() + "\nxyz\t戊\n"));
    EXPECT_EQ(BrailleNodes(), (Nodes{{"xyz", "戊"}, {"abc", "甲乙\t丙\t丁"}}));
}

TEST_F(WordList, KeysLongerThanADictionaryHoldsAreSkipped)
{
    std::string longest(PTREE_MAX_KEY_LENGTH, 'a');
    std::string tooLong(PTREE_MAX_KEY_LENGTH + 1, 'b');
    std::string longWord;
    while (longWord.size() <= static_cast<size_t>(PTREE_MAX_KEY_LENGTH))
        longWord += "乙";
    ASSERT_TRUE(Compile(tooLong + "\t甲\n" + "xyz\t" + longWord + " 丙\n" + longest + "\t丁\n"));
    EXPECT_EQ(BrailleNodes(), (Nodes{{"xyz", "丙"}, {longest, "丁"}}));
    EXPECT_EQ(TextNodes(), (Nodes{{"丙", "xyz"}, {"丁", longest}}));
}

TEST_F(WordList, AListThatCannotBeReadGivesTwoEmptyDictionaries)
{
    ASSERT_EQ(mkdir(List().c_str(), 0755), 0);
    EXPECT_TRUE(CompileUserDictionaries(List().c_str(), BrailleFile().c_str(), TextFile().c_str()));
    EXPECT_TRUE(Exists(BrailleFile()));
    EXPECT_TRUE(NodesInOrder(ReadFileBytes(BrailleFile())).empty());
    EXPECT_TRUE(NodesInOrder(ReadFileBytes(TextFile())).empty());
    rmdir(List().c_str());
}

TEST_F(WordList, AFailedCompilationLeavesNeitherDictionaryNorTemporaryFiles)
{
    // A stale braille dictionary, and a folder where the text dictionary goes.
    WriteFileBytes(BrailleFile(), "half-written");
    ASSERT_EQ(mkdir(TextFile().c_str(), 0755), 0);
    EXPECT_FALSE(Compile("abc\t甲\n"));
    EXPECT_FALSE(Exists(BrailleFile()));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{UserWordListName, UserTextFileName}));
    rmdir(TextFile().c_str());
}

TEST_F(WordList, CompiledFilesAreCurrentUnlessTheListIsNewerOrOneIsMissing)
{
    time_t now = time(nullptr);
    EXPECT_TRUE(IsUserDictionaryCurrent(List().c_str(), BrailleFile().c_str(), TextFile().c_str()));  // no list
    WriteFileBytes(List(), "abc\t甲\n");
    EXPECT_FALSE(IsUserDictionaryCurrent(List().c_str(), BrailleFile().c_str(), TextFile().c_str()));

    struct Case {
        int list, braille, text;
        bool current;
    } cases[] = {
        {-10, 0, 0, true},   // older than both
        {0, 0, 0, true},     // as old as both
        {10, 0, 20, false},  // newer than the braille file
        {10, 20, 0, false},  // newer than the text file
    };
    WriteFileBytes(BrailleFile(), "");
    WriteFileBytes(TextFile(), "");
    for (const Case& c : cases) {
        SetModified(List(), now, c.list);
        SetModified(BrailleFile(), now, c.braille);
        SetModified(TextFile(), now, c.text);
        EXPECT_EQ(IsUserDictionaryCurrent(List().c_str(), BrailleFile().c_str(), TextFile().c_str()), c.current)
            << c.list << " " << c.braille << " " << c.text;
    }
    unlink(TextFile().c_str());
    SetModified(List(), now, -10);
    EXPECT_FALSE(IsUserDictionaryCurrent(List().c_str(), BrailleFile().c_str(), TextFile().c_str()));
}

TEST_F(WordList, OpeningRecompilesOnlyWhenTheListChangedOrAFileIsMissing)
{
    WriteFileBytes(List(), "abc\t甲\n");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Lookup(UserTextDictionary, "甲"), "abc");
    EXPECT_EQ(Lookup(UserBrailleDictionary, "abc"), "甲");

    // A list older than its compiled files is not read again.
    time_t now = time(nullptr);
    WriteFileBytes(List(), "xyz\t乙\n");
    SetModified(List(), now, -100);
    SetModified(BrailleFile(), now, -50);
    SetModified(TextFile(), now, -50);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Lookup(UserTextDictionary, "乙"), "(none)");
    EXPECT_EQ(Lookup(UserTextDictionary, "甲"), "abc");

    // Touched: both files are written again.
    SetModified(List(), now, -10);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Lookup(UserTextDictionary, "乙"), "xyz");
    EXPECT_EQ(Lookup(UserBrailleDictionary, "xyz"), "乙");

    // One file gone: both are written again.
    WriteFileBytes(List(), "def\t丙\n");
    SetModified(List(), now - 200, 0);
    unlink(BrailleFile().c_str());
    ASSERT_TRUE(Open());
    EXPECT_EQ(Lookup(UserBrailleDictionary, "def"), "丙");
    EXPECT_EQ(Lookup(UserTextDictionary, "丙"), "def");
}

TEST_F(WordList, WithoutAListTheCompiledFilesAreUsedAsTheyAre)
{
    ASSERT_TRUE(Compile("abc\t甲\n"));
    unlink(List().c_str());
    ASSERT_TRUE(Open());
    EXPECT_EQ(Lookup(UserTextDictionary, "甲"), "abc");
}

TEST_F(WordList, DefaultBlocksMustCarryTheirTitles)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(Lookup(DefaultTextDictionary, "中"), "c8\tc8@");
    EXPECT_EQ(Lookup(DefaultBrailleDictionary, "c8"), "中|中國");

    brailleBlock = MakeBlock(UserBrailleTitle, {{"c8", "中|中國"}});
    EXPECT_FALSE(Open());
    EXPECT_EQ(DefaultBrailleDictionary, nullptr);
    EXPECT_NE(DefaultTextDictionary, nullptr);

    textBlock.swap(brailleBlock);
    EXPECT_FALSE(Open());
    EXPECT_EQ(DefaultTextDictionary, nullptr);
}

TEST_F(WordList, CompiledFilesGoToTheFallbackFolderWhenTheDictionaryFolderCannotTakeThem)
{
    WriteFileBytes(List(), "abc\t甲\n");
    WriteFileBytes(folder.Path("blocker"), "");  // a file where the dictionary folder should be
    ByteString blocked(folder.Path("blocker/").c_str());
    TempFolder fallback;
    ByteString fallbackFolder(fallback.Path("").c_str());

    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(OpenDictionaries(BlockOf(brailleBlock), BlockOf(textBlock), blocked, Folder(), fallbackFolder));
        EXPECT_EQ(Lookup(UserTextDictionary, "甲"), "abc") << start;
        EXPECT_EQ(fallback.Entries(), (std::vector<std::string>{UserBrailleFileName, UserTextFileName})) << start;
    }

    // Without a fallback the user dictionaries stay closed; the defaults open.
    ASSERT_TRUE(OpenDictionaries(BlockOf(brailleBlock), BlockOf(textBlock), blocked, Folder(), ByteString()));
    EXPECT_EQ(UserTextDictionary, nullptr);
    EXPECT_EQ(UserBrailleDictionary, nullptr);
}

TEST_F(WordList, ClosingForgetsAllFourHandles)
{
    WriteFileBytes(List(), "abc\t甲\n");
    ASSERT_TRUE(Open());
    ASSERT_NE(UserTextDictionary, nullptr);
    CloseDictionaries();
    EXPECT_EQ(DefaultBrailleDictionary, nullptr);
    EXPECT_EQ(DefaultTextDictionary, nullptr);
    EXPECT_EQ(UserBrailleDictionary, nullptr);
    EXPECT_EQ(UserTextDictionary, nullptr);
}

}  // namespace
