// Every dialog of the program as Orca, the screen reader, speaks it to a
// blind user who opens it from the main window and presses Tab until the
// focus is back where it started: each control is heard by its label (its
// group's title too, where look-alike controls stand in several groups) and
// its role, once, no two controls of a dialog alike, none left out. In
// English and under the Traditional Chinese catalogue; one Orca for each.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/print.h>
#include <wx/radiobut.h>

#include "../dialogs/dialog_test_support.h"
#include "app/kalto_frame_rules.h"
#include "app/kalto_menus.h"
#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_column_layout_dialog.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_custom_dialog.h"
#include "dialogs/kalto_print_dialog.h"
#include "dialogs/kalto_translate_dialog.h"
#include "document/kalto_print.h"
#include "editor/kalto_editor.h"
#include "frame_fixture.h"
#include "kalto_orca.h"
#include "kalto_test_catalogue.h"
#include "print_queues_fixture.h"

namespace {

using kalto_test::Language;
using kalto_test::Occurrences;
using kalto_test::PressKey;
using kalto_test::Utf8;
using kalto_test::WhenModalShown;

// How long Orca may take to speak, and the program to do what a key asks:
// far more than they need, so that a loaded machine (the whole test suite
// runs in parallel) delays a test but does not fail it.
constexpr int kSpeechMs = kalto_test::kOrcaMs;

// How long a dialog may stay up while a test works in it: filling every
// field of a dialog, each value heard twice, takes minutes on a busy
// machine. Each step waits for its own condition; this only ends a dialog
// that a test lost.
constexpr int kModalMs = 300000;

bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kSpeechMs)
{
    return kalto_test::WaitFor(condition, timeoutMs);
}

// Two sections that differ in their page number, so that the section
// dialog shows its undetermined check box; Chinese and English phrases.
const char kDocument[] = "S number=3\nF\n"
                         "P : ngo.mun.{我們} | hello.world{hello world}\n"
                         "S\nF\n"
                         "P : second.line{second line}\n";

// Orca's words for the roles (Orca speaks its own words in English here).
const char kButton[] = "push button";
const char kText[] = "text";
const char kRadio[] = "radio button";
const char kCheckBox[] = "check box";
const char kTable[] = "table";

// A control as Orca must speak it: its label (a catalogue message, its '&'
// dropped; toolkit labels are not the program's to translate), its role,
// the title of its group where it has one, and what must be said of its
// state, where that matters.
struct Control {
    const char* label;
    const char* role;
    const char* group = nullptr;
    const char* state = nullptr;
    bool ours = true;  // the label comes from the program's catalogue
};

// A key that takes the focus to a field by the mnemonic of its label, and
// the title of the group it enters, if any.
struct Mnemonic {
    char key;
    const char* label;
    const char* group = nullptr;
};

struct Key {
    int code;
    int modifiers = wxMOD_NONE;
};

struct DialogCase {
    const char* name;
    int command;                     // the menu command that opens the dialog
    std::vector<Key> inParent;       // keys pressed in the dialog the command opens, to open this one
    std::vector<const char*> title;  // messages, joined
    bool ourTitle;
    // From the control that has the focus when the dialog opens, Tab by Tab
    // back to it.
    std::vector<Control> tabOrder;
    std::vector<Mnemonic> mnemonics = {};
    std::vector<const char*> alsoSaid = {};  // lines Orca must read when the dialog opens ("%s": the version)
};

Control Ours(const char* label, const char* role, const char* group = nullptr, const char* state = nullptr)
{
    return Control{label, role, group, state, true};
}

Control Toolkit(const char* label, const char* role, const char* group = nullptr)
{
    return Control{label, role, group, nullptr, false};
}

const std::vector<DialogCase>& Dialogs()
{
    using namespace CommandId;
    // Buttons whose label is the toolkit's stock label for their id ("&OK",
    // "&Cancel", "&Delete") are the toolkit's stock buttons, in the words
    // of the toolkit's catalogue, which the test does not load. "Cancel" is
    // one of them in Chinese, where it reads 取消(C) as everywhere else.
    static const Control ok = Toolkit("OK", kButton);
    static const Control cancel = Toolkit("Cancel", kButton);
    // clang-format off
    static const std::vector<DialogCase> dialogs = {
        // A field is heard with its group's title as the focus enters the
        // group: "Left:" of the margins apart from "Left:" of the indents.
        {"PageSetup", wxID_PAGE_SETUP, {}, {"Page Setup"}, true,
         {ok, Ours("&Width:", kText, "Sizes"), Ours("&Height:", kText), Ours("&Indent:", kText),
          Ours("&Left:", kText, "Margins"), Ours("&Right:", kText), Ours("&Top:", kText), Ours("&Bottom:", kText),
          Ours("&Save As Defaults", kButton), cancel},
         {{'r', "&Right:", "Margins"}}},
        {"ParagraphProperties", ParagraphProperties, {}, {"Paragraph Properties"}, true,
         {ok, Ours("&Left", kRadio, "Alignment"), Ours("&First:", kText, "Indents"), Ours("Lef&t:", kText),
          Ours("Ri&ght:", kText), Ours("Abo&ve:", kText, "Spacings"), Ours("&Inside:", kText), Ours("&Below:", kText),
          cancel},
         {{'t', "Lef&t:", "Indents"}}},
        {"SectionProperties", SectionProperties, {}, {"Section Properties"}, true,
         {ok, Ours("Ne&w Page Number", kCheckBox, nullptr, "partially checked"),
          Ours("&None", kRadio, "Page Break"), Ours("From &Previous", kRadio, "Header"),
          Ours("&Edit...", kButton, "Header"), Ours("From P&revious", kRadio, "Footer"),
          Ours("Edi&t...", kButton, "Footer"), cancel}},
        {"SectionHeader", SectionProperties, {{'e', wxMOD_ALT}}, {"Section Header"}, true,
         {ok, Ours("&Left (braille)", kText), Ours("C&enter (braille)", kText),
          Ours("&Right (braille)", kText), cancel}},
        {"FieldLayout", FieldLayout, {}, {"Field Layout"}, true,
         {ok, Ours("Field Layout", kTable), Ours("&Edit...", kButton), Ours("&Insert", kButton),
          Toolkit("Delete", kButton), cancel}},
        // Enter in the list edits the field it has reached.
        {"FieldProperties", FieldLayout, {{WXK_TAB}, {WXK_RETURN}}, {"Field Properties"}, true,
         {ok, Ours("&Start:", kText), Ours("S&top:", kText), cancel}},
        {"FindAndReplace", wxID_FIND, {}, {"Find & Replace ", "Braille"}, true,
         {Ours("&Target:", kText), Ours("&As:", kText), Ours("Search &Backwards", kCheckBox), Ours("&Find", kButton),
          Ours("&Replace", kButton), Ours("Replace A&ll", kButton), cancel},
         {}, {"<p> = paragraph mark", "<< = less than sign"}},
        {"Goto", Goto, {}, {"Goto"}, true,
         {Ours("&Page:", kText), Ours("&Row:", kText), Ours("Co&lumn:", kText), cancel, ok}},
        {"CustomTranslation", CustomTranslation, {}, {"Custom Translation"}, true,
         {Ours("&Braille:", kText), Ours("&Reduce", kButton), Ours("&Apply", kButton), cancel,
          Ours("&Text:", kText)},
         {{'t', "&Text:"}}},
        {"ManualTranslation", ManualTranslate, {}, {"Manual Translation"}, true,
         {Ours("To", kTable), Ours("Full-Width Alphanumeric (&0)", kCheckBox), Ours("&Retry", kButton), cancel,
          Ours("&Accept", kButton), Ours("From", kText), Ours("Cantonese (&4)", kRadio, "Braille Type")}},
        {"PrintPreview", wxID_PREVIEW, {}, {"Print Preview"}, true,
         {Ours("Print Preview", kText), Ours("Pa&ge:", kText), Ours("Prin&t", kButton), cancel}},
        {"About", wxID_ABOUT, {}, {"About Kalto"}, true, {ok}, {}, {"Kalto Cantonese Braille Editor", "Version %s"}},
    };
    // clang-format on
    return dialogs;
}

