#include <string>

#include <gtest/gtest.h>

#include "document/kalto_limits.h"
#include "dialogs/kalto_number_field.h"
#include "dialogs/kalto_section_rules.h"
#include "document/kalto_file.h"
#include "document/kalto_header.h"

namespace {

std::string Texts(const DocNode* list)
{
    ByteString left, centre, right;
    GetHeaderTexts(list, left, centre, right);
    return std::string(left.Data()) + "|" + centre.Data() + "|" + right.Data();
}

TEST(SectionRules, ASingleSectionShowsItsOwnValues)
{
    SectionInfo values;
    SectionInfo mask;
    values.pageBreak = PAGE_BREAK_AFTER;
    values.pageNumber = 5;
    values.header = MakeHeaderList("", "$page", "");
    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);
    EXPECT_EQ(controls.checkState, SECTION_CHECK_ON);
    EXPECT_TRUE(PageNumberFieldEnabled(controls.checkState));
    EXPECT_STREQ(controls.pageNumberText.Data(), "5");
    EXPECT_EQ(controls.pageBreakButton, 2);
    EXPECT_EQ(controls.headerButton, LIST_BUTTON_CUSTOM);
    EXPECT_EQ(controls.footerButton, LIST_BUTTON_FROM_PREVIOUS);
    EXPECT_TRUE(PreviewEnabled(controls.headerButton));
    EXPECT_FALSE(PreviewEnabled(controls.footerButton));
    // The working lists are copies: the caller's records stay its own.
    EXPECT_NE(model.WorkingList(false), values.header);
    EXPECT_EQ(Texts(model.WorkingList(false)), "|$page|");
    EXPECT_EQ(Texts(model.WorkingList(true)), "||");
}

TEST(SectionRules, ThePreviewShowsPageOneOfACustomHeader)
{
    KltFile document;
    document.New();
    SectionInfo values;
    SectionInfo mask;
    values.header = MakeHeaderList("", "$page", "");
    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);

    ByteString preview("stale");
    model.RenderPreview(document, false, controls.headerButton, preview);
    std::string text = preview.Data();
    EXPECT_EQ(text.find("$page"), std::string::npos) << text;
    EXPECT_NE(text.find('1'), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');

    model.RenderPreview(document, true, controls.footerButton, preview);
    EXPECT_EQ(preview.Length(), 0);
    model.RenderPreview(document, false, LIST_BUTTON_UNSPECIFIED, preview);
    EXPECT_EQ(preview.Length(), 0);
}

TEST(SectionRules, PageBreakButtonsAndCodes)
{
    for (int button = 0; button <= kPageBreakUnspecifiedButton; ++button) {
        SectionDialogModel model;
        SectionInfo values;
        SectionInfo mask;
        SectionControls controls = model.Load(values, mask);
        controls.pageBreakButton = button;
        model.Store(controls, values, mask);
        EXPECT_EQ(values.pageBreak, button & 3) << button;
        EXPECT_EQ(mask.pageBreak, button >> 2) << button;
        EXPECT_EQ(model.Load(values, mask).pageBreakButton, button) << button;
    }
    // No button selected leaves both records as they were.
    SectionDialogModel model;
    SectionInfo values;
    SectionInfo mask;
    SectionControls controls = model.Load(values, mask);
    values.pageBreak = 3;
    mask.pageBreak = 1;
    controls.pageBreakButton = -1;
    model.Store(controls, values, mask);
    EXPECT_EQ(values.pageBreak, 3);
    EXPECT_EQ(mask.pageBreak, 1);
}

TEST(SectionRules, PageNumberByCheckState)
{
    const struct {
        int state;
        const char* text;
        int number;
        int mask;
    } cases[] = {
        {SECTION_CHECK_UNDETERMINED, "9", 0, 1},
        {SECTION_CHECK_OFF, "9", 0, 0},
        {SECTION_CHECK_ON, "0", 0, 0},
        {SECTION_CHECK_ON, "abc", 0, 0},
        {SECTION_CHECK_ON, "-3", 0, 0},
        {SECTION_CHECK_ON, " 7", 7, 0},
        {SECTION_CHECK_ON, "12abc", 12, 0},
        {SECTION_CHECK_ON, "99999999999", kMaxPageNumber, 0},
    };
    for (const auto& c : cases) {
        SectionDialogModel model;
        SectionInfo values;
        SectionInfo mask;
        SectionControls controls = model.Load(values, mask);
        controls.checkState = c.state;
        controls.pageNumberText = c.text;
        model.Store(controls, values, mask);
        EXPECT_EQ(values.pageNumber, c.number) << c.state << " \"" << c.text << '"';
        EXPECT_EQ(mask.pageNumber, c.mask) << c.state << " \"" << c.text << '"';
    }
    SectionInfo values;
    SectionInfo mask;
    mask.pageNumber = 1;
    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);
    EXPECT_EQ(controls.checkState, SECTION_CHECK_UNDETERMINED);
    EXPECT_FALSE(PageNumberFieldEnabled(controls.checkState));
    EXPECT_STREQ(controls.pageNumberText.Data(), "0");
}

