#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/artprov.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/uiaction.h>

#include "dialog_test_support.h"
#include "kalto_gui_test.h"
#include "sample_dialog.h"

namespace {

using kalto_test::Click;
using kalto_test::WaitFor;

AtkObject* Accessible(wxWindow* control)
{
    return gtk_widget_get_accessible(control->GetConnectWidget());
}

// The names of the objects that label the control for a screen reader.
std::vector<std::string> LabelledBy(wxWindow* control)
{
    std::vector<std::string> names;
    AtkRelationSet* relations = atk_object_ref_relation_set(Accessible(control));
    if (AtkRelation* relation = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABELLED_BY)) {
        GPtrArray* targets = atk_relation_get_target(relation);
        for (guint i = 0; i < targets->len; ++i)
            names.push_back(atk_object_get_name(ATK_OBJECT(g_ptr_array_index(targets, i))));
    }
    g_object_unref(relations);
    return names;
}

// What a field reports to a screen reader, in order: "focus" and
// "selection".
struct Reports {
    explicit Reports(wxWindow* field) : object(Accessible(field))
    {
        focus = g_signal_connect(object, "state-change", G_CALLBACK(OnState), this);
        selection = g_signal_connect(object, "text-selection-changed", G_CALLBACK(OnSelection), this);
    }
    ~Reports()
    {
        g_signal_handler_disconnect(object, focus);
        g_signal_handler_disconnect(object, selection);
    }
    static void OnState(AtkObject*, const char* name, gboolean set, gpointer self)
    {
        if (std::string(name) == "focused" && set)
            static_cast<Reports*>(self)->seen.push_back("focus");
    }
    static void OnSelection(AtkObject*, gpointer self) { static_cast<Reports*>(self)->seen.push_back("selection"); }

    AtkObject* object;
    gulong focus;
    gulong selection;
    std::vector<std::string> seen;
};

class ControlsTest : public kalto_test::GuiTest {
protected:
    // Shows the dialog, puts the focus on the row field and presses Tab;
    // returns where the focus went.
    wxWindow* TabFromRow(SampleDialog& dialog)
    {
        dialog.Show();
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
        dialog.row->SetFocus();
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog.row; }));
        kalto_test::PressKey(WXK_TAB);
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != dialog.row; }));
        return wxWindow::FindFocus();
    }
};

TEST_F(ControlsTest, AFieldAndTheLabelBesideItCarryTheLabelsWords)
{
    SampleDialog dialog;
    EXPECT_EQ(GetAccessibleName(&dialog), wxS("Go To"));
    // A screen reader reads a field by the label that names it: a label
    // heard as a blank would leave the field nameless.
    EXPECT_EQ(GetAccessibleName(dialog.pageLabel), wxS("Page:"));
    EXPECT_EQ(dialog.pageLabel->GetLabelText(), wxS("Page:"));
    const struct {
        wxWindow* control;
        const char* name;
    } named[] = {
        {dialog.page, "Page:"},          {dialog.row, "Row:"},
        {dialog.source, "Source:"},      {dialog.english, "Grade 1 U.S. English"},
        {dialog.cantonese, "Cantonese"}, {dialog.backwards, "Search Backwards"},
    };
    for (const auto& n : named) {
        EXPECT_EQ(n.control->GetName(), wxString(n.name));
        EXPECT_EQ(GetAccessibleName(n.control), wxString(n.name));
    }
}

TEST_F(ControlsTest, AStaticTextWithoutANameIsNamedAfterItsLabelAndABitmapKeepsItsOwnName)
{
    SampleDialog dialog;
    wxStaticText* legend = NewNamedStaticText(&dialog, wxS("$p: the page &number"), wxString());
    EXPECT_EQ(GetAccessibleName(legend), wxS("$p: the page number"));
    wxStaticText* named = NewNamedStaticText(&dialog, wxS("&Shown"), wxS("&Heard"));
    EXPECT_EQ(named->GetLabelText(), wxS("Shown"));
    EXPECT_EQ(GetAccessibleName(named), wxS("Heard"));
    wxStaticBitmap* image = NewNamedStaticBitmap(&dialog, wxArtProvider::GetIcon(wxART_INFORMATION));
    EXPECT_EQ(image->GetName(), wxS("staticBitmap"));
    EXPECT_TRUE(image->GetBitmap().IsOk());
}