// What the user sees of a message: translated when it is the program's own,
// without its '&'.
std::string Shown(const char* message, bool ours = true)
{
    return Utf8(StripMnemonics(ours ? wxGetTranslation(wxString::FromUTF8(message)) : wxString::FromUTF8(message)));
}

std::string Label(const Control& control)
{
    return Shown(control.label, control.ours);
}

std::string Trimmed(std::string said)
{
    while (!said.empty() && said.back() == ' ')
        said.pop_back();
    return said;
}

// Orca's speech since a mark cut into what it said for each key: the
// speech before the first Tab, then after each Tab (the key's echo, which
// Orca speaks before what the key caused, is the cut). The echoes of the
// other keys pressed (Escape, Enter, Alt and a letter) go.
std::vector<std::string> Segments(const std::vector<std::string>& spoken)
{
    std::vector<std::string> segments(1);
    for (const std::string& said : spoken) {
        const std::string key = Trimmed(said);
        if (key == "tab") {
            segments.emplace_back();
            continue;
        }
        const bool letter = key.size() == 1 && key[0] >= 'a' && key[0] <= 'z';
        if (letter || key == "escape" || key == "return" || key.rfind("left alt", 0) == 0 ||
            key.rfind("left shift", 0) == 0)
            continue;
        segments.back() += (segments.back().empty() ? "" : " | ") + said;
    }
    return segments;
}

std::string Describe(const std::vector<std::string>& segments)
{
    std::ostringstream out;
    for (size_t i = 0; i < segments.size(); ++i)
        out << "  " << i << ": " << segments[i] << "\n";
    return out.str();
}

// The control with the keyboard focus. The toolkit does not follow the
// focus into the button inside a list of choices, so GTK's focus tells
// which control holds it there.
wxWindow* FocusedControl()
{
    if (wxWindow* focus = wxWindow::FindFocus())
        return focus;
    for (wxWindow* window : wxTopLevelWindows) {
        GtkWindow* gtkWindow = GTK_WINDOW(window->GetHandle());
        GtkWidget* focus = gtk_window_is_active(gtkWindow) ? gtk_window_get_focus(gtkWindow) : nullptr;
        if (!focus)
            continue;
        for (wxWindow* child : kalto_test::Controls(window)) {
            if (gtk_widget_is_ancestor(focus, child->GetHandle()))
                return child;
        }
    }
    return nullptr;
}

class DialogSpeechTest : public MainWindowTest, public ::testing::WithParamInterface<Language> {
protected:
    static void SetUpTestSuite()
    {
        MainWindowTest::SetUpTestSuite();
        orca_ = kalto_test::StartOrcaForTests();
    }
    static void TearDownTestSuite()
    {
        delete orca_;
        orca_ = nullptr;
        MainWindowTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetWatchdogDeadline(kModalMs);
        if (GetParam() == Language::Chinese) {
            catalogue_.reset(new kalto_test::StagedChineseCatalogue);
            ASSERT_TRUE(catalogue_->Loaded());
        }
        // The print dialog the program installs at start-up.
        wxPrintFactory::SetPrintFactory(NewPrintFactory(NewPrintDialog));
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        wxPrintFactory::SetPrintFactory(nullptr);
        catalogue_.reset();
    }

    // The main window over the document, the braille pane active.
    void OpenWindow()
    {
        // The toolkit sizes a new window by the window manager's frame of
        // the last window shown, which for a dialog lacks the resize handle:
        // a plain frame shown first puts the main window at its own size.
        wxFrame* plain = new wxFrame(nullptr, wxID_ANY, wxS("plain"));
        plain->Show();
        kalto_test::WaitUntilDrawn(plain);
        delete plain;
        Build(SaveDocument(document_));
        ASSERT_TRUE(Show());
    }

