// The Options and Help commands on the main window under Xvfb with a window
// manager: Lock Translation's question, Custom Translation from the braille
// pane, the font of the active pane alone, the stored display options, the
// tutorial through a recording browser and the About box from the Help menu.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/fontdlg.h>
#include <wx/icon.h>
#include <wx/modalhook.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>

#include <memory>
#include <string>
#include <vector>

#include "../dialogs/dialog_test_support.h"
#include "announcement_typing.h"
#include "app/kalto_app_globals.h"
#include "app/kalto_config.h"
#include "app/kalto_menus.h"
#include "app/kalto_status_bar.h"
#include "dialogs/kalto_accessible.h"
#include "editor/kalto_editor.h"
#include "frame_fixture.h"
#include "framework_document/kalto_file.h"
#include "kalto_test_catalogue.h"

namespace {

using kalto_test::PhrasesText;
using kalto_test::PressKey;
using kalto_test::ShownAnnouncement;
using kalto_test::WaitFor;

const char kHongKong[] = "\xe9\xa6\x99\xe6\xb8\xaf";  // two characters, one word

// The modal dialog now on screen as the toolkit knows it.
wxDialog* ShownDialog()
{
    // The toolkit's list also holds the main window and boxes that are not modal, so both the cast
    // and IsModal() are needed. With no modal dialog up the result is null, which the tests also
    // use to check that a dialog has gone or never came.
    for (wxWindow* top : wxTopLevelWindows) {
        wxDialog* dialog = dynamic_cast<wxDialog*>(top);
        if (dialog && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

// Walks the document's linked nodes from the head and keeps, in document order, those that are
// phrases. The tests gather the list again after a command instead of relying on nodes they found
// before it.
std::vector<DocNode*> Phrases(KaltoFile* document)
{
    std::vector<DocNode*> phrases;
    for (DocNode* n = document->Head(); n; n = n->Next()) {
        if (n->AsPhrase())
            phrases.push_back(n);
    }
    return phrases;
}

// Answers the font dialog with a chosen font, as a user picking one does.
class FontChoice : public wxModalDialogHook {
public:
    // endCode wxID_CANCEL: the user cancels instead.
    explicit FontChoice(const wxFont& font, int endCode = wxID_OK) : font_(font), endCode_(endCode) { Register(); }
    ~FontChoice() override { Unregister(); }
    int shown = 0;
    wxFont initial;

protected:
    // The toolkit calls this before it shows a modal dialog. Any result but wxID_NONE becomes
    // ShowModal()'s result and the dialog never appears, so the caller goes on at once as if the
    // user had answered.
    int Enter(wxDialog* dialog) override
    {
        wxFontDialog* fonts = dynamic_cast<wxFontDialog*>(dialog);
        // Other dialogs are let through, to be shown as usual.
        if (!fonts)
            return wxID_NONE;
        ++shown;
        // Taken before the chosen font is set, so it holds what the caller offered as the starting
        // font.
        initial = fonts->GetFontData().GetInitialFont();
        // On Cancel the dialog's data stays as the caller left it, and font_ is not used.
        if (endCode_ == wxID_OK)
            fonts->GetFontData().SetChosenFont(font_);
        return endCode_;
    }
    // The base class declares this pure virtual, so it must be defined even with nothing to do.
    void Exit(wxDialog*) override {}

private:
    wxFont font_;
    int endCode_;
};

// Counts the menus the window opens.
class MenuOpenWatcher : public wxEvtHandler {
public:
    explicit MenuOpenWatcher(wxFrame* frame) : frame_(frame)
    {
        Bind(wxEVT_MENU_OPEN, &MenuOpenWatcher::OnOpen, this);
        // A pushed handler stands before the frame in the event chain, so it sees the menu event
        // first.
        frame_->PushEventHandler(this);
    }
    // The handler must be out of the chain before it is destroyed, so the frame has to outlive the
    // watcher. RemoveEventHandler() unlinks it without deleting it, as a watcher on the stack
    // needs.
    ~MenuOpenWatcher() override { frame_->RemoveEventHandler(this); }
    int opened = 0;

private:
    void OnOpen(wxMenuEvent& event)
    {
        ++opened;
        // Without Skip() the event would stop here and the frame's own menu handling would not
        // run.
        event.Skip();
    }
    wxFrame* frame_;
};

// Adds two shortcuts to the main window fixture: one puts text in through the text pane's model,
// without key events, and the other sends a menu command straight to the frame.
class TranslationCommandsTest : public MainWindowTest {
protected:
    // The window shown with the text typed into the text pane.
    void ShowWithText(const char* text)
    {
        Build();
        ASSERT_TRUE(Show());
        frame_->GetTextPane()->Model().InsertTextAtCaret(nullptr, text);
        // The panes catch up once the edit's command is over.
        wxTheApp->ProcessPendingEvents();
    }
    void Command(int id)
    {
        // The event is handled before ProcessWindowEvent() returns, so a test can check the result
        // on its next line without waiting. It needs no keyboard focus either, which lets some
        // tests use a window that was built but not shown.
        wxCommandEvent event(wxEVT_MENU, id);
        frame_->ProcessWindowEvent(event);
    }
};

TEST_F(TranslationCommandsTest, LockWithNothingSelectedAsksFirst)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    ShowWithText("Hong Kong \xe9\xa6\x99\xe6\xb8\xaf");
    KaltoFile* document = frame_->GetDocument();
    // Inserting the text may have left undo steps. Starting from none lets the counts below stand
    // for lock commands alone: 0 after Cancel, 1 after OK, 2 after the lock with a selection.
    document->ClearUndo();
    // The empty selection is what brings the question, so it is made certain before the key is
    // pressed.
    ASSERT_TRUE(frame_->GetBraillePane()->Model().IsSelectionEmpty());
    {
        kalto_test::MessageBoxAnswers answers({wxID_CANCEL});
        PressKey(WXK_F12);
        ASSERT_TRUE(WaitFor([&] { return answers.seen.size() == 1; }));
        EXPECT_EQ(answers.seen[0].message,
                  "There is no selected text.  Do you want to lock all translations inside this document?");
        EXPECT_TRUE(answers.seen[0].style & wxICON_QUESTION);
        EXPECT_EQ(answers.seen[0].parent, frame_);
    }
    for (DocNode* phrase : Phrases(document))
        EXPECT_FALSE(phrase->AsPhrase()->locked) << "No locks nothing";
    EXPECT_EQ(document->UndoStepCount(), 0);
    {
        kalto_test::MessageBoxAnswers answers({wxID_OK});
        PressKey(WXK_F12);
        // The undo step marks the end of the command; the key press alone does not mean that the
        // locking is done.
        ASSERT_TRUE(WaitFor([&] { return document->UndoStepCount() == 1; }));
        EXPECT_EQ(answers.seen.size(), 1u);
    }
    for (DocNode* phrase : Phrases(document))
        EXPECT_TRUE(phrase->AsPhrase()->locked);
    // With a selection there is no question.
    KaltoEditor* braille = frame_->GetBraillePane();
    braille->Model().MoveToDocumentStart();
    braille->Model().StartSelection();
    braille->Model().MoveToDocumentEnd();
    kalto_test::MessageBoxAnswers none;
    PressKey(WXK_F12);
    // Waiting for the second step proves that the command ran. Without it the list of questions
    // could be empty just because the key had not been handled yet.
    ASSERT_TRUE(WaitFor([&] { return document->UndoStepCount() == 2; }));
    EXPECT_TRUE(none.seen.empty());
}

TEST_F(TranslationCommandsTest, CustomTranslationFromTheBraillePaneAppliesInTheTextPane)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    ShowWithText(kHongKong);
    KaltoEditor* braille = frame_->GetBraillePane();
    // The typed text has to form a single phrase, or front() would not stand for all of it; the
    // next line makes sure.
    DocNode* phrase = Phrases(frame_->GetDocument()).front();
    ASSERT_EQ(std::string(phrase->AsPhrase()->text.Data()), kHongKong);
    // A caret inside the phrase, not at its start, shows that the dialog is offered the whole
    // phrase and not just the part after the caret.
    braille->Model().SetCaretPosition(phrase, 1);
    ASSERT_TRUE(WaitForFocus(braille));
    // Brings the state of the menu commands up to date with the new caret before the shortcut is
    // pressed.
    frame_->UpdateWindowUI();

    wxString offered;
    // Set up before the key press, because the dialog runs its own modal loop and the callback has
    // to work inside it. It reads the offered text first, then types the braille and accepts with
    // Return.
    kalto_test::WhenModalShown apply([&](GtkWindow*) {
        wxDialog* dialog = ShownDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(GetAccessibleName(dialog), "Custom Translation");
        offered = kalto_test::Child<wxTextCtrl>(dialog, "Text:")->GetValue();
        kalto_test::Type("ab");
        PressKey(WXK_RETURN);
    });
    PressKey(WXK_F11, wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return apply.Ran() && frame_->GetDocument()->CanUndo(); }));
    EXPECT_EQ(offered, wxString::FromUTF8(kHongKong)) << "the whole phrase, whatever the braille caret";
    // Looked up afresh, as the command may have put another node in the phrase's place. The text
    // and its Cantonese mode stay; the braille becomes "ab" and the phrase is locked.
    DocNode* custom = Phrases(frame_->GetDocument()).front();
    EXPECT_EQ(std::string(custom->AsPhrase()->text.Data()), kHongKong);
    EXPECT_EQ(std::string(custom->AsPhrase()->braille.Data()), "ab");
    EXPECT_TRUE(custom->AsPhrase()->locked);
    EXPECT_EQ(custom->AsPhrase()->mode, TranslationMode::Cantonese);
    ByteString step;
    frame_->GetDocument()->GetUndoLabel(step);
    EXPECT_STREQ(step.Data(), "custom translation");
    // The braille pane is the working pane again, and the window repaints.
    EXPECT_TRUE(WaitForFocus(braille));
    // Checked after the focus is back: a window left frozen would hold the right document but not
    // draw it.
    EXPECT_TRUE(WaitFor([&] { return !frame_->IsFrozen() && !frame_->IsThawPending(); }));
}

