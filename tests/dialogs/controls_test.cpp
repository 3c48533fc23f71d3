/*
 * Runs StripMnemonics over tables of label texts and compares the result with the name that should
 * be left once the '&' markers are gone.
 */
#include "dialogs/kalto_controls.h"

#include <gtest/gtest.h>

namespace {

TEST(StripMnemonics, RemovesMarkersAndKeepsTheCharacterAfterEach)
{
    const struct {
        const char* label;
        const char* name;
    } cases[] = {
        {"&Target:", "Target:"},
        {"Search &Backwards", "Search Backwards"},
        {"Replace A&ll", "Replace All"},
        {"Grade &1 U.S. English", "Grade 1 U.S. English"},
        {"Co&lumn:", "Column:"},
        {"Bot&h", "Both"},
        {"Custo&m", "Custom"},
        {"Fish && Chips", "Fish & Chips"},
        {"&&&a", "&a"},
        {"&&", "&"},
        {"End&", "End"},
        {"&", ""},
        {"", ""},
        {"No markers", "No markers"},
        {"&&&", "&"},
    };
    // Markers are read in pairs from the left: in "&&&a" the first two give '&' and "&a" gives
    // 'a', while the third '&' of "&&&" has nothing after it and is dropped.
    for (const auto& c : cases)
        EXPECT_EQ(StripMnemonics(wxString::FromUTF8(c.label)), wxString::FromUTF8(c.name)) << c.label;
}

TEST(StripMnemonics, KeepsChineseLabels)
{
    EXPECT_EQ(StripMnemonics(wxString::FromUTF8("目標(&T):")), wxString::FromUTF8("目標(T):"));
}

}  // namespace
