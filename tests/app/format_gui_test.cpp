// The Format menu on the main window as start-up builds it, under Xvfb with
// a window manager: every command chosen from the menu by its keys, the
// three property dialogs filled and confirmed as a user does, each change one
// undo step, and a dialog confirmed unchanged or cancelled changing nothing.
// Last, a short document written, formatted and rendered as its pages.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "../dialogs/dialog_test_support.h"
#include "../document/doc_fixture.h"
#include "app/kalto_export.h"
#include "app/kalto_menus.h"
#include "dialogs/kalto_column_layout_dialog.h"
#include "dialogs/kalto_document_limit_rules.h"
#include "dialogs/kalto_header_footer_dialog.h"
#include "dialogs/kalto_paragraph_dialog.h"
#include "dialogs/kalto_section_dialog.h"
#include "document/kalto_page_geometry.h"
#include "editor/kalto_editor.h"
#include "frame_fixture.h"
#include "framework_document/kalto_file.h"
#include "kalto_test_catalogue.h"

namespace {

using kalto_test::Child;
using kalto_test::Click;
using kalto_test::FocusAndPress;
using kalto_test::PressKey;
using kalto_test::WaitFor;
using kalto_test::WhenModalShown;

// Counts the menu commands the window has finished carrying out (a dialog
// command once its dialog has closed again).
class CommandsDone : public wxEvtHandler {
public:
    explicit CommandsDone(wxFrame* frame) : frame_(frame)
    {
        Bind(wxEVT_MENU, &CommandsDone::OnMenu, this);
        frame_->PushEventHandler(this);
    }
    ~CommandsDone() override { frame_->RemoveEventHandler(this); }
    int count = 0;

private:
    void OnMenu(wxCommandEvent& event)
    {
        GetNextHandler()->ProcessEventLocally(event);
        ++count;
    }

    wxFrame* frame_;
};

bool MenuShown(wxMenu* menu)
{
    return menu && menu->m_menu && gtk_widget_get_mapped(menu->m_menu);
}

class FormatMenuTest : public MainWindowTest {
protected:
    // Opens the window over a document (doc_fixture's description).
    void Open(const std::string& description = std::string())
    {
        // The toolkit sizes a new window by the window manager's frame of the
        // last window shown, which for a dialog lacks the resize handle: a
        // plain frame shown first puts the main window at its own size.
        wxFrame* plain = new wxFrame(nullptr, wxID_ANY, wxS("plain"));
        plain->Show();
        kalto_test::WaitUntilDrawn(plain);
        delete plain;
        Build(description.empty() ? std::string() : SaveDocument(description));
        ASSERT_TRUE(Show());
        done_.reset(new CommandsDone(frame_));
        kalto_test::StopAnimations();
    }
    void TearDown() override
    {
        done_.reset();
        MainWindowTest::TearDown();
    }

    KaltoFile& Doc() { return *frame_->GetDocument(); }
    KaltoEditor& Braille() { return *frame_->GetBraillePane(); }
    int Steps() { return Doc().UndoStepCount(); }
    std::string LastStep()
    {
        ByteString label;
        if (Doc().CanUndo())
            Doc().GetUndoLabel(label);
        return label.Data();
    }

    // Forma&t, then the item's mnemonic; with a submenu, its mnemonic first.
    // Waits until the window has carried the command out.
    void FromFormatMenu(char item, char submenuKey = 0, int submenuItem = wxID_ANY)
    {
        int before = done_->count;
        wxMenu* format = frame_->GetMenuBar()->GetMenu(2);
        PressKey('t', wxMOD_ALT);
        ASSERT_TRUE(WaitFor([&] { return MenuShown(format); })) << "the Format menu opens";
        if (submenuKey) {
            wxMenu* submenu = nullptr;
            format->FindItem(submenuItem, &submenu);
            PressKey(submenuKey);
            ASSERT_TRUE(WaitFor([&] { return MenuShown(submenu); })) << "the submenu opens";
        }
        PressKey(item);
        ASSERT_TRUE(WaitFor([&] { return done_->count == before + 1; }, 15000)) << "the command ran";
    }
    // A key of the menus' accelerators, waited for like a menu command.
    void Accelerator(int key, int modifiers = wxMOD_NONE)
    {
        int before = done_->count;
        PressKey(key, modifiers);
        ASSERT_TRUE(WaitFor([&] { return done_->count == before + 1; })) << key;
    }

