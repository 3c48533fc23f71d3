// The Options and Help menus' commands: forcing translations (custom,
// automatic, manual, locked, merged), overwrite and full width, the pane
// font, the display and sound options, the tutorial and About.
#include "app/kalto_frame.h"

#include <wx/filefn.h>
#include <wx/fontdata.h>
#include <wx/fontdlg.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <memory>

#include "app/kalto_app_globals.h"
#include "app/kalto_config.h"
#include "app/kalto_frame_rules.h"
#include "app/kalto_frame_translation_rules.h"
#include "app/kalto_menus.h"
#include "dialogs/kalto_about.h"
#include "dialogs/kalto_custom_dialog.h"
#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_instant_message_dialog.h"
#include "dialogs/kalto_translate_dialog.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_editor_names.h"
#include "foundation/kalto_globals.h"
#include "framework_document/kalto_file.h"

namespace {

// Manual Translate on the frame's active pane with the edition's dialog.
class PaneManualSession : public ManualTranslationSession {
public:
    // Keeps a reference and two plain pointers and owns none of them, so a session must not
    // outlive the call that builds it.
    PaneManualSession(wxWindow* frame, KaltoEditorModel& pane, KaltoFile* document)
        : frame_(frame), pane_(pane), document_(document)
    {
    }

    void GetSelectionRange(DocNode** start, int* startOffset, DocNode** end, int* endOffset) override
    {
        pane_.GetSelectionRange(start, startOffset, end, endOffset);
    }

    void Select(DocNode* anchor, int anchorOffset, DocNode* caret, int caretOffset) override
    {
        // Anchor and caret move in two steps; the frame stays frozen between them so that the
        // half-made selection is not painted.
        frame_->Freeze();
        pane_.SetAnchorPosition(anchor, anchorOffset);
        pane_.SetCaretPosition(caret, caretOffset);
        frame_->Thaw();
    }

    bool Ask(const ManualDialogRequest& request, ManualDialogAnswer& answer) override
    {
        std::unique_ptr<KaltoTranslateDialog> dialog(
            NewTranslateDialog(request.brailleToText, request.source, request.precededByBoundary,
                               request.followedByBoundary, request.mode, request.fullWidth));
        // On any result but OK the answer is left untouched, so the caller may read it only after
        // true.
        if (dialog->ShowModal() != wxID_OK)
            return false;
        answer.mode = dialog->GetMode();
        answer.fullWidth = dialog->IsFullWidth();
        dialog->GetSourceText(answer.source);
        dialog->GetChosenText(answer.chosen);
        return true;
    }

    bool Apply(const ByteString& source, const ByteString& other, TranslationMode mode) override
    {
        // The pane's call hands back no result here, so success is read from the document: a
        // generation of 7 before and still 7 after means that nothing was changed.
        int generation = document_->GetGeneration();
        pane_.SetSelectionTranslation(&UndoNames[UNDO_MANUAL_TRANSLATION], source, other, mode);
        return document_->GetGeneration() != generation;
    }

private:
    wxWindow* frame_;
    KaltoEditorModel& pane_;
    KaltoFile* document_;
};

// Gives wxLaunchDefaultBrowser, which also takes flags, the one-argument form in which
// openBrowser_ is called.
bool LaunchDefaultBrowser(const wxString& url)
{
    return wxLaunchDefaultBrowser(url, 0);
}

void ToggleDisplayOption(bool& option, const char* key)
{
    // Flipped before it is written, so the stored value is the new one. Without a configuration
    // the option still changes, but only for this run.
    option = !option;
    if (AppConfig)
        WriteDisplayOption(*AppConfig, key, option);
}

}  // namespace

