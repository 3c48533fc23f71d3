// The default dictionaries as built into the program: sound blocks, and
// words whose reading depends on the word read right both ways.
#include "translation/kalto_dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../document/io_fixture.h"

namespace {

class DefaultDictionaries : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new TempFolder;
        ByteString directory(folder_->Path("").c_str());
        loaded_ = LoadDictionaries(directory, directory);
    }
    static void TearDownTestSuite()
    {
        CloseDictionaries();
        delete folder_;
    }

    static TempFolder* folder_;
    static bool loaded_;
};

TempFolder* DefaultDictionaries::folder_ = nullptr;
bool DefaultDictionaries::loaded_ = false;

// The braille the text dictionary gives by longest match, each matched key
// taking its first reading, as the text engine reads.
std::string FirstReading(const std::string& text)
{
    std::string braille;
    for (size_t at = 0; at < text.size();) {
        int n = ptree_match(DefaultTextDictionary, text.c_str() + at, static_cast<int>(text.size() - at));
        if (n <= 0)
            return "(no key at byte " + std::to_string(at) + ")";
        std::string readings = ptree_matched_value(DefaultTextDictionary);
        braille += readings.substr(0, readings.find('\t'));
        at += static_cast<size_t>(n);
    }
    return braille;
}

// The words the braille dictionary lists for the whole of braille, without hints.
std::vector<std::string> Candidates(const std::string& braille)
{
    std::vector<std::string> words;
    int n = static_cast<int>(braille.size());
    if (ptree_match(DefaultBrailleDictionary, braille.c_str(), n) != n)
        return words;
    std::string value = ptree_matched_value(DefaultBrailleDictionary);
    for (size_t start = 0; start <= value.size();) {
        size_t end = value.find('\t', start);
        if (end == std::string::npos)
            end = value.size();
        std::string candidate = value.substr(start, end - start);
        words.push_back(candidate.substr(0, candidate.find('|')));
        start = end + 1;
    }
    return words;
}

TEST_F(DefaultDictionaries, BothBlocksOpenWithTheirTitlesAndAreSound)
{
    ASSERT_TRUE(loaded_);
    EXPECT_TRUE(ptree_verify(DefaultBrailleDictionary));
    EXPECT_TRUE(ptree_verify(DefaultTextDictionary));
}

// The filters built into the program are the ones a reader builds over the
// blocks beside them, and the open dictionaries use them.
TEST_F(DefaultDictionaries, BuiltInFiltersAreTheOnesTheirBlocksGive)
{
    ASSERT_TRUE(loaded_);
    struct Case {
        DictionaryBlock block;
        const char* title;
        PtreeReader* open;
    } cases[] = {{DefaultBrailleBlock(), DefaultBrailleTitle, DefaultBrailleDictionary},
                 {DefaultTextBlock(), DefaultTextTitle, DefaultTextDictionary}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PtreeReader* fresh = ptree_open_memory(c.block.data, c.block.size, c.title);
        size_t count = 0;
        const uint64_t* built = ptree_filter_words(fresh, &count);
        ASSERT_TRUE(built);
        ASSERT_EQ(count, c.block.filterWords);
        EXPECT_TRUE(std::equal(built, built + count, c.block.filter));
        size_t openCount = 0;
        EXPECT_EQ(ptree_filter_words(c.open, &openCount), c.block.filter);
        ptree_close(fresh);
    }
}

