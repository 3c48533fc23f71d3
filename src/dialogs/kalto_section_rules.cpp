/*
 * Turns section records into control states and back, keeps the custom header and footer being
 * edited, and checks that they leave room on the page. Load copies the records' lists into the
 * working lists, SetTexts replaces one of them after an edit, and Store copies them out again, so
 * that model and records can be freed independently. ValidateTexts tries typed texts on a separate
 * list and leaves the working one alone. The checks answer with a RuleMessage that is empty when
 * they pass.
 */
#include "dialogs/kalto_section_rules.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include <wx/translation.h>

#include "dialogs/kalto_number_field.h"
#include "document/kalto_header.h"
#include "document/kalto_klt_file.h"
#include "document/kalto_limits.h"
#include "foundation/kalto_text.h"
#include "translation/kalto_input_filter.h"

namespace {

// The mask is tested first, so a property set in it shows as Unspecified even when value holds a
// list. Only its presence counts, not its content.
int ListButton(const DocNode* value, const DocNode* mask)
{
    if (mask)
        return LIST_BUTTON_UNSPECIFIED;
    return value ? LIST_BUTTON_CUSTOM : LIST_BUTTON_FROM_PREVIOUS;
}

// Takes ownership of by and frees the old list first, so by must not be part of it. The old list
// may be null, as the working lists are at the first Load.
void Replace(DocNode*& list, DocNode* by)
{
    FreeNodeList(list);
    list = by;
}

// Both slots are replaced whatever the button, so nothing of an earlier answer stays behind. With
// no button selected both become null, the same as for From Previous. The working list is cloned
// because the model goes on owning it.
void StoreList(int button, DocNode* working, DocNode*& value, DocNode*& mask)
{
    Replace(value, button == LIST_BUTTON_CUSTOM ? CloneNodeList(working) : nullptr);
    Replace(mask, button == LIST_BUTTON_UNSPECIFIED ? DocNode::InitMarker(false) : nullptr);
}

// The braille cells of a text other than blanks, in their order: what a
// header line must show of its parts.
std::string Cells(const ByteString& text)
{
    // Blanks are left out because a rendered line pads its parts with them; what can be compared
    // is the order of the other cells.
    std::string cells;
    for (int i = 0; i < text.Length(); ++i)
        if (text.At(i) != ' ')
            cells += text.At(i);
    return cells;
}

// A header or footer holds braille ASCII: the 95 printable bytes, and line
// breaks and TABs, which braille input turns into lines and blanks.
bool IsBrailleByte(unsigned char c)
{
    return (c >= 0x20 && c <= 0x7E) || c == '\n' || c == '\r' || c == '\t';
}

// The offset of the first byte of text that is no braille, or -1 when every
// byte is. Every byte before it is a character of its own, so the offset
// counts characters too.
int FirstNonBraille(const ByteString& text)
{
    for (int i = 0; i < text.Length(); ++i)
        if (!IsBrailleByte(static_cast<unsigned char>(text.At(i))))
            return i;
    return -1;
}

// The two kinds share one room. With room for 20 lines, 12 and 8 pass, while 12 and 9 give the
// message with 21 and 20.
RuleMessage CheckListHeights(const KltFile& document, int headerLines, int footerLines)
{
    const int room = document.HeaderFooterRoom();
    if (static_cast<long long>(headerLines) + footerLines > room)
        return RuleMessage(wxTRANSLATE("The header and footer take %d lines, more than the %d a page can give them."),
                           headerLines + footerLines, room);
    return RuleMessage();
}

// The first line of list that loses a cell of its parts on some page, 1 for
// the first; 0 when every line keeps them all.
int FirstLineThatDoesNotFit(KltFile& document, DocNode* list)
{
    ByteString texts[3];
    GetHeaderTexts(list, texts[0], texts[1], texts[2]);
    // Without a variable every page shows the same lines.
    bool variables = false;
    for (const ByteString& text : texts)
        variables = variables || std::strchr(text.Data(), '$');
    // A set, so a page number that occurs twice is rendered once: pages numbered 1, 2, 3, 1 take
    // three renderings. Without a variable the loop ends after the first page.
    std::set<int> numbers;
    for (int i = 0; i < document.Pages().Count() && (variables || numbers.empty()); ++i)
        numbers.insert(document.Pages()[i]->number);
    // A document that has no pages is checked as page 1, so the texts are still tested.
    if (numbers.empty())
        numbers.insert(1);
    ByteString rendered;
    for (int number : numbers) {
        document.RenderHeaderFooter(rendered, list, number);
        PtrArray<ByteString> lines;
        SplitString(lines, rendered.Data(), "\n");
        PtrArray<ByteString> parts[3];
        for (int k = 0; k < 3; ++k) {
            // A copy, because the variables are put in place and the next page number needs the
            // text with its variables again.
            ByteString part = texts[k];
            document.SubstituteVariables(part, number);
            SplitString(parts[k], part.Data(), "\n");
        }
        for (int line = 0; line < lines.Count(); ++line) {
            std::string expected;
            // The parts are joined left, centre, right, as they stand in the line; a part with
            // fewer lines adds nothing. For "ab", "cd" and "ef" the line must hold "abcdef" once
            // its blanks are gone, so one that renders as "ab d ef" is reported.
            for (int k = 0; k < 3; ++k)
                if (line < parts[k].Count())
                    expected += Cells(*parts[k][line]);
            if (Cells(*lines[line]) != expected)
                return line + 1;
        }
    }
    return 0;
}

}  // namespace

