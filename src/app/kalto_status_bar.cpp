/*
 * Keeps the accessible name of the status bar in step with its fields, and turns a position into
 * field texts and a page-turn direction. A field update arrives in DoUpdateStatusText, which
 * repaints through wxStatusBar and then rebuilds the name from SpokenText. The free functions hold
 * no state; StatusPositionCache holds the last position that differed, and DecidePageTurn compares
 * its ordinal with the new one.
 */
#include "app/kalto_status_bar.h"

#include <gtk/gtk.h>
#include <wx/intl.h>

namespace {

AtkObject* AccessibleOf(wxWindow* window)
{
    GtkWidget* widget = window->GetConnectWidget();
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

}  // namespace

KaltoStatusBar::KaltoStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name)
    : wxStatusBar(parent, id, style, name)
{
    SetFieldsCount(FieldCount);
    if (AtkObject* object = AccessibleOf(this))
        atk_object_set_role(object, ATK_ROLE_STATUSBAR);
}

wxString KaltoStatusBar::SpokenText() const
{
    wxString spoken;
    for (int i = 0; i < GetFieldsCount(); ++i) {
        wxString field = GetStatusText(i);
        if (field.empty())
            continue;
        // Testing the result, not the index, avoids a leading separator: "", "Full", "INS" give
        // "Full, INS".
        if (!spoken.empty())
            spoken += ", ";
        spoken += field;
    }
    return spoken;
}

void KaltoStatusBar::DoUpdateStatusText(int number)
{
    // Before the bar has its size (GTK first gives a new window a few
    // pixels) a field's rectangle is empty or negative: there is nothing to
    // repaint yet, and handing it to GTK makes pixman report an invalid
    // rectangle. The size the bar gets next repaints it whole.
    wxRect field;
    if (GetFieldRect(number, field) && field.width > 0 && field.height > 0)
        wxStatusBar::DoUpdateStatusText(number);
    // Runs even when the repaint was skipped, so the name does not depend on the bar having its
    // size.
    if (AtkObject* object = AccessibleOf(this))
        atk_object_set_name(object, SpokenText().utf8_str());
}

void KaltoStatusBar::SetStandardWidths()
{
    // wxWidgets takes negative widths as shares of the free space, here 4 of 11 for the first. The
    // entries follow the order of Field.
    static const int kWidths[FieldCount] = {-4, -2, -2, -1, -1, -1};
    SetStatusWidths(FieldCount, kWidths);
}

bool StatusPosition::operator==(const StatusPosition& o) const
{
    return shownPage == o.shownPage && section == o.section && field == o.field && row == o.row && column == o.column &&
           ordinal == o.ordinal && count == o.count;
}

int ShownPageIndex(int ordinal, int pageCount)
{
    // Of 5 pages, ordinal 3 gives 2, while 0 and 6 give 0. With no pages the result is still 0,
    // which then indexes nothing.
    return ordinal >= 1 && ordinal <= pageCount ? ordinal - 1 : 0;
}

wxString PositionFieldText(const StatusPosition& p)
{
    return wxString::Format(_("Pg %d   Sect %d   Fld %d   %d/%d"), p.shownPage, p.section, p.field, p.ordinal, p.count);
}

wxString RowFieldText(const StatusPosition& p)
{
    return wxString::Format(_("Row %d   Col %d"), p.row, p.column);
}

wxString WidthFieldText(bool fullWidth)
{
    return fullWidth ? _("Full") : _("Half");
}

wxString PaneFieldText(PaneKind active)
{
    return active == PaneKind::Braille ? _("BRL") : _("TXT");
}

wxString TypingFieldText(bool overwrite)
{
    return overwrite ? _("OVR") : _("INS");
}

PageTurn DecidePageTurn(int rememberedOrdinal, int newOrdinal, bool soundsOn)
{
    if (!soundsOn || rememberedOrdinal <= 0 || rememberedOrdinal == newOrdinal)
        return PageTurn::None;
    return newOrdinal < rememberedOrdinal ? PageTurn::Up : PageTurn::Down;
}

StatusPositionCache::Outcome StatusPositionCache::Report(const StatusPosition& now, bool soundsOn)
{
    Outcome outcome;
    if (now == last_)
        return outcome;
    outcome.changed = true;
    // Needs the old ordinal, so it comes before last_ is overwritten: with sounds on, 3 to 5 gives
    // Down.
    outcome.turn = DecidePageTurn(last_.ordinal, now.ordinal, soundsOn);
    last_ = now;
    return outcome;
}