    // Opens the dialog as a user does and walks it with Tab; fails the test
    // with everything Orca said when a control is not heard as it must be.
    // alsoInside, when given, runs in the dialog after the walk.
    void Walk(const std::string& name);
    void WalkDialog(const DialogCase& dialog, const std::function<void()>& alsoInside = nullptr);
    // Opens the dialog as a user does, from the braille pane or from the
    // text pane, runs inside while it is up (with the mark of Orca's speech
    // before it opened) and closes it with Escape.
    void Open(const DialogCase& dialog, const std::function<void(const DialogCase&, size_t)>& inside,
              bool fromText = false);
    // Inside the dialog: what Orca says when it opens, then Tab by Tab.
    void WalkShown(const DialogCase& dialog, size_t mark);
    void CheckMnemonics(const DialogCase& dialog);

    static kalto_test::OrcaSession* orca_;
    std::unique_ptr<kalto_test::StagedChineseCatalogue> catalogue_;
    // What OpenWindow opens.
    std::string document_ = kDocument;
};

kalto_test::OrcaSession* DialogSpeechTest::orca_ = nullptr;

// Whether a segment speaks the control: its label once, its role, and its
// group and state where it has them.
std::string Mismatch(const std::string& said, const Control& control)
{
    const std::string label = Label(control);
    if (Occurrences(said, label) != 1)
        return "its label \"" + label + "\" " + (Occurrences(said, label) ? "more than once" : "is not heard");
    if (said.find(control.role) == std::string::npos)
        return std::string("its role \"") + control.role + "\" is not heard";
    if (control.group && said.find(Shown(control.group, control.ours)) == std::string::npos)
        return "its group \"" + Shown(control.group, control.ours) + "\" is not heard";
    if (control.state && said.find(control.state) == std::string::npos)
        return std::string("its state \"") + control.state + "\" is not heard";
    return std::string();
}

// What a control tells besides its label and role, each of which must be
// heard whole: a one-line field's value (a Chinese one too, not only its
// first character) and its description (the page count after the page
// number, the source part after Retry).
std::vector<std::string> Particulars(wxWindow* control)
{
    std::vector<std::string> particulars;
    wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(control);
    if (field && !field->IsMultiLine() && !field->GetValue().Strip(wxString::both).empty())
        particulars.push_back(Utf8(field->GetValue().Strip(wxString::both)));
    const wxString description = control ? GetAccessibleDescription(control) : wxString();
    if (!description.empty())
        particulars.push_back(Utf8(description));
    return particulars;
}

std::string MissingParticular(const std::string& said, wxWindow* control)
{
    for (const std::string& particular : Particulars(control)) {
        if (said.find(particular) == std::string::npos)
            return "\"" + particular + "\" is not heard whole";
    }
    return std::string();
}

void DialogSpeechTest::WalkShown(const DialogCase& dialog, size_t mark)
{
    kalto_test::OrcaSession& orca = *orca_;
    const std::vector<Control>& controls = dialog.tabOrder;
    std::string title;
    for (const char* part : dialog.title)
        title += dialog.ourTitle ? Utf8(wxGetTranslation(wxString::FromUTF8(part))) : part;
    // Opening: the title, reported as a dialog, then the control with the
    // focus.
    const std::string announced = title + " dialog";
    auto opening = [&] {
        const std::string said = Segments(orca.Since(mark))[0];
        const size_t at = said.rfind(announced);
        return at == std::string::npos ? std::string() : said.substr(at + announced.size());
    };
    const bool opened =
        WaitFor([&] { return !opening().empty() && Mismatch(opening(), controls[0]).empty(); }, kSpeechMs);
    std::vector<std::string> segments = Segments(orca.Since(mark));
    EXPECT_TRUE(opened) << "opening " << dialog.name << ": \"" << announced << "\", then "
                        << Mismatch(opening(), controls[0]) << "\n"
                        << Describe(segments);
    for (const char* message : dialog.alsoSaid) {
        wxString line = wxGetTranslation(wxString::FromUTF8(message));
        line.Replace(wxS("%s"), wxS("2.3.0"));
        EXPECT_NE(segments[0].find(Utf8(line)), std::string::npos) << "\"" << Utf8(line) << "\" is not read\n"
                                                                   << Describe(segments);
    }
    if (!opened)
        return;
    // Each key only once the program's idle work is done (GTK tells of a
    // focus again, and a field selects its text, from idle callbacks) and
    // Orca has caught up, as a user listens before the next key.
    auto settle = [&] {
        kalto_test::WaitForIdleCallbacks();
        orca.WaitUntilIdle();
    };
    settle();

    // Tab by Tab: each control in its turn, heard as it must be.
    const size_t walk = orca.Mark();
    std::set<wxWindow*> reached{FocusedControl()};
    const size_t steps = controls.size() > 1 ? controls.size() : 0;
    for (size_t step = 1; step <= steps; ++step) {
        const Control& expected = controls[step % controls.size()];
        PressKey(WXK_TAB);
        auto wrong = [&] {
            const std::vector<std::string> now = Segments(orca.Since(walk));
            const std::string said = now.size() > step ? now[step] : std::string();
            const std::string mismatch = Mismatch(said, expected);
            return mismatch.empty() ? MissingParticular(said, FocusedControl()) : mismatch;
        };
        const bool heard = WaitFor([&] { return wrong().empty(); }, kSpeechMs);
        reached.insert(FocusedControl());
        settle();
        if (!heard) {
            ADD_FAILURE() << dialog.name << ", Tab " << step << ": \"" << Label(expected) << "\" " << wrong() << "\n"
                          << Describe(Segments(orca.Since(walk)));
            return;
        }
    }
    segments = Segments(orca.Since(walk));
    // What was said of each control, back at the first.
    std::vector<std::string> heard(segments.begin() + 1, segments.end());
    if (heard.empty())
        heard.push_back(opening());
    std::set<std::string> distinct(heard.begin(), heard.end());
    EXPECT_EQ(distinct.size(), heard.size()) << dialog.name << ": two controls are heard alike\n" << Describe(heard);

    // None left out: every control the keyboard can reach was reached.
    wxWindow* shown = wxGetTopLevelParent(FocusedControl());
    for (wxWindow* child : kalto_test::Controls(shown)) {
        if (!child->IsShown() || !child->IsEnabled() || !child->CanAcceptFocusFromKeyboard())
            continue;
        wxRadioButton* radio = dynamic_cast<wxRadioButton*>(child);
        if (radio && !radio->GetValue())
            continue;  // Tab enters a group at its chosen button
        EXPECT_TRUE(reached.count(child))
            << dialog.name << ": Tab never reached " << Utf8(child->GetLabel()) << " " << Utf8(child->GetName()) << "\n"
            << Describe(heard);
    }
}

