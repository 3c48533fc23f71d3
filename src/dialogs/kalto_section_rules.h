// The Section Properties dialog without its window: the controls' state
// from and to a values record and a mask record, the custom header and
// footer being edited, and what the two previews show.
#ifndef KALTO_DIALOGS_KALTO_SECTION_RULES_H
#define KALTO_DIALOGS_KALTO_SECTION_RULES_H

#include "dialogs/kalto_rule_message.h"
#include "document/kalto_node.h"
#include "foundation/kalto_string.h"

class KltFile;

// The New Page Number check box, with the toolkit's three state values.
enum SectionCheckState {
    SECTION_CHECK_OFF = 0,
    SECTION_CHECK_ON = 1,
    SECTION_CHECK_UNDETERMINED = 2,
};

// Page-break buttons are indexed by the code they stand for (0 None,
// 1 Before, 2 After, 3 Both) and 4 for Unspecified.
const int kPageBreakUnspecifiedButton = 4;

// The header (or footer) buttons in their order.
enum SectionListButton {
    LIST_BUTTON_NONE = -1,  // no button selected
    LIST_BUTTON_FROM_PREVIOUS = 0,
    LIST_BUTTON_CUSTOM = 1,
    LIST_BUTTON_UNSPECIFIED = 2,
};

struct SectionControls {
    int checkState;             // a SectionCheckState
    ByteString pageNumberText;  // UTF-8
    int pageBreakButton;        // 0..4, or -1 when none is selected
    int headerButton;           // a SectionListButton
    int footerButton;
};

// The page-number field is enabled only while the box is checked.
inline bool PageNumberFieldEnabled(int checkState)
{
    return checkState == SECTION_CHECK_ON;
}
// A preview is enabled, and shows its list, only while Custom is selected.
inline bool PreviewEnabled(int listButton)
{
    return listButton == LIST_BUTTON_CUSTOM;
}

// OK's one check: a checked box may not restart the pages beyond the largest
// page number a document keeps (0, letters or a negative number mean no
// restart and pass).
RuleMessage ValidateSectionControls(const SectionControls& controls);

// The tallest header and footer lists (the lines a page gives them) that
// the sections keep whatever the dialog answers: [0] headers, [1] footers.
// A custom list shares pages with the other kind's lists in force, which come
// from these when the dialog does not give that kind as well.
struct SectionListLines {
    int outside[2] = {0, 0};  // the lists of sections outside the selection
    int inside[2] = {0, 0};   // the selected sections' own lists
};
// Measures them over the main list from head, the selected sections being
// those from first (a section node) up to the one holding last.
SectionListLines MeasureSectionLists(const DocNode* head, const DocNode* first, const DocNode* last);

// Where the texts of a header or footer are at fault: the part (0 left,
// 1 centre, 2 right) and the character there; part -1 when it is no single
// part, offset -1 when it is no single character.
struct HeaderTextPlace {
    int part = -1;
    int offset = 0;  // in characters
};

// The custom header and footer the dialog edits, whichever button is
// selected; owned, and freed with the model.
class SectionDialogModel {
public:
    SectionDialogModel();
    ~SectionDialogModel();
    SectionDialogModel(const SectionDialogModel&) = delete;
    SectionDialogModel& operator=(const SectionDialogModel&) = delete;

    // SetValues: the controls for the two records, which stay the caller's;
    // each working list becomes a copy of the record's list, or an empty
    // header of three parts when the record has none.
    SectionControls Load(const SectionInfo& values, const SectionInfo& mask);
    // GetValues: the two records from the controls and the working lists,
    // freeing the lists and markers they held. Page break i gives code i & 3
    // with mask i >> 2; Custom gives a copy of the working list, Unspecified
    // a mask marker, From Previous neither. A negative page number gives 0.
    void Store(const SectionControls& controls, SectionInfo& values, SectionInfo& mask) const;

    // The working list of the header (footer false) or the footer.
    DocNode* WorkingList(bool footer) const { return footer ? footer_ : header_; }
    // The three texts the header and footer dialog shows ("\n" between lines).
    void GetTexts(bool footer, ByteString& left, ByteString& centre, ByteString& right) const;
    // After OK in the header and footer dialog, for its three texts: a part
    // whose text is still the one GetTexts gave stays as it was (as read from
    // a file, whatever it holds); a part typed anew takes its lines as the
    // braille pane keeps typed braille (capitals lowered, a TAB two blanks).
    // False, and the list untouched, when no part was typed anew; the caller
    // then leaves the buttons as they are, and otherwise selects Custom.
    bool SetTexts(bool footer, const char* left, const char* centre, const char* right);

    // OK of the section dialog: with a custom header or footer selected, the
    // header and footer a page can have (the custom ones, and for a kind not
    // given the tallest that kept leaves in force) must leave the page, less
    // its top and bottom margins, at least one line of text.
    RuleMessage ValidateLists(const KltFile& document, const SectionControls& controls,
                              const SectionListLines& kept) const;
    // OK of the header and footer dialog, for the three texts (UTF-8) of the
    // header (footer false) or the footer. Texts that are still those
    // GetTexts gave pass whatever they hold, so that OK without a change
    // changes nothing. Of the parts typed anew, in this order: they hold
    // braille only (the cells of braille ASCII, line breaks and TABs; place
    // names the first other character); they are in the form kept (otherwise
    // texts are rewritten to it, place names the first such part, and the
    // message says what became of them, so that the user sees it before it is
    // kept); with the other kind as controls leave it, they leave a line of
    // text (as ValidateLists); and on every page of the document, its
    // variables put in, each line keeps every cell of its three parts (none
    // longer than the line, none overlapping another).
    RuleMessage ValidateTexts(KltFile& document, bool footer, ByteString (&texts)[3], const SectionControls& controls,
                              const SectionListLines& kept, HeaderTextPlace& place) const;
    // The preview's text: the working list rendered as page 1 of the
    // document shows it while Custom is selected, otherwise empty.
    void RenderPreview(KltFile& document, bool footer, int listButton, ByteString& out) const;

private:
    DocNode*& Working(bool footer) { return footer ? footer_ : header_; }
    // A new list: the working list with each part whose text differs from
    // the one GetTexts gives taken from texts as SetTexts keeps it; typed
    // tells whether any part did.
    DocNode* TypedList(bool footer, const ByteString (&texts)[3], bool& typed) const;
    // The lines of the header (footer false) or footer a page of the selected
    // sections can have with that kind's button as selected.
    int ListLines(bool footer, int listButton, const SectionListLines& kept) const;

    DocNode* header_;
    DocNode* footer_;
};

#endif
