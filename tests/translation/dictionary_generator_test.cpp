// The generator of the default dictionaries, run on a few rows of fixture
// data in the data set's own form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../document/io_fixture.h"
#include "translation/kalto_dictionary.h"
#include "translation/kalto_ptree.h"

namespace {

const std::string kFixtures = KALTO_SOURCE_DIR "/tests/translation/data/dictgen/";

// Runs the generator on the fixture data with the frequency list given,
// writing into the folder; its exit status.
int RunGenerator(const TempFolder& folder, const std::string& frequencies)
{
    std::string command = std::string("'") + KALTO_GEN_CANTONESE_DICTS + "'" + " --chars '" + kFixtures +
                          "chars.dict.yaml'" + " --words '" + kFixtures + "words.dict.yaml'" + " --frequencies '" +
                          frequencies + "'" + " --word-spaces '" + kFixtures + "word_spaces.txt'" +
                          " --opencc '" KALTO_OPENCC_CONFIG "'" + " --braille-out '" + folder.Path("braille.dic") +
                          "'" + " --text-out '" + folder.Path("text.dic") + "'" + " --braille-filter-out '" +
                          folder.Path("braille.filter") + "'" + " --text-filter-out '" + folder.Path("text.filter") +
                          "'" + " --summary-out '" + folder.Path("summary.txt") + "' > /dev/null";
    return std::system(command.c_str());
}

class GeneratedDictionaries : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new TempFolder;
        status_ = RunGenerator(*folder_, kFixtures + "frequencies.txt");
        braille_ = ptree_open_file(folder_->Path("braille.dic").c_str(), DefaultBrailleTitle);
        text_ = ptree_open_file(folder_->Path("text.dic").c_str(), DefaultTextTitle);
        summary_ = new std::string(ReadFileBytes(folder_->Path("summary.txt")));
    }
    static void TearDownTestSuite()
    {
        ptree_close(braille_);
        ptree_close(text_);
        delete summary_;
        delete folder_;
    }

    // The whole value stored under key, or "(none)" when key is not stored.
    static std::string Lookup(PtreeReader* reader, const std::string& key)
    {
        int n = static_cast<int>(key.size());
        if (ptree_match(reader, key.c_str(), n) != n)
            return "(none)";
        return ptree_matched_value(reader);
    }
    static std::string Text(const std::string& word) { return Lookup(text_, word); }
    static std::string Braille(const std::string& cells) { return Lookup(braille_, cells); }

    static TempFolder* folder_;
    static int status_;
    static PtreeReader* braille_;
    static PtreeReader* text_;
    static std::string* summary_;
};

TempFolder* GeneratedDictionaries::folder_ = nullptr;
int GeneratedDictionaries::status_ = -1;
PtreeReader* GeneratedDictionaries::braille_ = nullptr;
PtreeReader* GeneratedDictionaries::text_ = nullptr;
std::string* GeneratedDictionaries::summary_ = nullptr;

TEST_F(GeneratedDictionaries, BothBlocksAreWrittenWithTheirTitlesAndReadBack)
{
    ASSERT_EQ(status_, 0);
    ASSERT_NE(braille_, nullptr);
    ASSERT_NE(text_, nullptr);
    EXPECT_TRUE(ptree_verify(braille_));
    EXPECT_TRUE(ptree_verify(text_));
    // Each filter holds the words a reader builds over its block.
    struct Case {
        PtreeReader* reader;
        const char* file;
    } cases[] = {{braille_, "braille.filter"}, {text_, "text.filter"}};
    for (const Case& c : cases) {
        size_t count = 0;
        const uint64_t* words = ptree_filter_words(c.reader, &count);
        ASSERT_TRUE(words) << c.file;
        EXPECT_EQ(ReadFileBytes(folder_->Path(c.file)),
                  std::string(reinterpret_cast<const char*>(words), count * sizeof(uint64_t)))
            << c.file;
    }
}

// Jyutping to cells: initial, final and tone cells, no cell for tone 1,
// checked tones 7 to 9, dropped initials, syllabic m and ng.
TEST_F(GeneratedDictionaries, SyllablesBecomeTheCellsOfTheCodec)
{
    struct Case {
        const char* character;
        const char* readings;
    } cases[] = {
        {"國", "q]\""},    // gw ok, tone 3 on a checked final is tone 8
        {"心", "s_"},      // tone 1 has no cell
        {"一", "j9"},      // checked tone 1 is tone 7, which has no cell either
        {"二", "i1"},      // j is not written before i
        {"如", "?'"},      // nor before yu
        {"胡", "u'"},      // w is not written before u
        {"唔", "m'"},      // syllabic m
        {"五", "g,"},      // syllabic ng
        {"劈", "&w'"},     // a checked syllable on tone 4 takes the low checked tone
        {"鴨", "p\""},     // aap2 has no checked tone and goes; aap3 stays
        {"啲", "ti\tt)"},  // the weightless reading first, then by weight
        {"嘅", "ke@ "},    // a word space from the word-space list
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.character), c.readings) << c.character;
}

