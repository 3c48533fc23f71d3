// The main window's six-field status bar, the texts of its fields, and the
// rules behind the position fields and the page-turn sounds, kept as plain
// values so that they are tested without a window.
#ifndef KALTO_APP_KALTO_STATUS_BAR_H
#define KALTO_APP_KALTO_STATUS_BAR_H

#include <wx/statusbr.h>
#include <wx/string.h>

#include "document/kalto_pane_kind.h"

// Six fields: position, row and column, translation mode, full or half
// width, active pane, typing mode; proportional widths 4:2:2:1:1:1. The
// toolkit draws the fields itself, so a screen reader meets the bar as a
// status bar whose name is its fields' texts, kept current.
class KaltoStatusBar : public wxStatusBar {
public:
    enum Field { PositionField, RowField, ModeField, WidthField, PaneField, TypingField, FieldCount };

    KaltoStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name);
    // Sets the six proportional widths.
    void SetStandardWidths();
    // What a screen reader hears: the fields that hold text, in order,
    // separated by ", ".
    wxString SpokenText() const;

protected:
    void DoUpdateStatusText(int number) override;
};

// What the position fields show; all 1-based. shownPage is the page's own
// number (restarting where a section restarts numbering), ordinal the page's
// place in the document, count the number of pages.
struct StatusPosition {
    int shownPage = -1;
    int section = -1;
    int field = -1;
    int row = -1;
    int column = -1;
    int ordinal = -1;
    int count = -1;
    bool operator==(const StatusPosition& other) const;
    bool operator!=(const StatusPosition& other) const { return !(*this == other); }
};

// Index of the page record whose number "Pg" shows: ordinal - 1 when the
// ordinal lies within 1..count, else the first page's.
int ShownPageIndex(int ordinal, int pageCount);

// Field texts, through the message catalogue.
wxString PositionFieldText(const StatusPosition& position);  // "Pg %d   Sect %d   Fld %d   %d/%d"
wxString RowFieldText(const StatusPosition& position);       // "Row %d   Col %d"
wxString WidthFieldText(bool fullWidth);                     // "Full" / "Half"
wxString PaneFieldText(PaneKind active);                     // "BRL" / "TXT"
wxString TypingFieldText(bool overwrite);                    // "OVR" / "INS"

enum class PageTurn { None, Up, Down };

// The sound for a move from the remembered page ordinal to a new one: none
// with sounds off, while no page is remembered (0 or less: the first report
// after start-up, New or Open), or within a page; Up towards an earlier page,
// Down towards a later one.
PageTurn DecidePageTurn(int rememberedOrdinal, int newOrdinal, bool soundsOn);

// The last position written to the status bar. A report that changes none
// of the seven values changes nothing at all; any other is remembered and
// says whether the fields are rewritten and which sound plays.
class StatusPositionCache {
public:
    struct Outcome {
        bool changed = false;
        PageTurn turn = PageTurn::None;
    };
    Outcome Report(const StatusPosition& now, bool soundsOn);
    // A new document was set up: the next report sounds no page turn.
    void ForgetPage() { last_.ordinal = -1; }
    const StatusPosition& Last() const { return last_; }

private:
    StatusPosition last_;
};

#endif