    // Selects from the start of the document's first phrase to the end of
    // its last.
    void SelectEverything()
    {
        DocNode* first = Doc().Head()->FindNext(NODE_PHRASE, NODE_END);
        DocNode* last = Doc().Tail()->FindPrev(NODE_PHRASE, NODE_START);
        Braille().Model().SetCaretPosition(first, 0);
        Braille().Model().StartSelection();
        Braille().Model().SetCaretPosition(last, last->AsPhrase()->braille.CharCount());
    }
    // The caret into the phrase whose braille is s, at offset.
    void CaretAt(const char* s, int offset = 0)
    {
        for (DocNode* n : PhraseNodes(Doc().Head())) {
            if (Dots(n->AsPhrase()->braille) == s) {
                Braille().Model().ClearSelection();
                Braille().Model().SetCaretPosition(n, offset);
                return;
            }
        }
        ADD_FAILURE() << "no phrase " << s;
    }
    std::vector<SectionInfo*> Sections()
    {
        std::vector<SectionInfo*> out;
        for (DocNode* n = Doc().Head(); n; n = n->Next())
            if (SectionInfo* info = n->AsSection())
                out.push_back(info);
        return out;
    }
    std::vector<ParagraphInfo*> Paragraphs()
    {
        std::vector<ParagraphInfo*> out;
        for (DocNode* n = Doc().Head(); n; n = n->Next())
            if (ParagraphInfo* info = n->AsParagraph())
                out.push_back(info);
        return out;
    }
    std::vector<ColumnInfo*> Columns()
    {
        std::vector<ColumnInfo*> out;
        for (DocNode* n = Doc().Head(); n; n = n->Next())
            if (ColumnInfo* info = n->AsColumn())
                out.push_back(info);
        return out;
    }

    // The braille of every phrase, '|' between them.
    std::string Joined()
    {
        std::string out;
        for (DocNode* n : PhraseNodes(Doc().Head()))
            out += (out.empty() ? "" : "|") + Dots(n->AsPhrase()->braille);
        return out;
    }
    std::vector<int> Alignments()
    {
        std::vector<int> out;
        for (ParagraphInfo* p : Paragraphs())
            out.push_back(p->align);
        return out;
    }
    std::vector<int> FirstLineIndents()
    {
        std::vector<int> out;
        for (ParagraphInfo* p : Paragraphs())
            out.push_back(p->indents[0]);
        return out;
    }

    std::unique_ptr<CommandsDone> done_;
};

TEST_F(FormatMenuTest, AligningFromTheMenuIsOneStepAndNoneWhenNothingChanges)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open("S\nF\nP indent=2,0,0 : abc\nP align=1 space=1,0,0 : def");
    // The alignment items are plain commands, always enabled.
    frame_->UpdateWindowUI();
    for (int id : {wxID_JUSTIFY_LEFT, wxID_JUSTIFY_CENTER, wxID_JUSTIFY_RIGHT}) {
        wxMenuItem* item = frame_->GetMenuBar()->FindItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsEnabled()) << id;
        EXPECT_FALSE(item->IsCheckable()) << id;
    }

    SelectEverything();
    FromFormatMenu('l', 'a', wxID_JUSTIFY_LEFT);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep(), "change paragraph");
    EXPECT_EQ(Alignments(), (std::vector<int>{ALIGN_LEFT, ALIGN_LEFT}));
    EXPECT_EQ(FirstLineIndents(), (std::vector<int>{2, 0}));
    EXPECT_EQ(Paragraphs()[1]->spacings[0], 1);

    // Left again records nothing; Ctrl+E centres both in one step.
    SelectEverything();
    Accelerator('l', wxMOD_CONTROL);
    EXPECT_EQ(Steps(), 1);
    SelectEverything();
    Accelerator('e', wxMOD_CONTROL);
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(Alignments(), (std::vector<int>{ALIGN_CENTRE, ALIGN_CENTRE}));
    Braille().Model().Document()->Undo();
    EXPECT_EQ(Alignments(), (std::vector<int>{ALIGN_LEFT, ALIGN_LEFT}));
}

