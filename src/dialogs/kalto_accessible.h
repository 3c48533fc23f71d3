// Accessible names through ATK. The toolkit's accessibility classes are not
// part of the GTK build, so a window's name reaches a screen reader through
// the ATK object that GTK keeps for the window's widget.
#ifndef KALTO_DIALOGS_KALTO_ACCESSIBLE_H
#define KALTO_DIALOGS_KALTO_ACCESSIBLE_H

#include <wx/string.h>

typedef struct _PangoLayout PangoLayout;

class wxDataViewCtrl;
class wxListBox;
class wxWindow;

// Gives the window its name twice: as its toolkit window name and as the
// name a screen reader announces. For a top-level window the name goes to the
// frame itself, for a text field to the widget that takes the focus. An empty
// name is set as given.
void SetAccessibleName(wxWindow* window, const wxString& name);

// Gives only the name a screen reader announces, for a control whose toolkit
// window name stays what it was (a preview that callers find as "text").
void SetSpokenName(wxWindow* window, const wxString& name);

// Gives the window a description, which a screen reader reads after its
// name: for a dialog, when it opens, in place of the lines that name no
// control where it finds none it would read (it skips lines of fewer than
// three words, and so every Chinese sentence).
void SetSpokenDescription(wxWindow* window, const wxString& description);

// What a screen reader hears as the window's name: the ATK name of the same
// widget that SetAccessibleName names (GTK's own name when none was set).
wxString GetAccessibleName(wxWindow* window);

// Reports the top-level window to a screen reader as a dialog; GTK reports
// the toolkit's dialogs as plain frames.
void ReportAsDialog(wxWindow* dialog);

// Reports a top-level window that shows a passing message as a
// notification, which a screen reader reads when it appears, and keeps it
// from taking the keyboard focus: a window that takes it is read as a
// dialog and, when it goes, the window that gets the focus back is read
// whole again.
void ReportAsNotification(wxWindow* window);

// Tells a screen reader that label names target, which keeps its own name.
// A line that names something is not read on its own when a dialog opens.
void MarkAsLabelOf(wxWindow* label, wxWindow* target);

// An undetermined three-state box is reported to a screen reader as what it
// is, partly checked and available. GTK reports it as checked and not enabled
// (a screen reader says "checked" or "dimmed"), for every such box of the
// program once the first one is made.
void ReportThirdStateAsChoice(wxWindow* checkBox);

// A single-line field selects its whole text when the keyboard brings the
// focus to it, as GTK's fields do, but only once GTK has told a screen reader
// of the focus: selected at once, its text changes would reach the screen
// reader before the focus and take the announcement's place. A click still
// places the caret where it falls.
void SelectAfterFocusReport(wxWindow* field);

// GTK reports the run of text attributes around any offset of a field as
// ending after as many bytes as the value has characters: a Chinese value
// (three bytes a character) seems to change its attributes after its first
// character, and a screen reader reads only that character. From the first
// call on, every single-line field of the program reports the run's bounds
// in characters, as far as the attributes really run. Idempotent.
void ReportWholeTextRuns();

// The run of a layout's text attributes that holds the character at offset,
// as [start, end) in characters; an offset outside the text is brought
// inside it first. The whole text when the layout has no attributes.
struct TextRun {
    int start;
    int end;
};
TextRun LayoutAttributeRun(PangoLayout* layout, int offset);

// The line's text becomes the description of target, which a screen reader
// reads after target's name and value ("Page:", "1", then "/ 3").
void DescribeByLine(wxWindow* target, wxWindow* line);

// Sets the description a screen reader reads after a control's name and
// value; one that changes while the control has the focus is read at once.
void SetAccessibleDescription(wxWindow* window, const wxString& description);
wxString GetAccessibleDescription(wxWindow* window);

// Gives the cells of one row of a table (a list box, a list view), or of
// every row when row is -1, the description, which a screen reader reads
// after a cell whenever the cell gets the focus. An empty description takes
// it away again.
void DescribeTableRow(wxWindow* table, int row, const wxString& description);

// While alive, a message box that opens leaves the keyboard focus on none of
// its buttons (Tab reaches them; Return and Escape still answer the box), so
// that a screen reader reads the box when it opens and says nothing the key
// that led to it suggests: Orca takes a focus that moves right after Ctrl+V
// for a paste that went in ("Pasted contents from clipboard."), which a box
// saying what a paste left out must not be followed by.
class MessageBoxOpensUnfocused {
public:
    MessageBoxOpensUnfocused();
    ~MessageBoxOpensUnfocused();
    MessageBoxOpensUnfocused(const MessageBoxOpensUnfocused&) = delete;
    MessageBoxOpensUnfocused& operator=(const MessageBoxOpensUnfocused&) = delete;

private:
    unsigned long hook_;
};

// A screen reader reads each cell of the table with its column's title
// before its text ("Start 3"): a row read whole, as the focus comes to it or
// an arrow key moves to it, says once what each of its values is. For every
// such table, once the first one is made so.
void ReadCellsWithColumnTitles(wxDataViewCtrl* table);

// Puts the list box's keyboard cursor on its selected item. A screen reader
// follows the cursor: items replaced under the focus are heard only once the
// cursor moves to one of them.
void MoveListCursorToSelection(wxListBox* list);

#endif