TEST_F(ControlsTest, AReadOnlyTextIsSkippedByTabAndIgnoresTheMouse)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    SampleDialog dialog;
    ASSERT_EQ(TabFromRow(dialog), dialog.english);

    // The test's handler runs before the control's own, so it sees every click.
    int clicks = 0;
    dialog.source->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& event) {
        ++clicks;
        event.Skip();
    });
    wxUIActionSimulator mouse;
    mouse.MouseMove(dialog.source->GetScreenRect().GetPosition() + wxPoint(20, 5));
    mouse.MouseDblClick();
    ASSERT_TRUE(WaitFor([&] { return clicks >= 2; }));
    EXPECT_EQ(wxWindow::FindFocus(), dialog.english);
    EXPECT_TRUE(dialog.source->GetStringSelection().empty());
    dialog.source->SetValue(wxS("set by the program"));
    EXPECT_EQ(dialog.source->GetValue(), wxS("set by the program"));
}

TEST_F(ControlsTest, MadeEditableTheTextTakesTheFocusAgain)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    SampleDialog dialog;
    EXPECT_FALSE(dialog.source->AcceptsFocus());
    dialog.source->SetEditable(true);
    EXPECT_TRUE(dialog.source->AcceptsFocus());
    EXPECT_EQ(TabFromRow(dialog), dialog.source);
}

// Tab into a field selects its text, as GTK's fields do, but only after
// every report of the focus: GTK reports a focus twice, the second time from
// an idle callback, and a selection reported between the two takes the
// place of the field's label and role in a screen reader. A click places the
// caret and selects nothing.
TEST_F(ControlsTest, TabSelectsAFieldsTextAfterTheFocusIsReportedAndAClickSelectsNothing)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    SampleDialog dialog;
    dialog.page->ChangeValue(wxS("12"));
    dialog.row->ChangeValue(wxS("26"));
    dialog.Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
    dialog.page->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog.page; }));
    ASSERT_TRUE(kalto_test::WaitForIdleCallbacks());

    Reports reports(dialog.row);
    kalto_test::PressKey(WXK_TAB);
    ASSERT_TRUE(WaitFor([&] { return dialog.row->GetStringSelection() == wxS("26"); }));
    ASSERT_TRUE(kalto_test::WaitForIdleCallbacks());
    const std::vector<std::string>& seen = reports.seen;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "selection") << ::testing::PrintToString(seen);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "selection"), 1) << ::testing::PrintToString(seen);
    EXPECT_GE(std::count(seen.begin(), seen.end(), "focus"), 1) << ::testing::PrintToString(seen);

    Click(dialog.page);
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog.page; }));
    ASSERT_TRUE(kalto_test::WaitForIdleCallbacks());
    EXPECT_TRUE(dialog.page->GetStringSelection().empty());
}