TEST_F(FormatMenuTest, SectionsFieldsIndentsAndRemoveFormatFromTheMenu)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open("S after\nF\nP align=2 indent=2,2,0 : abc.def\nP : ghi");
    CaretAt("abc.def", 3);
    FromFormatMenu('i');
    EXPECT_EQ(LastStep(), "insert section");
    ASSERT_EQ(Sections().size(), 2u);
    // The menu's break forces no page break of its own: the new section
    // copies the old one's.
    EXPECT_EQ(Sections()[1]->pageBreak, PAGE_BREAK_AFTER);
    FromFormatMenu('d');
    EXPECT_EQ(LastStep(), "delete section");
    EXPECT_EQ(Sections().size(), 1u);

    CaretAt("ghi", 1);
    FromFormatMenu('n');
    EXPECT_EQ(LastStep(), "insert field");
    EXPECT_EQ(Columns().size(), 2u);
    FromFormatMenu('m');
    EXPECT_EQ(LastStep(), "merge field");
    EXPECT_EQ(Columns().size(), 1u);
    EXPECT_EQ(Steps(), 4);

    // The breaks split phrases; joining again leaves the pieces in place.
    EXPECT_EQ(Joined(), "abc|.|def|g|hi");
    CaretAt("abc");
    Accelerator(WXK_F7);
    EXPECT_EQ(Paragraphs()[0]->indents[1], 4);
    Accelerator(WXK_F8, wxMOD_SHIFT);
    EXPECT_EQ(Paragraphs()[0]->indents[0], 2);
    EXPECT_EQ(Steps(), 6);
    FromFormatMenu('r');
    EXPECT_EQ(LastStep(), "change paragraph");
    EXPECT_EQ(Paragraphs()[0]->align, ALIGN_LEFT);
    EXPECT_EQ(Paragraphs()[0]->indents[1], 0);
    // Nothing left to take away: an indent below 0 is no step.
    Accelerator(WXK_F7, wxMOD_SHIFT);
    EXPECT_EQ(Steps(), 7);
}

TEST_F(FormatMenuTest, ParagraphPropertiesAppliesWhatTheUserChangedInOneStep)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open("S\nF\nP align=1 indent=2,0,0 : abc\nP align=1 indent=4,0,0 : def");
    SelectEverything();
    // The first-line indents differ and show blank; Right is chosen.
    WhenModalShown right([&](GtkWindow* window) {
        KaltoParagraphDialog* dialog = ShownDialog<KaltoParagraphDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Child<wxRadioButton>(dialog, "Center")->GetValue());
        EXPECT_TRUE(Child<wxTextCtrl>(dialog, "First:")->GetValue().empty());
        EXPECT_EQ(Child<wxTextCtrl>(dialog, "Left:")->GetValue(), "0");
        Click(Child<wxRadioButton>(dialog, "Right"));
        EXPECT_TRUE(WaitFor([&] { return Child<wxRadioButton>(dialog, "Right")->GetValue(); }));
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(window));
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, "format_paragraph_dialog").empty());
        FocusAndPress(dialog->FindWindow(wxID_OK), WXK_RETURN);
    });
    FromFormatMenu('p');
    ASSERT_TRUE(right.Ran());
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep(), "change paragraph");
    EXPECT_EQ(Alignments(), (std::vector<int>{ALIGN_RIGHT, ALIGN_RIGHT}));
    EXPECT_EQ(FirstLineIndents(), (std::vector<int>{2, 4}));

    // Confirmed as shown: no step, although the paragraphs still differ.
    SelectEverything();
    WhenModalShown unchanged([&](GtkWindow*) { kalto_test::PressKey(WXK_RETURN); });
    FromFormatMenu('p');
    ASSERT_TRUE(unchanged.Ran());
    EXPECT_EQ(Steps(), 1);

    // Typed and cancelled: nothing.
    SelectEverything();
    WhenModalShown cancelled([&](GtkWindow*) {
        KaltoParagraphDialog* dialog = ShownDialog<KaltoParagraphDialog>();
        EXPECT_TRUE(kalto_test::TypeInto(Child<wxTextCtrl>(dialog, "First:"), "6"));
        PressKey(WXK_ESCAPE);
    });
    FromFormatMenu('p');
    ASSERT_TRUE(cancelled.Ran());
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(FirstLineIndents(), (std::vector<int>{2, 4}));

    // A value typed where they differ goes to every paragraph.
    SelectEverything();
    WhenModalShown typed([&](GtkWindow*) {
        KaltoParagraphDialog* dialog = ShownDialog<KaltoParagraphDialog>();
        EXPECT_TRUE(kalto_test::TypeInto(Child<wxTextCtrl>(dialog, "First:"), "2"));
        FocusAndPress(dialog->FindWindow(wxID_OK), WXK_RETURN);
    });
    FromFormatMenu('p');
    ASSERT_TRUE(typed.Ran());
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(FirstLineIndents(), (std::vector<int>{2, 2}));
}