void KaltoFrame::BindTranslationCommands()
{
    using namespace CommandId;
    openBrowser_ = LaunchDefaultBrowser;
    // Qualified in spite of the using directive: inside this member function a plain SwitchPane
    // would find the frame's method first. Any new command id that shares its name with a member
    // needs the same.
    BindCommand(CommandId::SwitchPane, &KaltoFrame::SwitchPane, &KaltoFrame::OnUpdateSwitchPane);
    BindCommand(Overwrite, &KaltoFrame::OnOverwrite, &KaltoFrame::OnUpdateOverwrite);
    BindCommand(FullWidth, &KaltoFrame::OnFullWidth, &KaltoFrame::OnUpdateFullWidth);
    BindCommand(CustomTranslation, &KaltoFrame::OnCustomTranslation, &KaltoFrame::OnUpdateCustomTranslation);
    BindCommand(ManualTranslate, &KaltoFrame::OnManualTranslate, &KaltoFrame::OnUpdateNeedsSelection);
    BindCommand(LockTranslation, &KaltoFrame::OnLockTranslation);
    BindCommand(Font, &KaltoFrame::OnFont);
    BindCommand(ParagraphMarks, &KaltoFrame::OnParagraphMarks, &KaltoFrame::OnUpdateParagraphMarks);
    BindCommand(HighlightPhraseModes, &KaltoFrame::OnHighlightPhraseModes, &KaltoFrame::OnUpdateHighlightPhraseModes);
    BindCommand(PageFlipSoundEffect, &KaltoFrame::OnPageFlipSound, &KaltoFrame::OnUpdatePageFlipSound);
    BindCommand(wxID_HELP, &KaltoFrame::OnUserTutorial);
    BindCommand(wxID_ABOUT, &KaltoFrame::OnAbout);
}

void KaltoFrame::ShowInstantMessage(const wxString& message)
{
    // One box for every announcement: the next replaces the one still up.
    if (!announcement_)
        announcement_ = new KaltoInstantMessageDialog(this, message);
    // Runs for a box just created as well as for one reused, so both take the same path to the
    // screen.
    announcement_->Announce(message);
}

// ---- Typing modes ----

void KaltoFrame::OnOverwrite(wxCommandEvent&)
{
    // One global flag serves both panes. It is flipped first because the panes, the status field
    // and the announcement all take their value from it.
    OverwriteMode = !OverwriteMode;
    GetActivePane()->Model().SetOverwrite(OverwriteMode);
    GetInactivePane()->Model().SetOverwrite(OverwriteMode);
    UpdateOverwriteStatus();
    ShowInstantMessage(OverwriteMode ? _("Overwrite Mode") : _("Insert Mode"));
}

void KaltoFrame::OnFullWidth(wxCommandEvent&)
{
    document_->SetFullWidth(!document_->IsFullWidth());
    UpdateWidthStatus();
    // Read back from the document after the change, like the status field, so the message tells
    // what the document now holds.
    ShowInstantMessage(document_->IsFullWidth() ? _("Full-Width") : _("Half-Width"));
}

// ---- Forcing translations ----

void KaltoFrame::OnCustomTranslation(wxCommandEvent&)
{
    const PaneKind active = document_->ActivePane();
    // Remembered before anything is activated: ActivateTextPane below changes which pane is
    // active, and the way back depends on where the command began.
    const bool fromBraille = active == PaneKind::Braille;
    DocNode* caret = nullptr;
    int caretOffset = 0;
    GetActivePane()->Model().GetCaretPosition(&caret, &caretOffset);
    CustomTranslationTarget target;
    // Without a target at the caret the command ends here, before a dialog is shown.
    if (!ChooseCustomTranslationTarget(active, caret, caretOffset, target))
        return;
    KaltoCustomDialog dialog(target.text);
    if (dialog.ShowModal() == wxID_CANCEL)
        return;
    ByteString text;
    ByteString braille;
    dialog.GetText(text);
    dialog.GetBraille(braille);
    // The translation is given for text, so the text pane does the work;
    // the braille pane gets the focus back afterwards.
    if (fromBraille)
        ActivateTextPane();
    KaltoEditorModel& textModel = textPane_->Model();
    textModel.SetAnchorPosition(target.node, target.offset);
    // The end is measured from the text the dialog returned, not from the text it was opened with.
    // With an offset of 4 and a CharCount of 5 the anchor stands at 4 and the caret at 9.
    textModel.SetCaretPosition(target.node, target.offset + text.CharCount());
    textModel.SetSelectionTranslation(&UndoNames[UNDO_CUSTOM_TRANSLATION], text, braille, DefaultPhraseMode);
    if (fromBraille)
        ActivateBraillePane();
}

void KaltoFrame::OnManualTranslate(wxCommandEvent&)
{
    // Lives on the stack for this one command; RunManualTranslation reaches the pane, the dialog
    // and the document only through it.
    PaneManualSession session(this, GetActivePane()->Model(), document_.get());
    RunManualTranslation(session, document_->ActivePane());
}

