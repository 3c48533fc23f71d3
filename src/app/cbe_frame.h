// CbeFrame: the Cantonese edition's main window. It fills the Braille Mode
// submenu with the six translation modes, sets and announces the mode for
// new text, and names that mode in the status bar.
#ifndef KALTO_APP_CBE_FRAME_H
#define KALTO_APP_CBE_FRAME_H

#include "app/kalto_frame.h"

class CbeFrame : public KaltoFrame {
public:
    explicit CbeFrame(const wxSize& size) : KaltoFrame(size) {}

protected:
    void AppendBrailleModeItems(wxMenu* menu) override;
    void BindBrailleModeHandlers() override;
    wxString GetBrailleModeName() override;
    // Cantonese braille files reach the braille pane with the lower-case
    // forms inside syllable cells folded to their upper forms, while the
    // document's mode is Cantonese.
    void LoadPlainText(const wxString& extension, const ByteString& text, ProgressCallback progress,
                       void* progressData) override;
    void InsertPlainText(const wxString& extension, const ByteString& text, ProgressCallback progress,
                         void* progressData) override;

private:
    // The text as the braille pane is to take it.
    ByteString NormalisedPlainText(const wxString& extension, const ByteString& text) const;
    void OnBrailleMode(wxCommandEvent& event);
    void OnUpdateBrailleMode(wxUpdateUIEvent& event);
};

#endif