SectionListLines MeasureSectionLists(const DocNode* head, const DocNode* first, const DocNode* last)
{
    SectionListLines lines;
    bool inside = false;
    for (const DocNode* n = head; n; n = n->Next()) {
        // Switched on before the node is measured and off after it, so first and last both count
        // as inside, even when they are the same node. With header heights 2, 3 and 1 and only the
        // second section selected, outside[0] becomes 2 and inside[0] becomes 3.
        if (n == first)
            inside = true;
        if (const SectionInfo* section = n->AsSection()) {
            int* into = inside ? lines.inside : lines.outside;
            into[0] = std::max(into[0], CountHeaderLines(section->header));
            into[1] = std::max(into[1], CountHeaderLines(section->footer));
        }
        if (n == last)
            inside = false;
    }
    return lines;
}

RuleMessage ValidateSectionControls(const SectionControls& controls)
{
    // The number is read only while the box is checked, so digits left in the disabled field
    // cannot hold up OK.
    if (controls.checkState == SECTION_CHECK_ON && ReadFieldNumber(controls.pageNumberText) > kMaxPageNumber)
        return RuleMessage(wxTRANSLATE("New page number cannot be greater than %d."), kMaxPageNumber);
    return RuleMessage();
}

// The lists stay null until Load; TypedList starts from an empty header in that case.
SectionDialogModel::SectionDialogModel() : header_(nullptr), footer_(nullptr) {}

SectionDialogModel::~SectionDialogModel()
{
    FreeNodeList(header_);
    FreeNodeList(footer_);
}

SectionControls SectionDialogModel::Load(const SectionInfo& values, const SectionInfo& mask)
{
    SectionControls controls;
    if (mask.pageNumber)
        controls.checkState = SECTION_CHECK_UNDETERMINED;
    else
        controls.checkState = values.pageNumber > 0 ? SECTION_CHECK_ON : SECTION_CHECK_OFF;
    controls.pageNumberText = FieldNumberText(values.pageNumber);
    // The two low bits hold the four codes, so any stored value selects an existing button: 6
    // gives 2, After.
    controls.pageBreakButton = mask.pageBreak ? kPageBreakUnspecifiedButton : values.pageBreak & 3;
    controls.headerButton = ListButton(values.header, mask.header);
    controls.footerButton = ListButton(values.footer, mask.footer);
    // The empty list only gives the editor something to start from. The button still says From
    // Previous, so Store leaves it out unless Custom gets selected.
    Replace(header_, values.header ? CloneNodeList(values.header) : MakeHeaderList("", "", ""));
    Replace(footer_, values.footer ? CloneNodeList(values.footer) : MakeHeaderList("", "", ""));
    return controls;
}

void SectionDialogModel::Store(const SectionControls& controls, SectionInfo& values, SectionInfo& mask) const
{
    mask.pageNumber = controls.checkState == SECTION_CHECK_UNDETERMINED ? 1 : 0;
    values.pageNumber = 0;
    if (controls.checkState == SECTION_CHECK_ON) {
        int number = ReadFieldNumber(controls.pageNumberText);
        // Keeps the result in range even if ValidateSectionControls was not asked: -5 becomes 0,
        // and anything above kMaxPageNumber becomes kMaxPageNumber.
        values.pageNumber = number < 0 ? 0 : number > kMaxPageNumber ? kMaxPageNumber : number;
    }
    int button = controls.pageBreakButton;
    // With no button selected (-1) both records keep the page break they came with. Button 3 gives
    // code 3 with mask 0, button 4 gives code 0 with mask 1.
    if (button >= 0 && button <= kPageBreakUnspecifiedButton) {
        values.pageBreak = button & 3;
        mask.pageBreak = button >> 2;
    }
    StoreList(controls.headerButton, header_, values.header, mask.header);
    StoreList(controls.footerButton, footer_, values.footer, mask.footer);
}

void SectionDialogModel::GetTexts(bool footer, ByteString& left, ByteString& centre, ByteString& right) const
{
    GetHeaderTexts(WorkingList(footer), left, centre, right);
}

// The caller owns the list it gets, also when typed comes back false.
DocNode* SectionDialogModel::TypedList(bool footer, const ByteString (&texts)[3], bool& typed) const
{
    ByteString shown[3];
    GetTexts(footer, shown[0], shown[1], shown[2]);
    DocNode* working = WorkingList(footer);
    DocNode* list = working ? CloneNodeList(working) : MakeHeaderList("", "", "");
    typed = false;
    for (int part = 0; part < 3; ++part) {
        // Equal texts skip the normalising below, so a part read from a file keeps bytes that
        // typed text would lose.
        if (texts[part] == shown[part])
            continue;
        SetHeaderPart(list, part, NormaliseBraille(texts[part].Data(), texts[part].Length()).Data());
        typed = true;
    }
    return list;
}