// The third state of a three-state box is a choice of its own: GTK reports
// it as checked and not enabled, which a screen reader speaks as "checked"
// or "dimmed".
TEST_F(ControlsTest, AnUndeterminedBoxIsReportedAsPartlyCheckedAndAvailable)
{
    SampleDialog dialog;
    wxCheckBox* box = NewNamedCheckBox(&dialog, wxS("Ne&w Page Number"), wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
    auto states = [&] {
        std::string reported;
        AtkStateSet* set = atk_object_ref_state_set(Accessible(box));
        for (AtkStateType state : {ATK_STATE_CHECKED, ATK_STATE_INDETERMINATE, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE})
            if (atk_state_set_contains_state(set, state))
                reported += std::string(reported.empty() ? "" : " ") + atk_state_type_get_name(state);
        g_object_unref(set);
        return reported;
    };
    box->Set3StateValue(wxCHK_UNDETERMINED);
    EXPECT_EQ(states(), "indeterminate enabled sensitive");
    box->Set3StateValue(wxCHK_CHECKED);
    EXPECT_EQ(states(), "checked enabled sensitive");
    box->Set3StateValue(wxCHK_UNCHECKED);
    EXPECT_EQ(states(), "enabled sensitive");
    box->Set3StateValue(wxCHK_UNDETERMINED);
    box->Disable();
    EXPECT_EQ(states(), "indeterminate");
}

// The names of the objects a screen reader finds above the control.
std::vector<std::string> AncestorNames(wxWindow* control)
{
    std::vector<std::string> names;
    for (AtkObject* above = atk_object_get_parent(Accessible(control)); above; above = atk_object_get_parent(above)) {
        const char* name = atk_object_get_name(above);
        names.push_back(name ? name : "");
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Every control of a group box is the box's own, as a GTK frame holds its
// fields: a screen reader finds the box, named by its title, above each, and
// reads the title as the focus enters the group. The title labels no
// control; look-alike buttons of two groups, which the focus reaches inside
// their group, are described by it; a field keeps the label beside it. A
// group whose first field is named after it leaves its title unsaid. The
// keyboard meets the controls in the order they were made.
TEST_F(ControlsTest, TheControlsOfAGroupBoxAreItsOwnAndTheFocusEntersThemInOrder)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoDialog dialog(nullptr, wxID_ANY, wxS("Groups"));
    wxBoxSizer* content = new wxBoxSizer(wxVERTICAL);
    std::vector<wxWindow*> order;
    std::vector<wxWindow*> custom;
    std::vector<wxWindow*> edit;
    std::vector<wxTextCtrl*> fields;
    for (const char* title : {"Header", "Footer"}) {
        wxStaticBoxSizer* group = new wxStaticBoxSizer(wxVERTICAL, &dialog, wxString::FromUTF8(title));
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        custom.push_back(NewNamedRadioButton(&dialog, wxS("Cu&stom"), wxRB_GROUP));
        row->Add(custom.back());
        edit.push_back(new wxButton(&dialog, wxID_ANY, wxS("&Edit...")));
        row->Add(edit.back());
        group->Add(row);
        wxFlexGridSizer* grid = new wxFlexGridSizer(2, 5, 5);
        fields.push_back(AddLabelledField(&dialog, grid, wxS("&Lines:")));
        group->Add(grid);
        // Named after the group, but not its first control.
        wxTextCtrl* preview = NewNamedTextCtrl(&dialog, wxString::FromUTF8(title), wxID_ANY, 0);
        group->Add(preview);
        content->Add(group);
        order.insert(order.end(), {custom.back(), edit.back(), fields.back(), preview});
    }
    wxStaticBoxSizer* notes = new wxStaticBoxSizer(wxVERTICAL, &dialog, wxS("Notes"));
    wxTextCtrl* note = NewNamedTextCtrl(&dialog, wxS("Notes"), wxID_ANY, 0);
    notes->Add(note);
    content->Add(notes);
    order.push_back(note);
    SetDialogContent(&dialog, content);

    kalto_test::WhenModalShown user([&](GtkWindow*) {
        kalto_test::WaitForIdleCallbacks();
        for (int i = 0; i < 2; ++i) {
            const std::string title = i == 0 ? "Header" : "Footer";
            const std::string other = i == 0 ? "Footer" : "Header";
            for (wxWindow* control : {custom[i], edit[i], static_cast<wxWindow*>(fields[i])}) {
                EXPECT_TRUE(Has(AncestorNames(control), title)) << title;
                EXPECT_FALSE(Has(AncestorNames(control), other)) << title;
            }
            EXPECT_EQ(GetAccessibleDescription(edit[i]), wxString::FromUTF8(title));
            EXPECT_EQ(LabelledBy(fields[i]), std::vector<std::string>{"Lines:"});
            EXPECT_TRUE(LabelledBy(custom[i]).empty());
        }
        EXPECT_FALSE(Has(AncestorNames(note), "Notes"));
        // Tab by Tab from the first control, back to it.
        order.front()->SetFocus();
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == order.front(); }));
        for (size_t step = 1; step <= order.size(); ++step) {
            kalto_test::PressKey(WXK_TAB);
            wxWindow* expected = order[step % order.size()];
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == expected; })) << "Tab " << step;
        }
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    EXPECT_TRUE(user.Ran());
}

TEST_F(ControlsTest, ScreenshotOfADialogWithLabelledControls)
{
    SampleDialog dialog;
    dialog.page->SetValue(wxS("12"));
    dialog.Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
    EXPECT_FALSE(kalto_test::SaveScreenshot(&dialog, wxS("labelled_controls")).empty());
}

}  // namespace