// Indents that leave a paragraph's field no cell for text are refused with
// the dialog still open, as Indent More refuses them; what fits is applied.
TEST_F(FormatMenuTest, ParagraphPropertiesRefusesIndentsWiderThanTheField)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open("S\nF\nP : the.quick.brown.fox\nS\nF width=12\nP : jumps\n");
    SelectEverything();
    WhenModalShown wide([&](GtkWindow*) {
        KaltoParagraphDialog* dialog = ShownDialog<KaltoParagraphDialog>();
        ASSERT_NE(dialog, nullptr);
        Child<wxTextCtrl>(dialog, "First:")->ChangeValue(wxS("10000"));
        Child<wxTextCtrl>(dialog, "Left:")->ChangeValue(wxS("39"));
        Child<wxTextCtrl>(dialog, "Right:")->ChangeValue(wxS("39"));
        EXPECT_EQ(kalto_test::PressButton(dialog, wxID_OK),
                  wxS("The indents leave no cell for text in a field of 12 cells."));
        EXPECT_TRUE(dialog->IsModal());
        // Room in the wide field, none left in the narrow one.
        Child<wxTextCtrl>(dialog, "First:")->ChangeValue(wxS("12"));
        Child<wxTextCtrl>(dialog, "Left:")->ChangeValue(wxS("0"));
        Child<wxTextCtrl>(dialog, "Right:")->ChangeValue(wxS("0"));
        EXPECT_EQ(kalto_test::PressButton(dialog, wxID_OK),
                  wxS("The indents leave no cell for text in a field of 12 cells."));
        EXPECT_TRUE(dialog->IsModal());
        Child<wxTextCtrl>(dialog, "First:")->ChangeValue(wxS("11"));
        EXPECT_EQ(kalto_test::PressButton(dialog, wxID_OK), wxString());
    });
    FromFormatMenu('p');
    ASSERT_TRUE(wide.Ran());
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(FirstLineIndents(), (std::vector<int>{11, 11}));
}

