#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "doc_fixture.h"
#include "foundation/kalto_globals.h"
#include "framework_document/cbe_file.h"
#include "translation/kalto_translator.h"

namespace {

// The translator started as start-up starts it: the staged tables and the
// built-in dictionaries, with no user word list.
class EditionFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/kalto-edition-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        executable = std::string(pattern) + "/";
        ASSERT_TRUE(InitTranslator(ByteString(KALTO_STAGE_DIR "/dict/"), ByteString(executable.c_str())));
    }
    static void TearDownTestSuite()
    {
        CloseTranslator();
        rmdir(executable.c_str());
    }

    EditionFile() : doc(NewDocument(ByteString(executable.c_str()))) { doc->Open(nullptr); }

    static std::string executable;
    std::unique_ptr<KaltoFile> doc;
};
std::string EditionFile::executable;

std::string FirstLine(KaltoFile& doc, int page)
{
    ByteString text;
    doc.RenderPage(text, page);
    std::string s(text.Data());
    return s.substr(0, s.find('\n'));
}

TEST_F(EditionFile, PageNumbersInTheHeaderAreBraille)
{
    EXPECT_EQ(FirstLine(*doc, 1), std::string(38, ' ') + "#a");
    struct Case {
        const char* variable;
        const char* expected;
    } cases[] = {
        {"$page", "#a"},
        {"$count", "#a"},
        {"$t_page", "1"},
        {"$r_page", ";i"},
    };
    for (const Case& c : cases) {
        ByteString text(c.variable);
        doc->SubstituteVariables(text, 1);
        EXPECT_STREQ(text.Data(), c.expected) << c.variable;
    }
    ByteString number("12");
    doc->FormatNumber(number);
    EXPECT_STREQ(number.Data(), "#ab");
}

TEST_F(EditionFile, APageNumberStaysDecimalWhenTranslationGivesNothing)
{
    CloseTranslator();
    ByteString number("12");
    doc->FormatNumber(number);
    EXPECT_STREQ(number.Data(), "12");
    ASSERT_TRUE(InitTranslator(ByteString(KALTO_STAGE_DIR "/dict/"), ByteString(executable.c_str())));
}

// 中心 reads c8 s_: two syllables of two cells each.
TEST_F(EditionFile, CantonesePhrasesBreakBetweenSyllablesUnlessForced)
{
    BuildDocument(*doc, "S\nF\nP : c8s_{中心}");
    DocNode* node = doc->tail->Prev();
    ASSERT_TRUE(node->AsPhrase());
    node->AsPhrase()->mode = 'C';
    struct Case {
        bool force;
        bool fitted;
        int pos;
        int room;
    } cases[] = {
        {false, false, 2, 1},
        {true, false, 3, 0},
    };
    for (const Case& c : cases) {
        int pos = 0, room = 3, trailing = -1;
        EXPECT_EQ(doc->FitPhrase(node, pos, room, trailing, c.force), c.fitted) << c.force;
        EXPECT_EQ(pos, c.pos) << c.force;
        EXPECT_EQ(room, c.room) << c.force;
    }
}

// Grade 2 writes the print slash as "_/", and "first" as f with the
// contraction st, the cell '/'. The slash is sought at a character of the
// text: before it, full-width letters take three bytes each.
TEST_F(EditionFile, BrailleBreaksAfterASlashOnlyWhereTheTextHasOne)
{
    struct Case {
        const char* text;
        const char* braille;
        int offset;
        bool canBreak;
    } cases[] = {
        {"yes/no", "yes_/no", 4, true},
        {"1/2", "#a/b", 2, true},
        {"first", "f/", 1, false},
        {"\xEF\xBD\x99\xEF\xBD\x85\xEF\xBD\x93/\xEF\xBD\x8E\xEF\xBD\x8F", "yes_/no", 4, true},  // ｙｅｓ/ｎｏ
    };
    for (const Case& c : cases) {
        Phrase phrase;
        phrase.mode = '2';
        phrase.text = c.text;
        ByteString braille;
        ASSERT_EQ(TextToBraille(braille, c.text, static_cast<int>(strlen(c.text)), '2'), static_cast<int>(strlen(c.text)));
        ASSERT_STREQ(braille.Data(), c.braille);
        phrase.braille = braille;
        EXPECT_EQ(doc->CanBreakAfterSlash(&phrase, c.offset), c.canBreak) << c.text;
    }
    EXPECT_FALSE(doc->CanBreakAfterSlash(nullptr, 0));
}

}  // namespace