TEST_F(TranslationCommandsTest, TheFontGoesToTheActivePaneAndItsKeysAlone)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    KaltoEditor* braille = frame_->GetBraillePane();
    KaltoEditor* text = frame_->GetTextPane();
    // The window starts in the braille pane, so F6 brings the focus to the text pane, whose font
    // the command should then change.
    PressKey(WXK_F6);
    ASSERT_TRUE(WaitForFocus(text));
    const wxFont brailleFont = braille->GetFont();
    const wxFont textFont = text->GetFont();
    // Size, face and weight are all given so that each can be found again in the stored keys: 17
    // points bold is stored as size=17 and weight=700.
    wxFont chosen(wxFontInfo(17).Family(wxFONTFAMILY_SWISS).FaceName("DejaVu Sans").Bold());
    {
        FontChoice choice(chosen);
        Command(CommandId::Font);
        EXPECT_EQ(choice.shown, 1);
        EXPECT_EQ(choice.initial, textFont) << "the dialog starts from the pane's font";
    }
    EXPECT_EQ(text->GetFont().GetPointSize(), 17);
    EXPECT_EQ(text->GetFont().GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(braille->GetFont(), brailleFont);
    std::string stored = config_.Contents();
    EXPECT_NE(stored.find("[font/text]\nname=DejaVu Sans\nsize=17\nweight=700\n"), std::string::npos) << stored;
    // The braille pane has no group at all in the stored settings, which shows that its font was
    // not written along with the other pane's.
    EXPECT_EQ(stored.find("[font/braille]"), std::string::npos) << stored;

    // Cancel changes nothing.
    {
        FontChoice cancel(wxFont(wxFontInfo(30)), wxID_CANCEL);
        Command(CommandId::Font);
        EXPECT_EQ(cancel.shown, 1);
    }
    EXPECT_EQ(text->GetFont().GetPointSize(), 17);
    // Comparing the whole contents also catches a cancelled dialog that writes the other pane's
    // keys.
    EXPECT_EQ(config_.Contents(), stored);
}