// A document the program saves opens again: spacings that would lay it out
// in more lines than a document file holds are refused with the dialog still
// open, and a key that would is refused with the same message from the
// window; nothing changes either way.
TEST_F(FormatMenuTest, ChangesPastWhatAFileHoldsAreRefusedWithAMessage)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    std::string paragraphs;
    for (int i = 0; i < 100; ++i)
        paragraphs += "P : a\n";
    Open("S\nF\n" + paragraphs);
    // Tall pages keep the page records of two million lines few.
    PageGeometry tall = GeometryOf(Doc());
    tall.height = 10000;
    ASSERT_TRUE(Doc().ApplyPageSetup(tall));
    // All but the last paragraph take 9,999 spacing lines above and 10,000
    // below: 1,980,001 lines.
    ParagraphInfo spacings;
    ParagraphInfo keep;
    keep.align = keep.indents[0] = keep.indents[1] = keep.indents[2] = keep.spacings[1] = 1;
    spacings.spacings[0] = 9999;
    spacings.spacings[2] = 10000;
    DocNode* last = Doc().Tail()->FindPrev(NODE_PHRASE, NODE_START);
    Braille().Model().SetCaretPosition(Doc().Head()->FindNext(NODE_PHRASE, NODE_END), 0);
    Braille().Model().StartSelection();
    Braille().Model().SetCaretPosition(last->FindPrev(NODE_PHRASE, NODE_START), 1);
    ASSERT_TRUE(Braille().Model().ApplyParagraphProperties(spacings, keep));
    ASSERT_EQ(Doc().LineEntryCount(), kMaxDocumentLines - 19999);
    const wxString message = TranslateRuleMessage(DocumentLimitMessage(DocumentLimit::Lines));
    Braille().Model().ClearSelection();
    Braille().Model().SetCaretPosition(last, 0);
    WhenModalShown spaced([&](GtkWindow*) {
        KaltoParagraphDialog* dialog = ShownDialog<KaltoParagraphDialog>();
        ASSERT_NE(dialog, nullptr);
        // The last one of 20,001 lines: one line past the limit.
        Child<wxTextCtrl>(dialog, "Above:")->ChangeValue(wxS("10000"));
        Child<wxTextCtrl>(dialog, "Below:")->ChangeValue(wxS("10000"));
        EXPECT_EQ(kalto_test::PressButton(dialog, wxID_OK), message);
        EXPECT_TRUE(dialog->IsModal());
        EXPECT_EQ(Doc().LineEntryCount(), kMaxDocumentLines - 19999);
        // One spacing line less: two million lines, which a file holds.
        Child<wxTextCtrl>(dialog, "Above:")->ChangeValue(wxS("9999"));
        EXPECT_EQ(kalto_test::PressButton(dialog, wxID_OK), wxString());
    });
    FromFormatMenu('p');
    ASSERT_TRUE(spaced.Ran());
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(Doc().LineEntryCount(), kMaxDocumentLines);

    // Enter would give a new paragraph the same spacings: refused, and the
    // window says why once the key is over.
    const std::string file = Joined();
    last = Doc().Tail()->FindPrev(NODE_PHRASE, NODE_START);
    Braille().Model().ClearSelection();
    Braille().Model().SetCaretPosition(last, 1);
    Braille().SetFocus();
    ASSERT_TRUE(WaitFor([&] { return Braille().HasFocus(); }));
    // Enter, then the window's message, seen and answered.
    auto refusedEnter = [&](const char* screenshot) {
        WhenModalShown told([&](GtkWindow* window) {
            EXPECT_TRUE(kalto_test::WaitUntilDrawn(window));
            EXPECT_FALSE(kalto_test::SaveScreenshot(window, screenshot).empty());
            PressKey(WXK_RETURN);
        });
        PressKey(WXK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return told.Ran(); }));
        EXPECT_EQ(Steps(), 2);
        EXPECT_EQ(Joined(), file);
    };
    refusedEnter("format_refused_past_the_line_limit");
    EXPECT_EQ(Doc().LastRefusal(), DocumentLimit::Lines);

    // The same in Chinese.
    kalto_test::StagedChineseCatalogue chinese;
    ASSERT_TRUE(chinese.Loaded());
    const wxString chineseMessage = TranslateRuleMessage(DocumentLimitMessage(DocumentLimit::Lines));
    EXPECT_NE(chineseMessage, message);
    EXPECT_NE(chineseMessage.Find(wxS("2000000")), wxNOT_FOUND);
    refusedEnter("format_refused_past_the_line_limit_zh_TW");
}

