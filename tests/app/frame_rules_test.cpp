#include "app/kalto_frame_rules.h"

#include <gtest/gtest.h>

#include <wx/file.h>

#include <iterator>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "app_fixture.h"
#include "document/kalto_klt_file.h"
#include "kalto_test_catalogue.h"

namespace {

TEST(WindowTitle, NameModifiedMarkAndProgram)
{
    const struct {
        const char* path;
        const char* displayName;
        bool modified;
        const char* expected;
    } cases[] = {
        {"/home/ann/story.klt", "/home/ann/story.klt", false, "story.klt - Kalto"},
        {"/home/ann/story.klt", "/home/ann/story.klt", true, "story.klt * - Kalto"},
        {"", "doc1.klt", false, "doc1.klt - Kalto"},
        {"", "notes.klt", true, "notes.klt * - Kalto"},
        {"/home/ann/\xe6\x95\x85\xe4\xba\x8b.klt", "", false, "\xe6\x95\x85\xe4\xba\x8b.klt - Kalto"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowTitle(ByteString(c.path), ByteString(c.displayName), c.modified, "Kalto"),
                  wxString::FromUTF8(c.expected))
            << c.path;
    }
}

TEST(DocumentWildcard, PatternsJoinedForTheEyeAndKeptForTheFilter)
{
    EXPECT_EQ(DocumentWildcard(ByteString("*.klt;*.btt;*.brl;*.bfm;*.txt")),
              "Kalto Files (*.klt; *.btt; *.brl; *.bfm; *.txt)|*.klt;*.btt;*.brl;*.bfm;*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(DocumentWildcard(ByteString("*.klt")), "Kalto Files (*.klt)|*.klt|All Files (*.*)|*.*");
    kalto_test::StagedChineseCatalogue chinese;
    ASSERT_TRUE(chinese.Loaded());
    EXPECT_EQ(DocumentWildcard(ByteString("*.klt;*.btt")),
              wxString::FromUTF8("Kalto \xe6\xaa\x94\xe6\xa1\x88 (*.klt; *.btt)|*.klt;*.btt|"
                                 "\xe6\x89\x80\xe6\x9c\x89\xe6\xaa\x94\xe6\xa1\x88 (*.*)|*.*"));
}

TEST(PasteLossMessage, HowManyCharactersWereLeftOutOrThatNothingWasPasted)
{
    const struct {
        int dropped;
        bool nothingTaken;
        const char* english;
        const char* chinese;
    } cases[] = {
        {0, false, "", ""},
        {1, false, "The text was pasted without 1 character, which the Braille Window cannot hold.",
         "文字已貼上，但少了 1 個字元：點字視窗無法容納這些字元。"},
        {12, false, "The text was pasted without 12 characters, which the Braille Window cannot hold.",
         "文字已貼上，但少了 12 個字元：點字視窗無法容納這些字元。"},
        {4, true, "Nothing was pasted: the Braille Window holds braille only, and the text has none.",
         "沒有貼上任何內容：點字視窗只能容納點字，而這段文字沒有點字。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasteLossMessage(c.dropped, c.nothingTaken), wxString::FromUTF8(c.english)) << c.dropped;
    kalto_test::StagedChineseCatalogue chinese;
    ASSERT_TRUE(chinese.Loaded());
    for (const auto& c : cases)
        EXPECT_EQ(PasteLossMessage(c.dropped, c.nothingTaken), wxString::FromUTF8(c.chinese)) << c.dropped;
}

class MergeRule : public testing::Test {
protected:
    // Two paragraphs: a b c | d, phrases in the modes given in order.
    void Build(const std::vector<TranslationMode>& modes)
    {
        BuildDocument(doc_, "S\nF\nP : a {A} | b {B} | c {C}\nP : d {D}\n");
        phrases_ = PhraseNodes(doc_.head);
        for (size_t i = 0; i < phrases_.size() && i < modes.size(); ++i)
            phrases_[i]->AsPhrase()->mode = modes[i];
    }

    KltFile doc_;
    std::vector<DocNode*> phrases_;
};

TEST_F(MergeRule, OnlyRunsOfOneDataModeInOneParagraph)
{
    const TranslationMode cantonese = TranslationMode::Cantonese;
    const TranslationMode grade2 = TranslationMode::UsGrade2;
    const TranslationMode ueb1 = TranslationMode::UebGrade1;
    const TranslationMode dataM = TranslationMode::CantoneseDataM;
    const TranslationMode dataLowerM = TranslationMode::CantoneseDataLowerM;
    const TranslationMode dataP = TranslationMode::CantoneseDataP;
    const struct {
        std::vector<TranslationMode> modes;
        int first;
        int last;
        bool expected;
    } cases[] = {
        {{cantonese, cantonese, cantonese, cantonese}, 0, 1, true},
        {{cantonese, cantonese, cantonese, cantonese}, 0, 2, true},
        {{cantonese, cantonese, cantonese, cantonese}, 1, 1, false},  // inside one phrase
        {{cantonese, cantonese, cantonese, cantonese}, 2, 3, false},  // across a paragraph boundary
        {{cantonese, cantonese, grade2, cantonese}, 0, 2, false},     // mixed modes
        {{grade2, grade2, cantonese, cantonese}, 0, 1, false},        // English
        {{ueb1, ueb1, cantonese, cantonese}, 0, 1, false},
        {{dataM, dataM, cantonese, cantonese}, 0, 1, true},
        {{dataLowerM, dataLowerM, cantonese, cantonese}, 0, 1, true},
        {{dataP, dataP, dataP, cantonese}, 0, 2, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        Build(c.modes);
        EXPECT_EQ(CanMergePhraseRun(phrases_[c.first], phrases_[c.last]), c.expected)
            << "case " << i << ": " << c.first << ".." << c.last;
    }
    Build({cantonese, cantonese, cantonese, cantonese});
    EXPECT_FALSE(CanMergePhraseRun(nullptr, phrases_[1]));
    EXPECT_FALSE(CanMergePhraseRun(phrases_[0], nullptr));
    EXPECT_FALSE(CanMergePhraseRun(doc_.head, phrases_[1])) << "the run starts at a phrase";
    EXPECT_FALSE(CanMergePhraseRun(phrases_[1], phrases_[0])) << "the run goes forward";
}

TEST(TutorialPage, TheCatalogueNamesThePageItsLanguageHasWhenItIsThere)
{
    TempFolder folder;
    const wxString program = folder.Path() + "/";
    for (const char* page : {"tutorial.html", "tutorial.zh_TW.html"})
        ASSERT_TRUE(wxFile().Create(program + page));
    const struct {
        const char* named;  // what the catalogue names
        const char* opened;
    } cases[] = {
        {"tutorial.html", "tutorial.html"},
        {"tutorial.zh_TW.html", "tutorial.zh_TW.html"},
        // A language whose page is not staged, or a name that is no page
        // beside the program, gives the English page.
        {"tutorial.de.html", "tutorial.html"},
        {"", "tutorial.html"},
        {"../tutorial.zh_TW.html", "tutorial.html"},
        {"/etc/passwd", "tutorial.html"},
        {".", "tutorial.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TutorialPagePath(program, c.named), program + c.opened) << c.named;
}

}  // namespace