TEST_F(DefaultDictionaries, WordsReadByTheWordComeBackFromTheirBraille)
{
    ASSERT_TRUE(loaded_);
    struct Case {
        const char* word;
        const char* braille;
    } cases[] = {
        {"銀行", "g$'h;'"},    // ngan4 hong4
        {"行路", "hc'lv1"},    // haang4 lou6
        {"音樂", "j_g]'"},     // jam1 ngok6
        {"快樂", "f+@l]'"},    // faai3 lok6
        {"重要", "c81y@"},     // zung6 jiu3
        {"重慶", "x8'h0@"},    // cung4 hing3
        {"中心", "c8s_"},      // zung1 sam1
        {"重新", "x8's$"},     // cung4 san1
        {"長大", "c3at+1"},    // zoeng2 daai6
        {"長度", "x3'tv1"},    // coeng4 dou6
        {"覺得", "k]\"t."},    // gok3 dak1
        {"睡覺", "sj1k/@"},    // seoi6 gaau3
        {"還有", "w^'j*,"},    // waan4 jau5
        {"說話", "s(\"wb1"},   // syut3 waa6
        {"頭髮", ")*'ft\""},   // tau4 faat3
        {"方便", "f;p41"},     // fong1 bin6
        {"便宜", "&4'ia"},     // pin4 ji2, as its longer words read it most; also pin4 ji4
        {"朝早", "cycva"},     // ziu1 zou2
        {"朝代", "xy't<1"},    // ciu4 doi6
        {"音調", "j_ty1"},     // jam1 diu6
        {"調整", ")y'c0a"},    // tiu4 zing2
        {"好奇", "hv@rh'"},    // hou3 kei4
        {"愛好", "<@hv@"},     // oi3 hou3
        {"好人", "hvaj$'"},    // hou2 jan4
        {"數學", "sv@h]'"},    // sou3 hok6
        {"樂器", "g]'hh@"},    // ngok6 hei3
        {"人參", "j$'s_"},     // jan4 sam1
        {"參加", "x>kb"},      // caam1 gaa1
        {"參差", "x>xi"},      // caam1 ci1
        {"降落", "k;@l]'"},    // gong3 lok6
        {"投降", ")*'h;'"},    // tau4 hong4
        {"會計", "\\1k%@"},    // wui6 gai3
        {"開會", "h<\\a"},     // hoi1 wui2
        {"著名", "c?@m0'"},    // zyu3 ming4
        {"角色", "k]\"sr"},    // gok3 sik1
        {"反省", "f^as0a"},    // faan2 sing2
        {"省份", "scaf$1"},    // saang2 fan6
        {"唔該", "m'k<"},      // m4 goi1
        {"傳說", "x2's(\""},   // cyun4 syut3
        {"自傳", "ci1c2a"},    // zi6 zyun2
        {"差不多", "xbp9to"},  // caa1 bat1 do1
        {"生日", "scj9'"},     // saang1 jat6
        {"先生", "s4sc"},      // sin1 saang1
        {"學生", "h]'sc"},     // hok6 saang1
        {"生活", "sgz'"},      // sang1 wut6
        {"银行", "g$'h;'"},    // ngan4 hong4, simplified
        {"音乐", "j_g]'"},     // jam1 ngok6, simplified
        {"重庆", "x8'h0@"},    // cung4 hing3, simplified
        {"长大", "c3at+1"},    // zoeng2 daai6, simplified
        {"行街", "hc'k+"},     // haang4 gaai1
        {"樂觀", "l]'k!"},     // lok6 gun1
        {"行業", "h;'&'"},     // hong4 jip6
        {"一齊", "j9x%'"},     // jat1 cai4
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstReading(c.word), c.braille) << c.word;
        std::vector<std::string> words = Candidates(c.braille);
        EXPECT_NE(std::find(words.begin(), words.end(), c.word), words.end()) << c.word << " from " << c.braille;
    }
}

// The whole value the text dictionary holds for exactly the text.
std::string Readings(const std::string& text)
{
    int n = static_cast<int>(text.size());
    if (ptree_match(DefaultTextDictionary, text.c_str(), n) != n)
        return "(no key)";
    return ptree_matched_value(DefaultTextDictionary);
}

