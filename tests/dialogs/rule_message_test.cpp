/*
 * Checks the text a user gets for a broken Go To rule, with the Chinese catalogue staged and
 * without it.
 */
#include <gtest/gtest.h>
#include <wx/init.h>

#include "dialogs/kalto_goto_rules.h"
#include "dialogs/kalto_rule_message.h"
#include "kalto_test_catalogue.h"

namespace {

TEST(RuleMessages, TranslatedMessagesKeepTheirNumbers)
{
    // Declared before the catalogue, so it is destroyed after it.
    wxInitializer toolkit;
    kalto_test::StagedChineseCatalogue chinese;
    ASSERT_TRUE(chinese.Loaded()) << "the compiled catalogue is missing";
    // Page 4 is over the limit of 3, so the translated sentence must carry 1 and 3.
    RuleMessage message = ValidateGoto(GotoFields{"4", "", ""}, GotoLimits{3, 26, 40});
    EXPECT_EQ(TranslateRuleMessage(message), wxString::FromUTF8("頁碼必須介於 1 與 3 之間。"));
    EXPECT_TRUE(TranslateRuleMessage(RuleMessage()).empty());
}

TEST(RuleMessagesUntranslated, ShowTheSourceText)
{
    RuleMessage message = ValidateGoto(GotoFields{"1", "27", ""}, GotoLimits{3, 26, 40});
    EXPECT_EQ(TranslateRuleMessage(message), wxString("Row offset must be between 1 and 26."));
}

}  // namespace
