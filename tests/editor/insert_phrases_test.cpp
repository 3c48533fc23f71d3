// The list helpers that translate: new phrases linked after a node.
#include <string>

#include "../translation/translator_fixture.h"
#include "editor/kalto_editor_nodes.h"
#include "framework_document/kalto_file.h"

namespace {

class InsertPhrasesTest : public TranslatorTest {
protected:
    InsertPhrasesTest() : doc(ByteString("/tmp/")) {}

    // The phrases after the document's first paragraph node, braille/text.
    std::string Phrases()
    {
        std::string out;
        DocNode* paragraph = doc.Head()->FindNext(NODE_PARAGRAPH, NODE_END);
        for (DocNode* n = paragraph->Next(); n && n->AsPhrase(); n = n->Next())
            out += Str(n->AsPhrase()->braille) + "/" + Str(n->AsPhrase()->text) + " ";
        return out;
    }

    KaltoFile doc;
};

TEST_F(InsertPhrasesTest, TextIsTranslatedInTheDocumentsModeAndLinkedAfterTheNode)
{
    doc.SetNewTextMode(TranslationMode::UsGrade2);
    DocNode* paragraph = doc.Head()->FindNext(NODE_PARAGRAPH, NODE_END);
    DocNode* first = InsertTextPhrasesAfter(&doc, paragraph, ByteString("hello"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(paragraph->Next(), first);
    EXPECT_EQ(Phrases(), "hello/hello / ");
}

TEST_F(InsertPhrasesTest, BrailleIsBackTranslatedAndMadeFullWidthOnRequest)
{
    doc.SetNewTextMode(TranslationMode::UsGrade2);
    doc.SetFullWidth(true);
    DocNode* paragraph = doc.Head()->FindNext(NODE_PARAGRAPH, NODE_END);
    ASSERT_NE(InsertBraillePhrasesAfter(&doc, paragraph, ByteString("ab")), nullptr);
    // "ab" is the Grade 2 contraction of "about".
    EXPECT_EQ(Phrases(), "ab/ａｂｏｕｔ / ");
}

// Braille the translator cannot take stays as typed, one phrase in the
// document's mode with no text, instead of vanishing.
TEST_F(InsertPhrasesTest, WhatTheTranslatorRefusesStaysUntranslated)
{
    doc.SetNewTextMode(TranslationMode::CantoneseDataM);
    DocNode* paragraph = doc.Head()->FindNext(NODE_PARAGRAPH, NODE_END);
    DocNode* kept = InsertBraillePhrasesAfter(&doc, paragraph, ByteString("ab"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->AsPhrase()->mode, TranslationMode::CantoneseDataM);
    EXPECT_EQ(Phrases(), "ab/ / ");
    EXPECT_EQ(InsertTextPhrasesAfter(&doc, nullptr, ByteString("ab")), nullptr);
}

}  // namespace