void DialogSpeechTest::CheckMnemonics(const DialogCase& dialog)
{
    for (const Mnemonic& mnemonic : dialog.mnemonics) {
        const Control control = Ours(mnemonic.label, kText, mnemonic.group);
        const size_t mark = orca_->Mark();
        PressKey(mnemonic.key, wxMOD_ALT);
        const bool heard =
            WaitFor([&] { return Mismatch(Segments(orca_->Since(mark)).back(), control).empty(); }, kSpeechMs);
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();
        EXPECT_TRUE(heard) << dialog.name << ": Alt+" << mnemonic.key << " does not take the focus to \""
                           << Label(control) << "\"\n"
                           << Describe(Segments(orca_->Since(mark)));
    }
}

const DialogCase& FindDialogCase(const std::string& name)
{
    const std::vector<DialogCase>& dialogs = Dialogs();
    auto found = std::find_if(dialogs.begin(), dialogs.end(), [&](const DialogCase& c) { return c.name == name; });
    if (found == dialogs.end())
        throw std::invalid_argument("no dialog case " + name);
    return *found;
}

void DialogSpeechTest::Walk(const std::string& name)
{
    WalkDialog(FindDialogCase(name));
}

void DialogSpeechTest::WalkDialog(const DialogCase& dialog, const std::function<void()>& alsoInside)
{
    // Orca's speech of every control and group, on a machine that may be
    // busy.
    SetWatchdogDeadline(90000);
    Open(dialog, [&](const DialogCase&, size_t mark) {
        WalkShown(dialog, mark);
        // How the dialog looks in the language it is read in.
        const char* language = GetParam() == Language::Chinese ? "zh_TW" : "en";
        EXPECT_FALSE(kalto_test::SaveScreenshot(wxGetTopLevelParent(FocusedControl()),
                                                wxString::Format("orca_%s_%s", dialog.name, language))
                         .empty());
        CheckMnemonics(dialog);
        if (alsoInside)
            alsoInside();
    });
}

void DialogSpeechTest::Open(const DialogCase& dialog, const std::function<void(const DialogCase&, size_t)>& inside,
                            bool fromText)
{
    if (!orca_)
        GTEST_SKIP() << "Orca did not start (it runs in programs registered with kalto_test(... ORCA))";
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    kalto_test::StopAnimations();
    if (fromText) {
        KaltoEditor* text = frame_->GetInactivePane();
        frame_->ProcessCommand(CommandId::SwitchPane);
        ASSERT_TRUE(WaitForFocus(text));
    }
    // Everything selected: the sections' page numbers differ.
    frame_->ProcessCommand(wxID_SELECTALL);
    // The menu commands that need a selection are enabled as the menus are
    // updated.
    frame_->UpdateWindowUI();
    size_t mark = orca_->Mark();
    auto walk = [&](GtkWindow*) {
        inside(dialog, mark);
        PressKey(WXK_ESCAPE);
    };
    std::unique_ptr<WhenModalShown> inner;
    WhenModalShown outer(
        [&](GtkWindow* window) {
            if (dialog.inParent.empty()) {
                walk(window);
                return;
            }
            inner.reset(new WhenModalShown(walk, kSpeechMs));
            mark = orca_->Mark();
            for (const Key& key : dialog.inParent)
                PressKey(key.code, key.modifiers);
            EXPECT_TRUE(WaitFor([&] { return inner->Ran() && kalto_test::FindShownModal() == window; }))
                << dialog.name << " did not open, or did not close again";
            PressKey(WXK_ESCAPE);
        },
        kSpeechMs);
    frame_->ProcessCommand(dialog.command);
    EXPECT_TRUE(outer.Ran()) << dialog.name << ": the command showed no dialog";
}

// ---- The print dialog, over a print system with an office printer (its
// default) and an embosser ----

const char kComboBox[] = "combo box";

// The print dialog the program installs at start-up, over the made-up
// queues instead of the machine's own.
void InstallPrintDialog(const PrintQueueList& queues)
{
    wxPrintFactory::SetPrintFactory(NewPrintFactory(
        [queues](wxWindow* parent, wxPrintDialogData* data) { return new KaltoPrintDialog(parent, data, queues); }));
}

// From OK, which has the focus, Tab by Tab: the printer list by its label
// and chosen printer, the range by its group, the fields by their labels.
const DialogCase& PrintDialogCase()
{
    // clang-format off
    static const DialogCase print = {"Print", wxID_PRINT, {}, {"Print"}, true,
        {Toolkit("OK", kButton), Ours("Pri&nter:", kComboBox), Ours("&All", kRadio, "Print Range"),
         Ours("F&rom:", kText), Ours("&To:", kText), Ours("Cop&ies:", kText), Ours("Print to &File", kCheckBox),
         Toolkit("Cancel", kButton)},
        {{'r', "F&rom:"}, {'t', "&To:"}, {'i', "Cop&ies:"}}};
    // clang-format on
    return print;
}

// The printer list's entry for a queue, as the list shows it.
std::string QueueEntry(const char* name, bool isDefault)
{
    return isDefault ? Utf8(wxString::Format(wxGetTranslation("%s (default)"), name)) : name;
}

std::string BrailleGoesTo(const char* queue)
{
    return Utf8(wxString::Format(wxGetTranslation("The braille goes to the printer \"%s\"."), queue));
}

