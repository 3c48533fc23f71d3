#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/translation.h>

#include "dialogs/kalto_goto_rules.h"
#include "dialogs/kalto_rule_message.h"

namespace {

// Every text the dialog rules mark for the catalogue, read from the sources
// as a catalogue extractor reads them.
std::vector<std::string> MarkedTexts()
{
    std::vector<std::string> texts;
    const std::regex marked(R"re(wxTRANSLATE\("((?:[^"\\]|\\.)*)"\))re");
    for (const auto& entry : std::filesystem::directory_iterator(KALTO_SOURCE_DIR "/src/dialogs")) {
        if (entry.path().extension() != ".cpp")
            continue;
        std::ifstream file(entry.path());
        std::stringstream content;
        content << file.rdbuf();
        std::string source = content.str();
        for (std::sregex_iterator it(source.begin(), source.end(), marked), end; it != end; ++it)
            texts.push_back((*it)[1].str());
    }
    return texts;
}

class RuleMessages : public testing::Test {
protected:
    void SetUp() override
    {
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(KALTO_STAGE_DIR "/locale");
        translations_ = new wxTranslations;
        wxTranslations::Set(translations_);
        translations_->SetLanguage("zh_TW");
        ASSERT_TRUE(translations_->AddCatalog("kalto")) << "the compiled catalogue is missing";
    }
    void TearDown() override { wxTranslations::Set(nullptr); }

    wxInitializer initializer_;
    wxTranslations* translations_ = nullptr;
};

TEST_F(RuleMessages, EveryMarkedTextHasATraditionalChineseTranslation)
{
    std::vector<std::string> texts = MarkedTexts();
    ASSERT_GT(texts.size(), 20u);
    for (const std::string& text : texts) {
        wxString english = wxString::FromUTF8(text.c_str());
        EXPECT_NE(wxGetTranslation(english), english) << text;
    }
}

TEST_F(RuleMessages, TranslatedMessagesKeepTheirNumbers)
{
    GotoLimits limits{3, 26, 40};
    RuleMessage message = ValidateGoto(GotoFields{"4", "", ""}, limits);
    wxString shown = TranslateRuleMessage(message);
    EXPECT_EQ(shown, wxString::FromUTF8("頁碼必須介於 1 與 3 之間。"));
    EXPECT_TRUE(TranslateRuleMessage(RuleMessage()).empty());
}

TEST(RuleMessagesUntranslated, ShowTheSourceText)
{
    RuleMessage message = ValidateGoto(GotoFields{"1", "27", ""}, GotoLimits{3, 26, 40});
    EXPECT_EQ(TranslateRuleMessage(message), wxString("Row offset must be between 1 and 26."));
}

}  // namespace