TEST(SectionRules, ARestartBeyondTheLargestPageNumberIsRefused)
{
    SectionControls controls{SECTION_CHECK_ON, ByteString(), 0, 0, 0};
    controls.pageNumberText = FieldNumberText(kMaxPageNumber);
    EXPECT_FALSE(ValidateSectionControls(controls));
    controls.pageNumberText = "2147483648";
    RuleMessage message = ValidateSectionControls(controls);
    ASSERT_TRUE(message);
    EXPECT_STREQ(message.text, "New page number cannot be greater than %d.");
    EXPECT_EQ(message.args[0], kMaxPageNumber);
    controls.checkState = SECTION_CHECK_OFF;
    EXPECT_FALSE(ValidateSectionControls(controls));
}

TEST(SectionRules, SectionsThatDifferComeBackUnspecified)
{
    SectionInfo values;
    SectionInfo mask;
    mask.pageBreak = 1;
    mask.header = DocNode::InitMarker(false);
    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);
    EXPECT_EQ(controls.pageBreakButton, kPageBreakUnspecifiedButton);
    EXPECT_EQ(controls.headerButton, LIST_BUTTON_UNSPECIFIED);
    EXPECT_FALSE(PreviewEnabled(controls.headerButton));

    SectionInfo outValues;
    SectionInfo outMask;
    model.Store(controls, outValues, outMask);
    EXPECT_EQ(outValues.pageBreak, 0);
    EXPECT_EQ(outMask.pageBreak, 1);
    EXPECT_EQ(outValues.header, nullptr);
    ASSERT_NE(outMask.header, nullptr);
    EXPECT_EQ(outMask.header->type, NODE_START);
    EXPECT_EQ(outMask.footer, nullptr);
    EXPECT_EQ(outValues.footer, nullptr);
}

TEST(SectionRules, CustomGivesACopyOfTheWorkingList)
{
    // With a header of its own, Custom after Unspecified gives that header.
    SectionInfo values;
    SectionInfo mask;
    values.header = MakeHeaderList("a", "", "b");
    mask.header = DocNode::InitMarker(false);
    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);
    controls.headerButton = LIST_BUTTON_CUSTOM;
    SectionInfo outValues;
    SectionInfo outMask;
    model.Store(controls, outValues, outMask);
    ASSERT_NE(outValues.header, nullptr);
    EXPECT_NE(outValues.header, model.WorkingList(false));
    EXPECT_TRUE(NodeListsEqual(outValues.header, values.header));
    EXPECT_EQ(outMask.header, nullptr);

    // Without one, an empty header of three parts.
    controls.footerButton = LIST_BUTTON_CUSTOM;
    model.Store(controls, outValues, outMask);
    EXPECT_EQ(Texts(outValues.footer), "||");
}

TEST(SectionRules, AnEditedHeaderIsReturnedOnlyWhileCustom)
{
    SectionInfo values;
    SectionInfo mask;
    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);
    model.SetTexts(false, "left", "", "page $page\nsecond");
    controls.headerButton = LIST_BUTTON_CUSTOM;
    ByteString left, centre, right;
    model.GetTexts(false, left, centre, right);
    EXPECT_STREQ(right.Data(), "page $page\nsecond");

    model.Store(controls, values, mask);
    EXPECT_EQ(Texts(values.header), "left||page $page\nsecond");

    // Switched back to From Previous, the result has no header; the records'
    // old lists are freed (the sanitizer reports a leak otherwise).
    controls.headerButton = LIST_BUTTON_FROM_PREVIOUS;
    model.Store(controls, values, mask);
    EXPECT_EQ(values.header, nullptr);
    EXPECT_EQ(mask.header, nullptr);
    EXPECT_EQ(Texts(model.WorkingList(false)), "left||page $page\nsecond");
}

}  // namespace
