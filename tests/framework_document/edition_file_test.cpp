#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
    DocNode* node = doc->Tail()->Prev();
    ASSERT_TRUE(node->AsPhrase());
    node->AsPhrase()->mode = TranslationMode::Cantonese;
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
        phrase.mode = TranslationMode::UsGrade2;
        phrase.text = c.text;
        ByteString braille;
        ASSERT_EQ(TextToBraille(braille, c.text, static_cast<int>(strlen(c.text)), TranslationMode::UsGrade2),
                  static_cast<int>(strlen(c.text)));
        ASSERT_STREQ(braille.Data(), c.braille);
        phrase.braille = braille;
        EXPECT_EQ(doc->CanBreakAfterSlash(&phrase, c.offset), c.canBreak) << c.text;
    }
    EXPECT_FALSE(doc->CanBreakAfterSlash(nullptr, 0));
}

// The document comes to hold one paragraph in a field of the given width,
// holding the phrases the translator makes of the text in the mode.
void HoldOnly(KaltoFile& doc, const std::string& text, TranslationMode mode, int width)
{
    BuildDocument(doc, "S\nF width=" + std::to_string(width) + "\nP : x");
    DocNode* placeholder = doc.Tail()->Prev();
    std::vector<DocNode*> phrases = PhraseNodes(TextToPhrases(text.data(), static_cast<int>(text.size()), mode));
    DocNode::InsertAfter(placeholder, phrases.front(), phrases.back());
    placeholder->Dispose();
    delete placeholder;
    doc.Relayout();
}

// Each row's braille ('.' a blank) without the blanks that close it; no
// empty row.
std::vector<std::string> TrimmedRows(KaltoFile& doc)
{
    std::vector<std::string> rows;
    for (std::string row : AllRows(doc)) {
        row.erase(row.find_last_not_of('.') + 1);
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

// Where lines break in phrases with slashes, through the edition's layout
// and the translator: after a braille '/' only where the print has a slash
// (grade 2 writes the slash as "_/", and '/' is also the contraction st),
// never after the phrase's first cell; slashes opening and closing phrases,
// many slashes in one phrase, and Cantonese phrases, which break at their
// slashes as between syllables.
TEST_F(EditionFile, LinesBreakAfterTheSlashesOfThePrint)
{
    const struct {
        const char* text;
        TranslationMode mode;
        int width;
        std::vector<std::string> rows;
    } cases[] = {
        {"yes/no/maybe/either/or", TranslationMode::UsGrade2, 10, {"yes_/no_/", "maybe_/", "ei!r_/or"}},
        {"first/last/fast/most", TranslationMode::UsGrade2, 9, {"f/_/la/_/", "fa/_/mo/"}},
        {"and/or/not/a/b/c/d/e",
         TranslationMode::UsGrade1,
         8,
         {"and_/", "or_/", "not_/", ";a_/;b_/", ";c_/;d_/", ";e"}},
        {"yes/no/maybe/either/or", TranslationMode::UebGrade1, 10, {"yes_/no_/", "maybe_/", "either_/or"}},
        {"yes/no/maybe/either/or", TranslationMode::UebGrade2, 10, {"yes_/no_/", "maybe_/", "ei!r_/or"}},
        {"http://a.example/b/c/d", TranslationMode::ComputerBraille, 8, {"http://", "a.exampl", "e/b/c/d"}},
        {"/start/of/it", TranslationMode::UsGrade2, 6, {"_/", "/>t_/", "(_/it"}},
        {"ends/with/a/slash/", TranslationMode::UsGrade2, 7, {"5ds_/", ")_/a_/", "sla%_/"}},
        {"a/ b/ c/ d", TranslationMode::UsGrade2, 4, {"a_/", ";b_/", ";c_/", ";d"}},
        {"/usr/local/share/x", TranslationMode::ComputerBraille, 8, {"/usr/", "local/", "share/x"}},
        {"1/2/3/4/5/6", TranslationMode::UsGrade2, 5, {"#a/b/", "c/d/", "e/f"}},
        {"yes/no/yes/no/yes/no/yes/no/yes/no/yes/no/",
         TranslationMode::UsGrade2,
         12,
         {"yes_/no_/", "yes_/no_/", "yes_/no_/", "yes_/no_/", "yes_/no_/", "yes_/no_/"}},
        {"中心/香港/中心/香港", TranslationMode::Cantonese, 8, {"c8s__/h3", "k;a_/c8", "s__/h3", "k;a"}},
        {"香港/中心 yes/no", TranslationMode::Cantonese, 9, {"h3k;a_/c8", "s_.yes_/", "no"}},
    };
    for (const auto& c : cases) {
        HoldOnly(*doc, c.text, c.mode, c.width);
        EXPECT_EQ(TrimmedRows(*doc), c.rows) << c.text << " in mode " << ModeByte(c.mode);
    }

    // The same phrase given other words in place: the next layout breaks
    // where its new text has its slashes.
    HoldOnly(*doc, "yes/no/maybe/either/or", TranslationMode::UsGrade2, 10);
    Phrase& phrase = *doc->Tail()->Prev()->AsPhrase();
    const char kOther[] = "maybe/either/or/yes/no";
    phrase.text = kOther;
    ASSERT_EQ(TextToBraille(phrase.braille, kOther, static_cast<int>(strlen(kOther)), TranslationMode::UsGrade2),
              static_cast<int>(strlen(kOther)));
    doc->Relayout();
    EXPECT_EQ(TrimmedRows(*doc), (std::vector<std::string>{"maybe_/", "ei!r_/or_/", "yes_/no"}));
}

}  // namespace