// A size past what the next start would read back is lowered at once, to the
// same bound, in the pane and in the stored keys alike.
TEST_F(TranslationCommandsTest, AHugeFontSizeIsLoweredAtOnceToTheBoundTheNextStartUses)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    KaltoEditor* braille = frame_->GetBraillePane();
    {
        // 3000 points is far past the bound. The pane must show kMaxFontPoints and the stored key
        // must read size=256, so the two checks together also tie the constant to that number.
        FontChoice choice(wxFont(wxFontInfo(3000).Family(wxFONTFAMILY_TELETYPE).FaceName("DejaVu Sans Mono")));
        Command(CommandId::Font);
        EXPECT_EQ(choice.shown, 1);
    }
    EXPECT_EQ(braille->GetFont().GetPointSize(), kMaxFontPoints);
    EXPECT_EQ(braille->GetFont().GetFaceName(), "DejaVu Sans Mono");
    std::string stored = config_.Contents();
    EXPECT_NE(stored.find("[font/braille]\nname=DejaVu Sans Mono\nsize=256\n"), std::string::npos) << stored;
    // What the next start reads is what the pane shows now.
    EXPECT_EQ(ReadPaneFont(config_.Config(), PaneKind::Braille).pointSize, braille->GetFont().GetPointSize());
    // The pane has to be able to draw at the largest size it accepts, not just report it.
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(frame_));
    EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, wxS("braille_font_at_its_bound")).empty());
}