TEST_F(GeneratedDictionaries, UnwritableReadingsAreDroppedAndCounted)
{
    EXPECT_EQ(Text("掉"), "(none)");      // deu6: braille has no final eu
    EXPECT_EQ(Text("中，心"), "(none)");  // punctuation inside a word
    EXPECT_NE(summary_->find("final eu: 1"), std::string::npos) << *summary_;
    EXPECT_NE(summary_->find("checked syllable on tone 2: 1"), std::string::npos) << *summary_;
    EXPECT_NE(summary_->find("low checked tone: 1"), std::string::npos) << *summary_;
}

// A word is a key of the text dictionary only when longest match over the
// shorter keys would read it otherwise.
TEST_F(GeneratedDictionaries, TextDictionaryHoldsWordsThatCharactersWouldMisread)
{
    EXPECT_EQ(Text("中國"), "(none)");  // zung1 + gwok3: its characters' first readings
    EXPECT_EQ(Text("中心"), "(none)");
    EXPECT_EQ(Text("銀行"), "g$'h;'");  // 行 alone reads haang4, the reading its words use most
    EXPECT_EQ(Text("行"), "hc'\th;'\thg'");
    EXPECT_EQ(Text("行路"), "(none)");
    EXPECT_EQ(Text("一二"), "j9 i1");  // the word space makes it differ
}

// Readings that the character list weighs alike: the one met more often in
// the frequency list's words, and in its phrases through the listed words
// they are made of, comes first (空調 8 and 中央空調 5 against 聲調 10 and
// 調查局 2).
TEST_F(GeneratedDictionaries, CharacterReadingsWeighedAlikeGoByUseInWordsAndPhrases)
{
    EXPECT_EQ(Text("調"), ")y'\tty1");  // tiu4, diu6
    EXPECT_NE(summary_->find("frequencies: 1 phrases counted"), std::string::npos) << *summary_;
}

// A word of several readings reads as the longer listed words that hold it
// read it (調查局 diu6 caa4 guk6), before what its characters' own readings
// suggest, and keeps a key of its own with every reading, also when longest
// match over its characters gives its first reading (地下).
TEST_F(GeneratedDictionaries, AWordOfSeveralReadingsOffersThemAllTheUsualFirst)
{
    EXPECT_EQ(Text("調查"), "ty1xb'\t)y'xb'");  // diu6 caa4, tiu4 caa4
    EXPECT_EQ(Text("调查"), "ty1xb'\t)y'xb'");
    EXPECT_EQ(Text("地下"), "th1hb1\tth1hba");  // dei6 haa6, dei6 haa2 (a tone the list does not give 下)
    EXPECT_EQ(Text("調查局"), "(none)");        // longest match reads it right
    EXPECT_NE(summary_->find("1 kept only for their other readings"), std::string::npos) << *summary_;
}

// The summary says how many first readings changed against the text
// dictionary that the output held before.
TEST(GeneratorSummary, CountsFirstReadingsChangedSinceTheLastBuild)
{
    TempFolder folder;
    ASSERT_EQ(RunGenerator(folder, kFixtures + "frequencies.txt"), 0);
    EXPECT_NE(ReadFileBytes(folder.Path("summary.txt")).find("first readings changed: no text dictionary built before"),
              std::string::npos);
    // Without the phrase 中央空調, 聲調 and 調查局 outweigh 空調: 調 and 调
    // read diu6 first; every word reads as before.
    std::string frequencies = ReadFileBytes(kFixtures + "frequencies.txt");
    frequencies.erase(frequencies.find("中央空調"), std::string("中央空調\t5\n").size());
    WriteFileBytes(folder.Path("frequencies.txt"), frequencies);
    ASSERT_EQ(RunGenerator(folder, folder.Path("frequencies.txt")), 0);
    std::string summary = ReadFileBytes(folder.Path("summary.txt"));
    EXPECT_NE(summary.find("first readings changed since the text dictionary built before: 2 characters, 0 words"),
              std::string::npos)
        << summary;
}

TEST_F(GeneratedDictionaries, SimplifiedFormsTakeTheReadingsOfTheirTraditionalKey)
{
    EXPECT_EQ(Text("国"), "q]\"");
    EXPECT_EQ(Text("银行"), "g$'h;'");
    EXPECT_EQ(Text("发"), "ft\"");  // 發 and 髮 share one simplified form
    EXPECT_EQ(Text("乐"), "l]'\tg]'");
}

TEST_F(GeneratedDictionaries, BrailleCandidatesComeTraditionalFirstAndMostCommonFirst)
{
    EXPECT_EQ(Braille("c8"), "中|中國\t忠|忠心");  // hint: the most common word with that reading
    EXPECT_EQ(Braille("c8@"), "中");               // no word reads 中 so: no hint
    EXPECT_EQ(Braille("c8s_"), "中心\t忠心");
    EXPECT_EQ(Braille("q]\""), "國|中國\t国|中国");  // the simplified form after, with its hint simplified
    EXPECT_EQ(Braille("g$'h;'"), "銀行\t银行");
    EXPECT_EQ(Braille("ke@ "), "嘅");  // keys may end in a blank
    EXPECT_EQ(Braille("j9 i1"), "一二");
}

TEST_F(GeneratedDictionaries, BrailleKeysHaveAtLeastTwoCells)
{
    EXPECT_EQ(Text("衣"), "i");
    EXPECT_EQ(Braille("i"), "(none)");
}

}  // namespace