// Every control heard Tab by Tab, and when the dialog opens, where the
// braille goes; Alt+N brings the printer list with the chosen printer, and
// Up the embosser, each heard by name.
TEST_P(DialogSpeechTest, PrintNamesThePrinterTheBrailleGoesTo)
{
    InstallPrintDialog(MadeUpPrintQueues({"embosser", "office*"}));
    const size_t opened = orca_ ? orca_->Mark() : 0;
    WalkDialog(PrintDialogCase(), [&] {
        EXPECT_NE(orca_->Said(opened).find(BrailleGoesTo("office")), std::string::npos)
            << "where the braille goes is not read when the dialog opens:\n"
            << orca_->Said(opened);
        const std::string list = Shown("Pri&nter:");
        size_t mark = orca_->Mark();
        PressKey('n', wxMOD_ALT);
        EXPECT_TRUE(WaitFor(
            [&] {
                const std::string said = orca_->Said(mark);
                return said.find(list) != std::string::npos &&
                       said.find(QueueEntry("office", true)) != std::string::npos;
            },
            kSpeechMs))
            << "Alt+N: the list \"" << list << "\" and its printer are not heard:\n"
            << orca_->Said(mark);
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();
        mark = orca_->Mark();
        PressKey(WXK_UP);
        EXPECT_TRUE(orca_->WaitToSay(mark, QueueEntry("embosser", false), kSpeechMs))
            << "Up: the embosser is not heard:\n"
            << orca_->Said(mark);
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();
    });
}

// Without a printer the dialog says so when it opens.
TEST_P(DialogSpeechTest, PrintWithoutAPrinterSaysSo)
{
    InstallPrintDialog(MadeUpPrintQueues({}));
    if (!orca_)
        GTEST_SKIP() << "Orca did not start (it runs in programs registered with kalto_test(... ORCA))";
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    const size_t mark = orca_->Mark();
    const std::string line = Shown("No printer is set up: the braille can only go to a file.");
    WhenModalShown user(
        [&](GtkWindow*) {
            EXPECT_TRUE(orca_->WaitToSay(mark, line, kSpeechMs)) << orca_->Said(mark);
            kalto_test::WaitForIdleCallbacks();
            orca_->WaitUntilIdle();
            PressKey(WXK_ESCAPE);
        },
        kSpeechMs);
    frame_->ProcessCommand(wxID_PRINT);
    EXPECT_TRUE(user.Ran());
}

TEST_P(DialogSpeechTest, PageSetup)
{
    Walk("PageSetup");
}
TEST_P(DialogSpeechTest, ParagraphProperties)
{
    Walk("ParagraphProperties");
}
TEST_P(DialogSpeechTest, SectionProperties)
{
    Walk("SectionProperties");
}
TEST_P(DialogSpeechTest, SectionHeader)
{
    Walk("SectionHeader");
}
TEST_P(DialogSpeechTest, FieldLayout)
{
    Walk("FieldLayout");
}
TEST_P(DialogSpeechTest, FieldProperties)
{
    Walk("FieldProperties");
}
TEST_P(DialogSpeechTest, FindAndReplace)
{
    Walk("FindAndReplace");
}
TEST_P(DialogSpeechTest, Goto)
{
    Walk("Goto");
}
TEST_P(DialogSpeechTest, CustomTranslation)
{
    Walk("CustomTranslation");
}
TEST_P(DialogSpeechTest, ManualTranslation)
{
    Walk("ManualTranslation");
}
TEST_P(DialogSpeechTest, PrintPreview)
{
    Walk("PrintPreview");
}
TEST_P(DialogSpeechTest, About)
{
    Walk("About");
}

// The part of the Chinese text that the alternatives translate is heard
// when the dialog opens, with each alternative, on the way to Retry, and
// again after Retry shortened it, from the list (Alt and the letter) and
// from the button.
TEST_P(DialogSpeechTest, ManualTranslationTellsThePartItTranslates)
{
    Open(
        FindDialogCase("ManualTranslation"),
        [](const DialogCase&, size_t mark) {
            KaltoTranslateDialog* dialog = ShownDialog<KaltoTranslateDialog>();
            ASSERT_NE(dialog, nullptr);
            wxTextCtrl* from = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(wxGetTranslation(wxS("From"))));
            ASSERT_NE(from, nullptr);
            auto told = [&] { return Utf8(wxString::Format(wxGetTranslation(wxS("From: %s")), from->GetValue())); };
            auto hear = [&](size_t since, const std::string& what, const std::string& part) {
                EXPECT_TRUE(orca_->WaitToSay(since, part, kSpeechMs)) << what << ": \"" << part << "\"\n"
                                                                      << orca_->Said(since);
                kalto_test::WaitForIdleCallbacks();
                orca_->WaitUntilIdle();
            };
            hear(mark, "opening", told());

            const wxString whole = from->GetValue();
            size_t since = orca_->Mark();
            PressKey('r', wxMOD_ALT);
            ASSERT_TRUE(WaitFor([&] { return from->GetValue() != whole; })) << Utf8(whole);
            hear(since, "Retry from the list", told());

            wxWindow* retry = dialog->FindWindow(wxID_RETRY);
            since = orca_->Mark();
            for (int tabs = 0; tabs < 5 && wxWindow::FindFocus() != retry; ++tabs) {
                PressKey(WXK_TAB);
                WaitFor([&] { return wxWindow::FindFocus() != nullptr; });
                kalto_test::WaitForIdleCallbacks();
            }
            ASSERT_EQ(wxWindow::FindFocus(), retry);
            hear(since, "Tab to Retry", told());
            const wxString before = from->GetValue();
            since = orca_->Mark();
            PressKey(WXK_SPACE);
            ASSERT_TRUE(WaitFor([&] { return from->GetValue() != before; }));
            hear(since, "Retry pressed", told());
        },
        true);
}

