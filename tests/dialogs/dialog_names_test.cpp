// What a keyboard user meets in every dialog, in English and in Chinese:
// each control that Tab reaches is announced by a name, and no two
// controls answer the same Alt key.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "dialog_test_support.h"
#include "dialogs/kalto_column_dialog.h"
#include "dialogs/kalto_column_layout_dialog.h"
#include "dialogs/kalto_custom_dialog.h"
#include "dialogs/kalto_find_dialog.h"
#include "dialogs/kalto_goto_dialog.h"
#include "dialogs/kalto_header_footer_dialog.h"
#include "dialogs/kalto_page_dialog.h"
#include "dialogs/kalto_paragraph_dialog.h"
#include "dialogs/kalto_preview_dialog.h"
#include "dialogs/kalto_section_dialog.h"
#include "document/kalto_klt_file.h"
#include "kalto_test_catalogue.h"

namespace {

// The key a label answers with Alt, upper-cased; 0 without one.
wxChar Mnemonic(const wxString& label)
{
    // Comparing i + 1 with the size keeps label[i + 1] in range, gives a trailing '&' no key, and
    // works for an empty label, where size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&')
            continue;
        if (label[i + 1] != '&')
            return wxToupper(label[i + 1]);
        // Steps over the second '&' of a pair, so that "Fish && Chips" has no key and "&&&a" still
        // answers to A.
        ++i;
    }
    return 0;
}

// Walks the controls once and keeps the Alt keys met so far in a map of its own, so keys are
// compared within one window and not between dialogs. The ASSERT leaves just this function; the
// caller goes on with its next dialog.
void ExpectNamedAndDistinctKeys(wxWindow* dialog, const char* which)
{
    ASSERT_NE(dialog, nullptr) << which;
    std::map<wxChar, wxString> keys;
    for (wxWindow* control : kalto_test::Controls(dialog)) {
        // A child that is a top-level window has its own set of Alt keys, so its labels must not
        // be compared with this dialog's.
        if (control->IsTopLevel())
            continue;
        const wxString label = control->GetLabel();
        if (const wxChar key = Mnemonic(label)) {
            // The stream after a failed check is evaluated only on failure, so keys[key] adds no
            // empty entry to the map when the key is new.
            EXPECT_EQ(keys.count(key), 0u) << which << ": '" << label << "' and '" << keys[key] << "'";
            keys[key] = label;
        }
        // This comes after the key check on purpose: a static text takes no focus, yet its
        // mnemonic still uses up an Alt key.
        if (!control->AcceptsFocus())
            continue;
        // Stripping blanks makes a name of spaces count as no name.
        EXPECT_FALSE(GetAccessibleName(control).Strip(wxString::both).empty())
            << which << ": a " << control->GetClassInfo()->GetClassName() << " labelled '" << label << "' named '"
            << control->GetName() << "'";
    }
}

class DialogNamesTest : public kalto_test::GuiTest {};

TEST_F(DialogNamesTest, EveryControlTabReachesHasANameAndEveryAltKeyOneControl)
{
    KltFile document;
    document.New();
    const wxFont font(wxFontInfo(16).Family(wxFONTFAMILY_TELETYPE));
    const struct {
        const char* which;
        // Called anew in each language round, so that the labels are created after the catalogue
        // for that round is in place.
        std::function<KaltoDialog*()> open;
    } dialogs[] = {
        {"Section Properties", [&] { return new KaltoSectionDialog(document, font); }},
        {"Paragraph Properties", [] { return new KaltoParagraphDialog; }},
        {"Page Setup", [] { return new KaltoPageDialog; }},
        {"Goto", [&] { return new KaltoGotoDialog(&document); }},
        {"Find", [] { return new KaltoFindDialog(nullptr, wxID_FIND); }},
        {"Replace", [] { return new KaltoFindDialog(nullptr, wxID_REPLACE); }},
        {"Field Properties", [] { return new KaltoColumnDialog(nullptr); }},
        {"Field Layout", [] { return new KaltoColumnLayoutDialog(0, 40); }},
        {"Custom Translation", [] { return new KaltoCustomDialog(ByteString("abc")); }},
        {"Print Preview", [&] { return new KaltoPreviewDialog(&document, font); }},
    };
    for (bool chinese : {false, true}) {
        // Stays null in the English round. Being declared outside the inner loop, it outlives the
        // dialogs built under it.
        std::unique_ptr<kalto_test::StagedChineseCatalogue> catalogue;
        if (chinese) {
            catalogue.reset(new kalto_test::StagedChineseCatalogue);
            ASSERT_TRUE(catalogue->Loaded());
        }
        for (const auto& row : dialogs) {
            SCOPED_TRACE(chinese ? "zh_TW" : "en");
            std::unique_ptr<KaltoDialog> dialog(row.open());
            ExpectNamedAndDistinctKeys(dialog.get(), row.which);
            // The walk above passes over top-level children, so a header and footer dialog among
            // them gets a check of its own. Other dialogs give null here and are left at that.
            if (KaltoHeaderFooterDialog* headerFooter = kalto_test::Child<KaltoHeaderFooterDialog>(dialog.get()))
                ExpectNamedAndDistinctKeys(headerFooter, "Header and Footer");
        }
    }
}

}  // namespace