TEST_F(TranslationCommandsTest, DisplayOptionsAreStoredAtEachToggle)
{
    Build();
    // One toggle each: paragraph marks and phrase modes start off and turn on, while the page
    // sound starts on and turns off. The settings are read after all three, with the window still
    // open.
    Command(CommandId::ParagraphMarks);
    Command(CommandId::HighlightPhraseModes);
    Command(CommandId::PageFlipSoundEffect);
    EXPECT_TRUE(ShowParagraphMarks);
    EXPECT_TRUE(ShowPhraseModes);
    EXPECT_FALSE(PageFlipSound);
    // Marks are checked here in the braille pane and, after the second toggle, in the text pane,
    // as the option belongs to both.
    EXPECT_TRUE(frame_->GetBraillePane()->Model().Display().showMarks);
    EXPECT_TRUE(frame_->GetTextPane()->Model().Display().showModes);
    std::string stored = config_.Contents();
    EXPECT_NE(stored.find("[alarm]\npage=0\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("[show]\nmark=1\nmode=1\n"), std::string::npos) << stored;
    // The menu's check marks follow the options only when the window's update handlers run.
    frame_->UpdateWindowUI();
    EXPECT_TRUE(frame_->GetMenuBar()->FindItem(CommandId::ParagraphMarks)->IsChecked());
    EXPECT_FALSE(frame_->GetMenuBar()->FindItem(CommandId::PageFlipSoundEffect)->IsChecked());
    Command(CommandId::ParagraphMarks);
    EXPECT_FALSE(frame_->GetTextPane()->Model().Display().showMarks);
    EXPECT_NE(config_.Contents().find("mark=0"), std::string::npos);
}

TEST_F(TranslationCommandsTest, OverwriteAndFullWidthToggleWithTheirAnnouncements)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    // The rows build on each other. Insert goes to overwrite and back, then Alt+0 to full width
    // and back, so the checks after the loop find both modes as they started.
    const struct {
        int key;
        int modifiers;
        int field;
        const char* status;
        const char* announcement;
    } steps[] = {
        {WXK_INSERT, wxMOD_NONE, KaltoStatusBar::TypingField, "OVR", "Overwrite Mode"},
        {WXK_INSERT, wxMOD_NONE, KaltoStatusBar::TypingField, "INS", "Insert Mode"},
        {'0', wxMOD_ALT, KaltoStatusBar::WidthField, "Full", "Full-Width"},
        {'0', wxMOD_ALT, KaltoStatusBar::WidthField, "Half", "Half-Width"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.announcement);
        PressKey(step.key, step.modifiers);
        ASSERT_TRUE(WaitFor([&] { return ShownAnnouncement() != nullptr; }));
        // The box is found by the name that a screen reader gets, so this covers the spoken text
        // too.
        EXPECT_EQ(GetAccessibleName(ShownAnnouncement()), step.announcement);
        EXPECT_EQ(StatusText(step.field), step.status);
        // The announcement goes by itself.
        ASSERT_TRUE(WaitFor([&] { return ShownAnnouncement() == nullptr; }));
    }
    EXPECT_FALSE(OverwriteMode);
    EXPECT_FALSE(frame_->GetDocument()->IsFullWidth());
}

// Every key typed while a mode's announcement is up reaches the pane, in
// order, and takes the new mode: a key 0.1, 0.3 and 0.8 s after Insert and
// after Alt+0.
TEST_F(TranslationCommandsTest, KeysTypedWhileAnAnnouncementIsUpReachThePane)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    KaltoEditor* text = frame_->GetTextPane();
    frame_->ActivateTextPane();
    ASSERT_TRUE(WaitForFocus(text));
    for (char key : std::string("abc"))
        PressKey(key);
    // The keys arrive through the event loop, so the text must be complete before the caret is
    // moved and overwriting starts.
    ASSERT_TRUE(WaitFor([&] { return PhrasesText(frame_->GetDocument()) == "abc"; }))
        << PhrasesText(frame_->GetDocument());
    // The document carries over from row to row, so each expected text is the one before plus the
    // new keys. Only the first row replaces: from the start, "xyz" takes the place of "abc", and
    // the caret then stands at the end.
    const struct {
        int key;
        int modifiers;
        const char* announcement;
        const char* typed;
        const char* then;
    } steps[] = {
        // Overwrite from the start: the keys replace what stood there.
        {WXK_INSERT, wxMOD_NONE, "Overwrite Mode", "xyz", "xyz"},
        {WXK_INSERT, wxMOD_NONE, "Insert Mode", "klm", "xyzklm"},
        {'0', wxMOD_ALT, "Full-Width", "pqr", "xyzklmpqr"},
        {'0', wxMOD_ALT, "Half-Width", "stu", "xyzklmpqrstu"},
    };
    PressKey(WXK_HOME);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.announcement);
        // Made before the mode key is pressed, so that it is ready when the announcement comes up.
        kalto_test::TypingOn typing(kalto_test::TypedOn(step.typed));
        typing.After([&] { PressKey(step.key, step.modifiers); });
        ASSERT_TRUE(WaitFor([&] { return typing.Done(); }, 10000));
        EXPECT_TRUE(WaitFor([&] { return PhrasesText(frame_->GetDocument()) == step.then; }, 10000))
            << PhrasesText(frame_->GetDocument());
        EXPECT_EQ(typing.announced, step.announcement);
        // One entry for each of the three typed keys. A false would mean that the key came after
        // the box had gone, and the row would then have tested nothing.
        EXPECT_EQ(typing.whileUp, std::vector<bool>(3, true)) << "every key is typed while the announcement is up";
        // The announcement must leave the focus in the pane; otherwise the keys would go to the
        // box.
        EXPECT_EQ(wxWindow::FindFocus(), text);
        ASSERT_TRUE(WaitFor([&] { return ShownAnnouncement() == nullptr; }));
    }
    EXPECT_FALSE(OverwriteMode);
    EXPECT_FALSE(frame_->GetDocument()->IsFullWidth());
}