// Custom Translation opens on its empty braille field: the text the braille
// is for is heard with the dialog. Apply with nothing typed says why it
// cannot, and the focus goes back to the braille field, which is heard.
TEST_P(DialogSpeechTest, CustomTranslationTellsItsTextAndReturnsToARefusedBraille)
{
    // Orca's speech of several keys, on a machine that may be busy.
    SetWatchdogDeadline(90000);
    Open(FindDialogCase("CustomTranslation"), [](const DialogCase&, size_t mark) {
        KaltoCustomDialog* dialog = ShownDialog<KaltoCustomDialog>();
        ASSERT_NE(dialog, nullptr);
        ByteString text;
        dialog->GetText(text);
        ASSERT_GT(text.Length(), 0);
        const std::string told =
            Utf8(wxString::Format(wxGetTranslation(wxS("Text: %s")), wxString::FromUTF8(text.Data())));
        EXPECT_TRUE(orca_->WaitToSay(mark, told, kSpeechMs)) << orca_->Said(mark);
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();

        wxTextCtrl* braille = kalto_test::Child<wxTextCtrl>(dialog, StripMnemonics(wxGetTranslation(wxS("&Braille:"))));
        ASSERT_NE(braille, nullptr);
        const std::string refused = Shown("Braille translation cannot be empty.");
        size_t back = 0;
        const size_t since = orca_->Mark();
        WhenModalShown box(
            [&](GtkWindow*) {
                EXPECT_TRUE(orca_->WaitToSay(since, refused, kSpeechMs)) << orca_->Said(since);
                kalto_test::WaitForIdleCallbacks();
                orca_->WaitUntilIdle();
                back = orca_->Mark();
                PressKey(WXK_RETURN);
            },
            10000);
        PressKey('a', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return box.Ran() && wxWindow::FindFocus() == braille; }, kSpeechMs))
            << "the focus is not back in the braille field\n"
            << orca_->Said(since);
        EXPECT_TRUE(orca_->WaitToSay(back, Shown("&Braille:"), kSpeechMs)) << orca_->Said(back);
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();
    });
}

// Two fields side by side.
const char kTwoFields[] = "S\nF width=20\nP : hello.world{hello world}\nF\nP : second.line{second line}\n";

// The fields' list reads its row with each value after its column's name
// ("Field 1", "Start 1", "Stop 20"), once, when Tab brings the focus to it
// and on each arrow key that moves to another row; never the bare values.
TEST_P(DialogSpeechTest, FieldLayoutReadsTheRowWithItsColumnNames)
{
    // Orca's speech of several keys, on a machine that may be busy.
    SetWatchdogDeadline(90000);
    document_ = kTwoFields;
    Open(FindDialogCase("FieldLayout"), [](const DialogCase&, size_t) {
        KaltoLayoutList* list = kalto_test::Child<KaltoLayoutList>(ShownDialog<KaltoColumnLayoutDialog>());
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 2);
        auto settle = [] {
            kalto_test::WaitForIdleCallbacks();
            orca_->WaitUntilIdle();
        };
        // How many times Orca read the row, one utterance a cell, each value
        // after its column's name (named) or alone.
        auto readings = [&](size_t since, unsigned row, bool named) {
            const char* names[] = {"Field", "Start", "Stop"};
            std::vector<std::string> cells;
            for (unsigned column = 0; column < 3; ++column)
                cells.push_back((named ? Shown(names[column]) + " " : std::string()) +
                                Utf8(list->GetTextValue(row, column)) + ".");
            const std::vector<std::string> said = orca_->Since(since);
            size_t count = 0;
            for (size_t at = 0; at + cells.size() <= said.size(); ++at)
                count += std::equal(cells.begin(), cells.end(), said.begin() + static_cast<long>(at));
            return count;
        };
        settle();
        const struct {
            int key;
            unsigned row;
        } keys[] = {{WXK_TAB, 0}, {WXK_DOWN, 1}, {WXK_UP, 0}, {WXK_DOWN, 1}};
        for (const auto& key : keys) {
            const size_t since = orca_->Mark();
            PressKey(key.key);
            ASSERT_TRUE(WaitFor(
                [&] { return wxWindow::FindFocus() == list && list->GetSelectedRow() == static_cast<int>(key.row); }));
            EXPECT_TRUE(WaitFor([&] { return readings(since, key.row, true) > 0; }, kSpeechMs)) << orca_->Said(since);
            settle();
            EXPECT_EQ(readings(since, key.row, true), 1u) << orca_->Said(since);
            EXPECT_EQ(readings(since, key.row, false), 0u) << orca_->Said(since);
        }
    });
}

// A mode change is announced once, as the passing message it is: not as a
// dialog with an empty panel, and the window under it is not read again
// when it goes.
TEST_P(DialogSpeechTest, TheOverwriteMessageIsAnnouncedOnce)
{
    if (!orca_)
        GTEST_SKIP() << "Orca did not start (it runs in programs registered with kalto_test(... ORCA))";
    const size_t opening = orca_->Mark();
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    // The main window as Orca reads it when it comes up, before the message.
    const std::string window = Utf8(frame_->GetTitle());
    ASSERT_TRUE(orca_->WaitToSay(opening, window, kSpeechMs)) << orca_->Said(opening);
    kalto_test::WaitForIdleCallbacks();
    orca_->WaitUntilIdle();
    for (const char* message : {"Overwrite Mode", "Insert Mode"}) {
        const size_t since = orca_->Mark();
        frame_->ProcessCommand(CommandId::Overwrite);
        const std::string shown = Shown(message);
        EXPECT_TRUE(orca_->WaitToSay(since, shown, kSpeechMs)) << shown << "\n" << orca_->Said(since);
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();
        const std::string said = orca_->Said(since);
        EXPECT_EQ(Occurrences(said, shown), 1u) << said;
        for (const std::string& unwanted : {std::string(" dialog"), std::string("panel"), window})
            EXPECT_EQ(said.find(unwanted), std::string::npos) << "\"" << unwanted << "\" in: " << said;
    }
}