bool SectionDialogModel::SetTexts(bool footer, const char* left, const char* centre, const char* right)
{
    // Null counts as empty text, so null for a part that holds something clears it.
    const ByteString texts[3] = {ByteString(left ? left : ""), ByteString(centre ? centre : ""),
                                 ByteString(right ? right : "")};
    bool typed = false;
    DocNode* list = TypedList(footer, texts, typed);
    // The new list has to end in one of two places: the model takes it, or it is freed here.
    if (typed)
        Replace(Working(footer), list);
    else
        FreeNodeList(list);
    return typed;
}

int SectionDialogModel::ListLines(bool footer, int listButton, const SectionListLines& kept) const
{
    const int kind = footer ? 1 : 0;
    switch (listButton) {
    case LIST_BUTTON_CUSTOM: return CountHeaderLines(WorkingList(footer));
    case LIST_BUTTON_FROM_PREVIOUS: return kept.outside[kind];
    // Unspecified lets each section keep what it has, its own list or one inherited from outside,
    // so the taller counts: 2 outside and 3 inside give 3. From Previous drops the sections' own
    // lists, which is why it looks outside only.
    default: return std::max(kept.outside[kind], kept.inside[kind]);
    }
}

RuleMessage SectionDialogModel::ValidateLists(const KltFile& document, const SectionControls& controls,
                                              const SectionListLines& kept) const
{
    // Without a custom list the dialog brings in no new lines, so lists that are already too tall
    // do not block other changes.
    if (controls.headerButton != LIST_BUTTON_CUSTOM && controls.footerButton != LIST_BUTTON_CUSTOM)
        return RuleMessage();
    return CheckListHeights(document, ListLines(false, controls.headerButton, kept),
                            ListLines(true, controls.footerButton, kept));
}

RuleMessage SectionDialogModel::ValidateTexts(KltFile& document, bool footer, ByteString (&texts)[3],
                                              const SectionControls& controls, const SectionListLines& kept,
                                              HeaderTextPlace& place) const
{
    place = HeaderTextPlace();
    ByteString shown[3];
    GetTexts(footer, shown[0], shown[1], shown[2]);
    // What was not typed anew is kept as it was, whatever it holds.
    bool typed[3];
    // Settled before any text is rewritten below, so the later steps go by what the user typed.
    for (int part = 0; part < 3; ++part)
        typed[part] = texts[part] != shown[part];
    if (!typed[0] && !typed[1] && !typed[2])
        return RuleMessage();
    for (int part = 0; part < 3; ++part) {
        const int offset = typed[part] ? FirstNonBraille(texts[part]) : -1;
        if (offset >= 0) {
            place.part = part;
            place.offset = offset;
            return RuleMessage(
                wxTRANSLATE("Headers and footers hold braille only: the selected character is not braille."));
        }
    }
    for (int part = 0; part < 3; ++part) {
        const ByteString form = NormaliseBraille(texts[part].Data(), texts[part].Length());
        // After the rewriting the texts equal their kept form, so the next OK gets past this step.
        if (!typed[part] || form == texts[part])
            continue;
        texts[part] = form;
        // All changed parts are rewritten, but place keeps the first of them.
        if (place.part < 0) {
            place.part = part;
            place.offset = -1;
        }
    }
    if (place.part >= 0)
        return RuleMessage(
            wxTRANSLATE("Braille has no capital letters or tabs: the texts now show capitals as lower case and each "
                        "tab as two blanks, as they will be kept. Choose OK again to keep them."));
    bool typedAny = false;
    DocNode* list = TypedList(footer, texts, typedAny);
    const int lines = CountHeaderLines(list);
    // The other kind counts as its button leaves it, while the edited kind counts as custom
    // whatever its button says, because an accepted change selects Custom.
    const int other = ListLines(!footer, footer ? controls.headerButton : controls.footerButton, kept);
    RuleMessage message = CheckListHeights(document, footer ? other : lines, footer ? lines : other);
    // The pages are rendered only once the height passes, so a message about the height is not
    // replaced.
    if (!message) {
        const int line = FirstLineThatDoesNotFit(document, list);
        if (line > 0)
            message = RuleMessage(
                wxTRANSLATE(
                    "Line %d does not fit in the %d cells of the line: a part is too long or the parts overlap."),
                line, document.HeaderFooterWidth());
    }
    // The message holds catalogue text and numbers, nothing from the list, so the list can go
    // first.
    FreeNodeList(list);
    return message;
}

void SectionDialogModel::RenderPreview(KltFile& document, bool footer, int listButton, ByteString& out) const
{
    if (PreviewEnabled(listButton))
        document.RenderHeaderFooter(out, WorkingList(footer), 1);
    else
        out.Clear();
}