// The announcement boxes there are, shown or not.
size_t AnnouncementBoxes()
{
    size_t boxes = 0;
    // The toolkit keeps hidden windows in this list until they are destroyed, so a box that was
    // only hidden still counts. Each comparison adds 1 for such a box and 0 for any other window.
    for (wxWindow* window : wxTopLevelWindows)
        boxes += dynamic_cast<KaltoInstantMessageDialog*>(window) != nullptr;
    return boxes;
}

// A mode changed again while its announcement is up is announced in the
// same box; the window closed under it takes it along, and nothing of it
// runs afterwards.
TEST_F(TranslationCommandsTest, AnAnnouncementIsReplacedAndGoesWithTheWindow)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    PressKey(WXK_INSERT);
    ASSERT_TRUE(WaitFor([&] { return ShownAnnouncement() != nullptr; }));
    PressKey('0', wxMOD_ALT);
    // Waits on the document and not on the box, since the first announcement is still up and would
    // meet a wait for any box at once.
    ASSERT_TRUE(WaitFor([&] { return frame_->GetDocument()->IsFullWidth(); }));
    ASSERT_NE(ShownAnnouncement(), nullptr);
    EXPECT_EQ(GetAccessibleName(ShownAnnouncement()), "Full-Width");
    EXPECT_EQ(AnnouncementBoxes(), 1u);
    Close();
    // The toolkit destroys top-level windows later, from the event loop, so the box may outlast
    // the Close() call for a moment.
    EXPECT_TRUE(WaitFor([] { return AnnouncementBoxes() == 0; }));
    // Past the time the box would have stayed up.
    wxStopWatch closed;
    // Used for its delay alone, so the result is not checked. Unlike a plain sleep it keeps events
    // running, and a timer left over from the box would get its chance to fire.
    WaitFor([&] { return closed.Time() > 2 * KaltoInstantMessageDialog::kShowMilliseconds; });
    EXPECT_EQ(AnnouncementBoxes(), 0u);
}