// Print pasted into the Braille Window with Ctrl+V, held as a person holds
// it: the box that says what the paste left out is heard, and nothing says
// that a refused paste went in. Orca takes a focus that moves to a control
// right after Ctrl+V for a paste ("Pasted contents from clipboard."), so the
// box opens with the focus on none of its buttons; Tab reaches OK.
TEST_P(DialogSpeechTest, APasteTheBrailleWindowRefusesIsHeardOnlyAsRefused)
{
    // Orca's speech of several keys, on a machine that may be busy.
    SetWatchdogDeadline(90000);
    if (!orca_)
        GTEST_SKIP() << "Orca did not start (it runs in programs registered with kalto_test(... ORCA))";
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    // 天氣 and 天 on two lines, of which only the line break is braille;
    // "ab" and 天. The box answered from OK, and at once.
    struct Case {
        const char* pasted;
        int dropped;
        bool nothingTaken;
        bool toOk;
        int answer;
    } cases[] = {
        {"\xE5\xA4\xA9\xE6\xB0\xA3\n\xE5\xA4\xA9", 3, true, true, WXK_RETURN},
        {"ab\xE5\xA4\xA9", 1, false, false, WXK_ESCAPE},
    };
    const std::string pastedPhrases[] = {"Pasted contents from clipboard.", Shown("Pasted contents from clipboard.")};
    KaltoEditor* braille = frame_->GetBraillePane();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        ASSERT_TRUE(WaitForFocus(braille));
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(c.pasted)));
        wxTheClipboard->Close();
        const std::string told = Utf8(PasteLossMessage(c.dropped, c.nothingTaken));
        const size_t mark = orca_->Mark();
        WhenModalShown user(
            [&](GtkWindow* box) {
                EXPECT_TRUE(orca_->WaitToSay(mark, told, kSpeechMs)) << orca_->Said(mark);
                const char* language = GetParam() == Language::Chinese ? "zh_TW" : "en";
                EXPECT_FALSE(
                    kalto_test::SaveScreenshot(box, wxString::Format("orca_paste_loss_%d_%s", c.dropped, language))
                        .empty());
                kalto_test::WaitForIdleCallbacks();
                orca_->WaitUntilIdle();
                if (c.toOk) {
                    const size_t tab = orca_->Mark();
                    PressKey(WXK_TAB);
                    EXPECT_TRUE(orca_->WaitToSay(tab, "OK push button", kSpeechMs)) << orca_->Said(tab);
                    kalto_test::WaitForIdleCallbacks();
                    orca_->WaitUntilIdle();
                }
                PressKey(c.answer);
            },
            10000);
        kalto_test::HoldKey('V', wxMOD_CONTROL, 120);
        EXPECT_TRUE(WaitFor([&] { return user.Ran() && !kalto_test::FindShownModal(); }, kSpeechMs));
        EXPECT_TRUE(WaitForFocus(braille)) << "the focus is back in the Braille Window";
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();
        const std::string said = orca_->Said(mark);
        EXPECT_EQ(Occurrences(said, told), 1u) << said;
        for (const std::string& pasted : pastedPhrases)
            EXPECT_EQ(Occurrences(said, pasted), 0u) << said;
    }
}

INSTANTIATE_TEST_SUITE_P(English, DialogSpeechTest, ::testing::Values(Language::English));
INSTANTIATE_TEST_SUITE_P(Chinese, DialogSpeechTest, ::testing::Values(Language::Chinese));

// Every field of every dialog that takes text, filled with Chinese (pasted,
// as Chinese reaches a field reliably) and with ASCII braille (typed), left
// and entered again: Orca reads the whole value each time. Once, under the
// Chinese catalogue; the value is read the same under either.
class FieldValueSpeechTest : public DialogSpeechTest {
protected:
    // prepare, when given, runs in the dialog first: what makes a field
    // take text.
    void Fill(const DialogCase& dialog, const std::function<void()>& prepare = nullptr)
    {
        Open(dialog, [this, &prepare](const DialogCase& shown, size_t) {
            if (prepare) {
                ASSERT_NO_FATAL_FAILURE(prepare());
            }
            FillEveryField(shown);
        });
    }
    void Fill(const std::string& name) { Fill(FindDialogCase(name)); }
    void FillEveryField(const DialogCase& dialog);
    // A field as the test reaches it: a dialog's own or one of the
    // toolkit's file dialog.
    struct Field {
        std::string name;
        std::function<std::string()> value;
        std::function<bool()> focused;
        // The key that leaves the field (Tab, or Shift+Tab where the field
        // takes Tab for itself); the other one comes back.
        int leaveModifiers = wxMOD_NONE;
    };
    void FillField(wxTextCtrl* field);
    void FillField(const Field& field);
};

void FieldValueSpeechTest::FillEveryField(const DialogCase& dialog)
{
    wxWindow* shown = wxGetTopLevelParent(FocusedControl());
    ASSERT_NE(shown, nullptr);
    std::set<wxTextCtrl*> fields;
    for (wxWindow* child : kalto_test::Controls(shown)) {
        wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(child);
        if (field && field->IsShown() && field->IsEnabled() && field->IsEditable())
            fields.insert(field);
    }
    ASSERT_FALSE(fields.empty()) << dialog.name;
    kalto_test::WaitForIdleCallbacks();
    orca_->WaitUntilIdle();
    // Tab by Tab, filling each field the first time the keyboard reaches it.
    std::set<wxTextCtrl*> filled;
    const size_t most = 3 * kalto_test::Controls(shown).size();
    for (size_t keys = 0; filled.size() < fields.size() && keys < most; ++keys) {
        wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(FocusedControl());
        if (fields.count(field) && !filled.count(field)) {
            ASSERT_NO_FATAL_FAILURE(FillField(field));
            filled.insert(field);
            continue;
        }
        wxWindow* left = FocusedControl();
        const size_t mark = orca_->Mark();
        PressKey(WXK_TAB);
        WaitFor([&] { return FocusedControl() != left; }, kalto_test::kOrcaMs);
        // Orca presents the control the focus came to before anything is
        // typed into it: a focus it takes in late is read against what the
        // field holds by then.
        WaitFor(
            [&] {
                const std::vector<std::string> said = Segments(orca_->Since(mark));
                return said.size() > 1 && !said.back().empty();
            },
            kSpeechMs);
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();
    }
    EXPECT_EQ(filled.size(), fields.size()) << dialog.name << ": Tab did not reach every field";
}