void KaltoFrame::OnLockTranslation(wxCommandEvent&)
{
    KaltoEditorModel& pane = GetActivePane()->Model();
    // The question comes only when nothing is selected, since the same LockTranslation call then
    // covers the whole document. Every answer but Yes leaves the document alone.
    if (pane.IsSelectionEmpty() &&
        KaltoMessageBox(_("There is no selected text.  Do you want to lock all translations inside this document?"),
                        wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    pane.LockTranslation();
}

// ---- Font and display options ----

void KaltoFrame::OnFont(wxCommandEvent&)
{
    KaltoEditor* pane = GetActivePane();
    wxFontData data;
    data.SetInitialFont(pane->GetFont());
    // Underline, strikeout and colour are not offered; the setting stored below has room for face,
    // size, weight and family only.
    data.EnableEffects(false);
    wxFontDialog dialog(this, data);
    // Declared after the dialog and therefore destroyed before it, while the dialog it was given
    // still exists.
    ModalFocusReturn focus(this, &dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxFont font = dialog.GetFontData().GetChosenFont();
    if (!font.IsOk())
        return;
    PaneKind kind = document_->ActivePane();
    // The bounds the next start reads the stored size with hold at once: a
    // font of thousands of points would leave the pane unusable.
    font.SetPointSize(UsablePointSize(font.GetPointSize(), kind));
    // The pane takes the font before the configuration is looked at, so the choice holds for this
    // run even when it cannot be stored.
    pane->SetPaneFont(font);
    if (!AppConfig)
        return;
    // Built from the font after its size was bounded, so the stored size is the one on screen. The
    // numeric weight is cast rather than rounded to a named one, which keeps weights such as 450.
    PaneFontSetting setting{font.GetFaceName(), font.GetPointSize(), static_cast<wxFontWeight>(font.GetNumericWeight()),
                            font.GetFamily()};
    WritePaneFont(*AppConfig, kind, setting);
}

void KaltoFrame::OnParagraphMarks(wxCommandEvent&)
{
    // The toggle has to come first: both panes are then handed the new value, the inactive one
    // too, so they never show different settings.
    ToggleDisplayOption(ShowParagraphMarks, ConfigKey::ShowMarks);
    GetActivePane()->Model().SetShowMarks(ShowParagraphMarks);
    GetInactivePane()->Model().SetShowMarks(ShowParagraphMarks);
}

void KaltoFrame::OnHighlightPhraseModes(wxCommandEvent&)
{
    ToggleDisplayOption(ShowPhraseModes, ConfigKey::ShowModes);
    GetActivePane()->Model().SetShowModes(ShowPhraseModes);
    GetInactivePane()->Model().SetShowModes(ShowPhraseModes);
}

void KaltoFrame::OnPageFlipSound(wxCommandEvent&)
{
    // No pane is told: UpdatePositionStatus passes the flag along with each position report, so
    // the change takes effect at the next one.
    ToggleDisplayOption(PageFlipSound, ConfigKey::PageFlipSound);
}

// ---- Help ----

void KaltoFrame::OnUserTutorial(wxCommandEvent&)
{
    const wxString folder = wxString::FromUTF8(ExecutableDirectory.Data(), ExecutableDirectory.Length());
    // The catalogue names the page written in its language, staged beside
    // the English one.
    const wxString page = TutorialPagePath(folder, _("tutorial.html"));
    bool opened = false;
    // A missing page or an unset openBrowser_ leaves opened false, as a failed start does, so all
    // three end in the one message below. The log is silenced for this block only and works again
    // before that message is shown.
    if (wxFileExists(page) && openBrowser_) {
        // The toolkit's own report of a failed start would be a second message.
        wxLogNull quiet;
        opened = openBrowser_(wxS("file://") + page);
    }
    if (!opened)
        KaltoMessageBox(wxString::Format(_("Unable to open the user tutorial in a web browser. The tutorial is the "
                                           "file %s."),
                                         page),
                        wxOK | wxICON_ERROR, this);
}

void KaltoFrame::OnAbout(wxCommandEvent&)
{
    // The factory hands over a raw pointer; holding it here destroys the dialog when the handler
    // returns, after the modal loop has ended.
    std::unique_ptr<KaltoDialog> about(NewAboutDialog({AppIcon, OrvaneLogo, TesmarLogo}));
    about->ShowModal();
}