TEST_F(TranslationCommandsTest, TheTutorialOpensInTheBrowserFromBesideTheProgram)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    std::vector<wxString> opened;
    // Returning true reports that a browser opened the page, so no real browser starts and no
    // error box is due.
    frame_->SetBrowserLauncher([&](const wxString& url) {
        opened.push_back(url);
        return true;
    });
    ASSERT_TRUE(Show());
    PressKey(WXK_F1);
    ASSERT_TRUE(WaitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0], wxS("file://" KALTO_STAGE_DIR "/tutorial.html"));
    EXPECT_TRUE(wxFileExists(opened[0].Mid(7))) << "the staged page";
    EXPECT_EQ(ShownDialog(), nullptr) << "an opened page needs no word";
}

// Without a browser the user is told, and told where the page is, in the
// interface's language; the Chinese interface opens the Chinese page.
TEST_F(TranslationCommandsTest, WithNoBrowserTheTutorialSaysWhereItsPageIs)
{
    const struct {
        bool chinese;
        const char* page;
    } cases[] = {
        {false, KALTO_STAGE_DIR "/tutorial.html"},
        {true, KALTO_STAGE_DIR "/tutorial.zh_TW.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Held by pointer so that only the Chinese row has a catalogue. It is made before Build(),
        // so the window is built under it, and it lasts to the end of the row.
        std::unique_ptr<kalto_test::StagedChineseCatalogue> chinese;
        if (c.chinese)
            chinese = std::make_unique<kalto_test::StagedChineseCatalogue>();
        Build();
        std::vector<wxString> opened;
        frame_->SetBrowserLauncher([&](const wxString& url) {
            opened.push_back(url);
            return false;  // no browser is set up
        });
        kalto_test::MessageBoxSeen seen;
        // The command goes in directly because this window is never shown. The macro answers the
        // message box with OK and records what it said.
        wxTEST_DIALOG(Command(wxID_HELP), kalto_test::ExpectMessageBox(wxID_OK, &seen));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], wxS("file://") + wxString::FromUTF8(c.page));
        EXPECT_TRUE(seen.shown);
        // The expected text is looked up through the same catalogue, so one comparison serves both
        // languages.
        EXPECT_EQ(seen.message,
                  wxString::Format(wxGetTranslation("Unable to open the user tutorial in a web browser. The "
                                                    "tutorial is the file %s."),
                                   wxString::FromUTF8(c.page)));
        // Needed beside the comparison above: a translation that had lost its %s would drop the
        // path from both sides and still match.
        EXPECT_TRUE(seen.message.Contains(wxString::FromUTF8(c.page))) << seen.message;
        EXPECT_TRUE(seen.style & wxICON_ERROR);
        // The launcher refers to this row's opened list, and the next row builds its own window,
        // so this one has to go first.
        Close();
    }
}

