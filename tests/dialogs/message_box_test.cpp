/*
 * Tests the two pure steps around a message box, without opening one. AdjustMessageBoxStyle turns
 * the requested flags into those to show and notes whether a Yes/No question was turned into
 * OK/Cancel. MessageBoxAnswer needs that same flag later to translate the end code back into the
 * answer the caller expects.
 */
#include "dialogs/kalto_dialog.h"

#include <gtest/gtest.h>

#include "kalto_gui_test.h"

namespace {

struct StyleCase {
    const char* what;
    long given;
    long shown;
    bool yesNoQuestion;
};

TEST(MessageBoxStyle, IconsAreAddedAndYesNoQuestionsAreShownAsOkCancel)
{
    // Only Yes and No together without Cancel become OK/Cancel; Yes/No/Cancel keeps its buttons. A
    // style without an icon gets the question icon if it contains wxYES and the information icon
    // otherwise, which is why wxNO alone counts as information.
    const StyleCase cases[] = {
        {"error", wxOK | wxICON_ERROR, wxOK | wxICON_ERROR, false},
        {"notice: icon alone", wxICON_INFORMATION, wxICON_INFORMATION, false},
        {"OK without icon: information", wxOK, wxOK | wxICON_INFORMATION, false},
        {"Yes/No without icon: question, OK/Cancel", wxYES_NO, wxOK | wxCANCEL | wxICON_QUESTION, true},
        {"Yes/No with its own icon", wxYES_NO | wxICON_QUESTION, wxOK | wxCANCEL | wxICON_QUESTION, true},
        {"confirmation", wxOK | wxCANCEL | wxICON_QUESTION, wxOK | wxCANCEL | wxICON_QUESTION, false},
        {"save question keeps its three buttons", wxYES_NO | wxCANCEL | wxICON_EXCLAMATION,
         wxYES_NO | wxCANCEL | wxICON_EXCLAMATION, false},
        {"Yes/No/Cancel without icon: question", wxYES_NO | wxCANCEL, wxYES_NO | wxCANCEL | wxICON_QUESTION, false},
        {"Yes alone: question icon, unchanged buttons", wxYES, wxYES | wxICON_QUESTION, false},
        {"No alone: information icon", wxNO, wxNO | wxICON_INFORMATION, false},
        {"nothing at all: information icon", 0, wxICON_INFORMATION, false},
        {"other flags survive", wxYES_NO | wxCENTRE, wxOK | wxCANCEL | wxCENTRE | wxICON_QUESTION, true},
    };
    for (const StyleCase& c : cases) {
        const MessageBoxStyle shown = AdjustMessageBoxStyle(c.given);
        EXPECT_EQ(shown.style, c.shown) << c.what;
        EXPECT_EQ(shown.yesNoQuestion, c.yesNoQuestion) << c.what;
    }
}

TEST(MessageBoxAnswer, EndCodesMapToAnswers)
{
    struct AnswerCase {
        int endCode;
        int question;  // answer of a Yes/No question shown as OK/Cancel
        int other;     // answer of every other box
    };
    const AnswerCase cases[] = {
        {wxID_OK, wxYES, wxOK},
        {wxID_CANCEL, wxNO, wxCANCEL},
        {wxID_YES, wxYES, wxYES},
        {wxID_NO, wxNO, wxNO},
    };
    for (const AnswerCase& c : cases) {
        EXPECT_EQ(MessageBoxAnswer(c.endCode, true), c.question) << c.endCode;
        EXPECT_EQ(MessageBoxAnswer(c.endCode, false), c.other) << c.endCode;
    }
}

TEST(MessageBoxAnswer, AnUnexpectedEndCodeAssertsAndAnswersCancel)
{
    // The casts give the list a single type, as the identifiers are enumerators and 0 is an int.
    for (int code : {int(wxID_RETRY), int(wxID_HELP), int(wxID_NONE), 0}) {
        // A new catcher for each code starts the count afresh, so the two calls below must account
        // for exactly two asserts. Even a Yes/No question answers wxCANCEL here, not wxNO.
        kalto_test::AssertCatcher asserts;
        EXPECT_EQ(MessageBoxAnswer(code, true), wxCANCEL) << code;
        EXPECT_EQ(MessageBoxAnswer(code, false), wxCANCEL) << code;
        EXPECT_EQ(asserts.Count(), 2) << code;
        EXPECT_EQ(asserts.LastMessage(), "unexpected return code from KaltoMessageDialog");
    }
}

}  // namespace