// Well-known words of the data set whose characters have several readings
// read as the data set reads them; a word or character that the data set
// reads more than one way offers every reading, the one its words and
// phrases use most first, and comes back from each.
TEST_F(DefaultDictionaries, PolyphonicWordsReadAsTheDataSetReadsThem)
{
    ASSERT_TRUE(loaded_);
    struct Case {
        const char* word;
        const char* readings;  // the first, or all separated by TAB
    } cases[] = {
        {"行人", "hg'j$'"},          // hang4 jan4
        {"行李", "hg'lh,"},          // hang4 lei5
        {"校長", "h/1c3a"},          // haau6 zoeng2
        {"長城", "x3's0'"},          // coeng4 sing4
        {"重量", "x8,l31"},          // cung5 loeng6
        {"重複", "x8'fq"},           // cung4 fuk1
        {"樂趣", "l]'xj@"},          // lok6 ceoi3
        {"感覺", "k_ak]\""},         // gam2 gok3
        {"瞓覺", "f$@k/@"},          // fan3 gaau3
        {"調皮", ")y'&h'"},          // tiu4 pei4
        {"聲調", "s0ty1"},           // sing1 diu6
        {"數字", "sv@ci1"},          // sou3 zi6
        {"便利", "p41lh1"},          // bin6 lei6
        {"會議", "\\1i,"},           // wui6 ji5
        {"差別", "xbp)'"},           // caa1 bit6
        {"出差", "xxx+"},            // ceot1 caai1
        {"參考", "x>h/a"},           // caam1 haau2
        {"海參", "h<as_"},           // hoi2 sam1
        {"種子", "c8acia"},          // zung2 zi2
        {"種植", "c8@cr'"},          // zung3 zik6
        {"當然", "t;4'"},            // dong1 jin4
        {"上當", "s3,t;@"},          // soeng5 dong3
        {"率領", "sxl0,"},           // seot1 ling5
        {"傳統", "x2')8a"},          // cyun4 tung2
        {"傳記", "c21kh@"},          // zyun6 gei3
        {"收藏", "s*x;'"},           // sau1 cong4
        {"西藏", "s%c;1"},           // sai1 zong6
        {"好客", "hv@hk\""},         // hou3 haak3
        {"可惡", "hoau@"},           // ho2 wu3
        {"說服", "sj@fq'"},          // seoi3 fuk6
        {"將軍", "c3q$"},            // zoeng1 gwan1
        {"相片", "s3@&4a"},          // soeng3 pin2
        {"看守", "hns*a"},           // hon1 sau2
        {"調查", "ty1xb'\t)y'xb'"},  // diu6 caa4, tiu4 caa4
        {"中毒", "c8@tq'\tc8tq'"},   // zung3 duk6, zung1 duk6
        {"同行", ")8'h;'\t)8'hg'"},  // tung4 hong4, tung4 hang4
        {"地下", "th1hb1\tth1hba"},  // dei6 haa6, dei6 haa2
        {"到", "tv@\ttva"},          // dou3, dou2
    };
    for (const Case& c : cases) {
        std::string readings = c.readings;
        std::string first = readings.substr(0, readings.find('\t'));
        EXPECT_EQ(FirstReading(c.word), first) << c.word;
        if (readings != first) {
            EXPECT_EQ(Readings(c.word), readings) << c.word;
        }
        for (size_t start = 0; start < readings.size();) {
            size_t end = std::min(readings.find('\t', start), readings.size());
            std::vector<std::string> words = Candidates(readings.substr(start, end - start));
            EXPECT_NE(std::find(words.begin(), words.end(), c.word), words.end()) << c.word << " from " << readings;
            start = end + 1;
        }
    }
}

TEST_F(DefaultDictionaries, ACharacterComesBackWithAHintAndItsReadingsMostCommonFirst)
{
    ASSERT_TRUE(loaded_);
    ASSERT_EQ(ptree_match(DefaultTextDictionary, "中", -1), 3);
    EXPECT_STREQ(ptree_matched_value(DefaultTextDictionary), "c8\tc8@");
    ASSERT_EQ(ptree_match(DefaultBrailleDictionary, "c8", -1), 2);
    std::string value = ptree_matched_value(DefaultBrailleDictionary);
    std::string first = value.substr(0, value.find('\t'));
    ASSERT_EQ(first.compare(0, 4, "中|"), 0) << first;
    EXPECT_NE(first.find("中", 4), std::string::npos) << first;  // a word containing it
}

}  // namespace