// Start-up's icon and logos, all three the same stand-in, taken back at the
// end of the test.
class StartUpIcons {
public:
    StartUpIcons() : icon_(wxArtProvider::GetIcon(wxART_INFORMATION, wxART_MESSAGE_BOX))
    {
        // The globals point into this object, so it has to outlive the window's use of them.
        // Clearing them in the destructor keeps later tests from following a pointer to a
        // destroyed icon.
        AppIcon = OrvaneLogo = TesmarLogo = &icon_;
    }
    ~StartUpIcons() { AppIcon = OrvaneLogo = TesmarLogo = nullptr; }

private:
    wxIcon icon_;
};

TEST_F(TranslationCommandsTest, TheAboutBoxOpensFromTheHelpMenuWithStartUpsIcons)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    // Declared before the window is built, so the icons are there whenever the window or its About
    // box asks for them.
    StartUpIcons icons;
    Build();
    ASSERT_TRUE(Show());
    wxString title;
    std::vector<wxString> lines;
    size_t pictures = 0;
    // Runs while the box is up, and Return then closes it. The title, labels and picture count are
    // copied out, because the dialog may be gone by the time they are compared.
    kalto_test::WhenModalShown about([&](GtkWindow* window) {
        wxDialog* dialog = ShownDialog();
        ASSERT_NE(dialog, nullptr);
        title = GetAccessibleName(dialog);
        pictures = kalto_test::Children<wxStaticBitmap>(dialog).size();
        for (wxStaticText* line : kalto_test::Children<wxStaticText>(dialog))
            lines.push_back(line->GetLabel());
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, wxS("about_from_help_menu")).empty());
        PressKey(WXK_RETURN);
    });
    {
        // The next key must not be sent until the menu is open, or the pane would get it as
        // typing. The block ends here so that the watcher leaves the frame before the About box
        // comes up.
        MenuOpenWatcher menus(frame_);
        PressKey('H', wxMOD_ALT);
        ASSERT_TRUE(WaitFor([&] { return menus.opened > 0; })) << "the Help menu opens";
    }
    PressKey('A');
    // Both conditions are needed: the callback only sends Return, and the box is still closing for
    // a while after it has run.
    ASSERT_TRUE(WaitFor([&] { return about.Ran() && ShownDialog() == nullptr; }));
    EXPECT_EQ(title, "About Kalto");
    // One picture for each of the three globals. They share one icon, so the count is checked but
    // not which is which.
    EXPECT_EQ(pictures, 3u);
    // Guards the index below; with fewer labels, lines[1] would read past the end.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Version 2.3.0");
    EXPECT_TRUE(WaitForFocus(frame_->GetBraillePane())) << "the focus comes back to the pane";
}

}  // namespace