TEST_F(FormatMenuTest, SectionPropertiesWritesANewPageBreakAndKeepsEachPageNumber)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open("S number=3\nF\nP : abc\nS number=7\nF\nP : def");
    SelectEverything();
    WhenModalShown before([&](GtkWindow* window) {
        KaltoSectionDialog* dialog = ShownDialog<KaltoSectionDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Child<wxCheckBox>(dialog, "New Page Number")->Get3StateValue(), wxCHK_UNDETERMINED);
        EXPECT_TRUE(Child<wxRadioButton>(dialog, "None")->GetValue());
        Click(Child<wxRadioButton>(dialog, "Before"));
        EXPECT_TRUE(WaitFor([&] { return Child<wxRadioButton>(dialog, "Before")->GetValue(); }));
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(window));
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, "format_section_dialog").empty());
        FocusAndPress(dialog->FindWindow(wxID_OK), WXK_RETURN);
    });
    FromFormatMenu('s');
    ASSERT_TRUE(before.Ran());
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep(), "change section");
    std::vector<SectionInfo*> sections = Sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]->pageNumber, 3);
    EXPECT_EQ(sections[1]->pageNumber, 7);
    EXPECT_EQ(sections[0]->pageBreak, PAGE_BREAK_BEFORE);
    EXPECT_EQ(sections[1]->pageBreak, PAGE_BREAK_BEFORE);
    // The headers were left alone: the first keeps its own, none was added.
    EXPECT_EQ(sections[1]->header, nullptr);

    for (int key : {WXK_RETURN, WXK_ESCAPE}) {
        SelectEverything();
        WhenModalShown answer([&](GtkWindow*) {
            KaltoSectionDialog* dialog = ShownDialog<KaltoSectionDialog>();
            if (key == WXK_ESCAPE) {
                Click(Child<wxRadioButton>(dialog, "After"));
                EXPECT_TRUE(WaitFor([&] { return Child<wxRadioButton>(dialog, "After")->GetValue(); }));
            }
            PressKey(key);
        });
        FromFormatMenu('s');
        ASSERT_TRUE(answer.Ran());
        EXPECT_EQ(Steps(), 1) << key;
        EXPECT_EQ(Sections()[1]->pageBreak, PAGE_BREAK_BEFORE);
    }
}

TEST_F(FormatMenuTest, FieldLayoutAppliesAnInsertedFieldAndNothingElse)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open("S\nF\nP : abc");
    WhenModalShown split([&](GtkWindow* window) {
        KaltoColumnLayoutDialog* dialog = ShownDialog<KaltoColumnLayoutDialog>();
        ASSERT_NE(dialog, nullptr);
        Click(dialog->FindWindow(wxID_NEW));
        KaltoLayoutList* list = Child<KaltoLayoutList>(dialog);
        EXPECT_TRUE(WaitFor([&] { return list->GetItemCount() == 2; }));
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(window));
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, "format_field_layout_dialog").empty());
        FocusAndPress(dialog->FindWindow(wxID_OK), WXK_RETURN);
    });
    FromFormatMenu('l');
    ASSERT_TRUE(split.Ran());
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep(), "change layout");
    std::vector<ColumnInfo*> columns = Columns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0]->width, 20);
    EXPECT_EQ(columns[1]->padding, 0);
    EXPECT_EQ(columns[1]->width, 0) << "the last field takes the rest of the line";

    WhenModalShown unchanged([&](GtkWindow*) { PressKey(WXK_RETURN); });
    FromFormatMenu('l');
    ASSERT_TRUE(unchanged.Ran());
    WhenModalShown cancelled([&](GtkWindow*) {
        KaltoColumnLayoutDialog* dialog = ShownDialog<KaltoColumnLayoutDialog>();
        Click(dialog->FindWindow(wxID_DELETE));
        PressKey(WXK_ESCAPE);
    });
    FromFormatMenu('l');
    ASSERT_TRUE(cancelled.Ran());
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Columns().size(), 2u);
}

// The rendered pages of the document, as the formatted braille export
// writes them: each page's lines, blanks kept as they are.
std::vector<std::vector<std::string>> Pages(KaltoFile& doc)
{
    ByteString content;
    EXPECT_TRUE(BuildExportContent(doc, ExportKind::FormattedBraille, content));
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    for (int i = 0; i < content.Length(); ++i) {
        char c = content.At(i);
        if (c == '\r')
            continue;
        if (c == '\n' || c == '\f') {
            pages.back().push_back(line);
            line.clear();
            if (c == '\f')
                pages.emplace_back();
        } else if (c != 0x1A) {
            line += c;
        }
    }
    pages.pop_back();
    return pages;
}