void FieldValueSpeechTest::FillField(wxTextCtrl* field)
{
    FillField(Field{Utf8(field->GetName()), [field] { return Utf8(field->GetValue()); },
                    [field] { return FocusedControl() == field; }});
}

void FieldValueSpeechTest::FillField(const Field& field)
{
    const std::string& name = field.name;
    const std::string chinese = "\xe9\xa6\x99\xe6\xb8\xaf\xe6\x98\xaf";  // 香港是
    const std::string braille = "h3k;a";
    for (const std::string& value : {chinese, braille}) {
        PressKey('a', wxMOD_CONTROL);
        if (value == chinese) {
            ASSERT_TRUE(wxTheClipboard->Open());
            wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(value)));
            wxTheClipboard->Close();
            PressKey('v', wxMOD_CONTROL);
        } else {
            for (char key : value)
                PressKey(key);
        }
        ASSERT_TRUE(WaitFor([&] { return field.value() == value; }))
            << name << " holds \"" << field.value() << "\", not \"" << value << "\"";
        // What the paste made Orca say comes before the mark.
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();
        const size_t leaving = orca_->Mark();
        PressKey(WXK_TAB, field.leaveModifiers);
        ASSERT_TRUE(WaitFor([&] { return !field.focused(); }));
        // Orca has presented the control Tab went to before the field is
        // entered again: otherwise Orca, still taking the field for the
        // focus, has nothing new to say when the focus comes back.
        EXPECT_TRUE(WaitFor(
            [&] {
                const std::vector<std::string> said = Segments(orca_->Since(leaving));
                return std::any_of(said.begin(), said.end(), [](const std::string& s) { return !s.empty(); });
            },
            kSpeechMs))
            << name << ": Orca says nothing when Tab leaves the field\n"
            << orca_->Said(leaving);
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();
        const size_t since = orca_->Mark();
        PressKey(WXK_TAB, field.leaveModifiers == wxMOD_NONE ? wxMOD_SHIFT : wxMOD_NONE);
        EXPECT_TRUE(orca_->WaitToSay(since, value, kSpeechMs)) << name << ": \"" << value << "\" is not heard whole\n"
                                                               << orca_->Said(since);
        ASSERT_TRUE(WaitFor([&] { return field.focused(); }));
    }
}

TEST_P(FieldValueSpeechTest, PageSetup)
{
    Fill("PageSetup");
}
TEST_P(FieldValueSpeechTest, ParagraphProperties)
{
    Fill("ParagraphProperties");
}
TEST_P(FieldValueSpeechTest, SectionHeader)
{
    Fill("SectionHeader");
}
// The new page number's field takes text once its check box is checked
// (the selected sections' numbers differ, so it opens undetermined).
TEST_P(FieldValueSpeechTest, SectionProperties)
{
    Fill(FindDialogCase("SectionProperties"), [] {
        wxCheckBox* box = nullptr;
        for (int tabs = 0; tabs < 3 && !box; ++tabs) {
            PressKey(WXK_TAB);
            WaitFor([] { return dynamic_cast<wxCheckBox*>(FocusedControl()) != nullptr; });
            box = dynamic_cast<wxCheckBox*>(FocusedControl());
        }
        ASSERT_NE(box, nullptr) << "Tab does not reach the check box";
        for (int presses = 0; presses < 3 && box->Get3StateValue() != wxCHK_CHECKED; ++presses) {
            const wxCheckBoxState before = box->Get3StateValue();
            PressKey(WXK_SPACE);
            WaitFor([&] { return box->Get3StateValue() != before; });
        }
        ASSERT_EQ(box->Get3StateValue(), wxCHK_CHECKED);
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();
    });
}
TEST_P(FieldValueSpeechTest, FieldProperties)
{
    Fill("FieldProperties");
}
TEST_P(FieldValueSpeechTest, FindAndReplace)
{
    Fill("FindAndReplace");
}
TEST_P(FieldValueSpeechTest, Goto)
{
    Fill("Goto");
}
TEST_P(FieldValueSpeechTest, CustomTranslation)
{
    Fill("CustomTranslation");
}
TEST_P(FieldValueSpeechTest, PrintPreview)
{
    Fill("PrintPreview");
}
TEST_P(FieldValueSpeechTest, Print)
{
    InstallPrintDialog(MadeUpPrintQueues({"embosser", "office*"}));
    Fill(PrintDialogCase());
}

// The field of the toolkit's file dialogs that takes text, the name the
// Save File dialog offers, is read whole as well. Tab there completes a
// file's name, so Shift+Tab leaves it.
TEST_P(FieldValueSpeechTest, SaveFileName)
{
    if (!orca_)
        GTEST_SKIP() << "Orca did not start (it runs in programs registered with kalto_test(... ORCA))";
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    WhenModalShown user(
        [this](GtkWindow* window) {
            GtkWidget* entry = nullptr;
            EXPECT_TRUE(WaitFor([&] {
                entry = gtk_window_get_focus(window);
                return entry && GTK_IS_ENTRY(entry);
            })) << "the name field does not have the focus";
            if (entry && GTK_IS_ENTRY(entry)) {
                kalto_test::WaitForIdleCallbacks();
                orca_->WaitUntilIdle();
                EXPECT_NO_FATAL_FAILURE(
                    FillField(Field{"Name", [entry] { return std::string(gtk_entry_get_text(GTK_ENTRY(entry))); },
                                    [entry] { return gtk_widget_is_focus(entry) != FALSE; }, wxMOD_SHIFT}));
            }
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
        },
        kSpeechMs);
    frame_->ProcessCommand(wxID_SAVEAS);
    EXPECT_TRUE(user.Ran()) << "Save As showed no dialog";
}

INSTANTIATE_TEST_SUITE_P(Chinese, FieldValueSpeechTest, ::testing::Values(Language::Chinese));

}  // namespace