TEST_F(FormatMenuTest, AUserCentresAParagraphBreaksTheSectionAndGivesItAPageNumberHeader)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open();

    // Two paragraphs typed into the braille pane; the second centred.
    kalto_test::Type("abc");
    PressKey(WXK_RETURN);
    kalto_test::Type("def");
    ASSERT_TRUE(WaitFor([&] { return PhraseNodes(Doc().Head()).size() >= 2 && Steps() > 0; }));
    FromFormatMenu('e', 'a', wxID_JUSTIFY_CENTER);
    EXPECT_EQ(LastStep(), "change paragraph");
    // Ctrl+Enter: a new section on a new page.
    int sections = static_cast<int>(Sections().size());
    PressKey(WXK_RETURN, wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return static_cast<int>(Sections().size()) == sections + 1; }));
    EXPECT_EQ(LastStep(), "insert section");

    // Its header: "$page" in the centre, through the Section dialog.
    WhenModalShown header([&](GtkWindow* window) {
        KaltoSectionDialog* dialog = ShownDialog<KaltoSectionDialog>();
        ASSERT_NE(dialog, nullptr);
        KaltoHeaderFooterDialog* parts = Child<KaltoHeaderFooterDialog>(dialog);
        WhenModalShown typed([&](GtkWindow*) {
            parts->Part(HEADER_RIGHT)->SetFocus();
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == parts->Part(HEADER_RIGHT); }));
            parts->Part(HEADER_RIGHT)->SelectAll();
            PressKey(WXK_DELETE);
            EXPECT_TRUE(WaitFor([&] { return parts->Part(HEADER_RIGHT)->IsEmpty(); }));
            parts->Part(HEADER_CENTRE)->SetFocus();
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == parts->Part(HEADER_CENTRE); }));
            kalto_test::Type("$page");
            EXPECT_TRUE(WaitFor([&] { return parts->Part(HEADER_CENTRE)->GetValue() == "$page"; }));
            FocusAndPress(parts->OkButton(), WXK_RETURN);
        });
        Click(dialog->FindWindow(1));
        ASSERT_TRUE(WaitFor([&] { return typed.Ran() && !parts->IsShown(); }));
        // The preview shows page 1 of the header: its number, never the
        // variable's name.
        wxTextCtrl* preview = Child<wxTextCtrl>(dialog, "text", 0);
        EXPECT_TRUE(Child<wxRadioButton>(dialog, "Custom")->GetValue());
        EXPECT_NE(preview->GetValue().Find("#a"), wxNOT_FOUND) << preview->GetValue();
        EXPECT_EQ(preview->GetValue().Find("$page"), wxNOT_FOUND);
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(window));
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, "format_section_header").empty());
        FocusAndPress(dialog->FindWindow(wxID_OK), WXK_RETURN);
    });
    FromFormatMenu('s');
    ASSERT_TRUE(header.Ran());
    EXPECT_EQ(LastStep(), "change section");
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(frame_));
    EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, "format_main_window").empty());

    // The pages: "def" centred on page 1, page 2 headed by its number.
    std::vector<std::vector<std::string>> pages = Pages(Doc());
    ASSERT_EQ(pages.size(), 2u);
    const int width = Doc().PageWidth();
    bool centred = false;
    for (const std::string& line : pages[0]) {
        size_t at = line.find("def");
        centred = centred || (at != std::string::npos && at == static_cast<size_t>((width - 3) / 2));
    }
    EXPECT_TRUE(centred) << ::testing::PrintToString(pages[0]);
    ASSERT_FALSE(pages[1].empty());
    const std::string& top = pages[1][0];
    size_t number = top.find("#b");
    ASSERT_NE(number, std::string::npos) << top;
    EXPECT_EQ(number, static_cast<size_t>((width - 2) / 2)) << top;
}

}  // namespace
