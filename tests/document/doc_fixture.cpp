/*
 * Turns short text descriptions into linked document lists, and reads laid-out documents back as
 * plain strings so tests can compare text with text. BuildList cuts a description into lines,
 * passes each to the parser for its kind and links the collected nodes in order; BuildDocument
 * puts such a list in place of a document's own and lays it out. The row read-outs walk a copy of
 * the document's line cursor. A '.' stands for a blank cell on both sides: Blanks converts it on
 * the way in, Dots on the way out.
 */
#include "doc_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "document/kalto_header.h"
#include "document/kalto_line_cursor.h"

namespace {

std::string Blanks(std::string s)
{
    for (char& c : s)
        if (c == '.')
            c = ' ';
    return s;
}

// Cuts spaces only, so the dots that stand for blank cells survive. Blanks must therefore run
// after this, or a phrase would lose its outer blank cells.
std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// getline reports no empty part after a final separator, so the check after the loop adds it: "a|"
// gives "a" and "". An empty string gives no part at all.
std::vector<std::string> Split(const std::string& s, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!s.empty() && s.back() == separator)
        parts.push_back("");
    return parts;
}

// Entries beyond the parts given keep the value they had: "1,2" sets the first two and leaves the
// third. Parts after the third are ignored.
void ParseTriple(const std::string& value, int out[3])
{
    std::vector<std::string> parts = Split(value, ',');
    for (size_t i = 0; i < 3 && i < parts.size(); ++i)
        out[i] = static_cast<int>(std::strtol(parts[i].c_str(), nullptr, 10));
}

// "L|C|R" with '.' for blanks and '~' for line breaks.
DocNode* HeaderFrom(const std::string& value)
{
    std::vector<std::string> parts = Split(value, '|');
    // Missing parts become empty and surplus ones are cut, so the three indexes used below exist:
    // "a" gives "a", "" and "".
    parts.resize(3);
    for (std::string& p : parts) {
        p = Blanks(p);
        for (char& c : p)
            if (c == '~')
                c = '\n';
    }
    return MakeHeaderList(parts[0].c_str(), parts[1].c_str(), parts[2].c_str());
}

// The caller has already read the kind word from the stream, so only options are left. They end at
// white space, which is why header and footer parts must write a blank as '.'. Unknown words are
// skipped.
DocNode* SectionFrom(std::istringstream& words, bool payload)
{
    if (!payload)
        return DocNode::InitSection(nullptr);
    SectionInfo* info = new SectionInfo;
    std::string w;
    while (words >> w) {
        if (w == "before")
            info->pageBreak |= PAGE_BREAK_BEFORE;
        else if (w == "after")
            info->pageBreak |= PAGE_BREAK_AFTER;
        else if (w.rfind("number=", 0) == 0)
            info->pageNumber = std::atoi(w.c_str() + 7);
        else if (w.rfind("header=", 0) == 0)
            info->header = HeaderFrom(w.substr(7));
        else if (w.rfind("footer=", 0) == 0)
            info->footer = HeaderFrom(w.substr(7));
    }
    return DocNode::InitSection(info);
}

DocNode* ColumnFrom(std::istringstream& words, bool payload)
{
    if (!payload)
        return DocNode::InitColumn(nullptr);
    ColumnInfo* info = new ColumnInfo;
    std::string w;
    while (words >> w) {
        if (w.rfind("pad=", 0) == 0)
            info->padding = std::atoi(w.c_str() + 4);
        else if (w.rfind("width=", 0) == 0)
            info->width = std::atoi(w.c_str() + 6);
    }
    return DocNode::InitColumn(info);
}

// "abc{def}" gives the braille "abc" and the text "def". Only the braille has its dots turned into
// blanks; a dot inside the braces stays a dot.
DocNode* PhraseFrom(const std::string& item)
{
    if (item == "!")
        return DocNode::InitPhrase(nullptr);
    Phrase* p = new Phrase;
    std::string braille = item;
    size_t brace = item.find('{');
    if (brace != std::string::npos) {
        braille = item.substr(0, brace);
        size_t close = item.find('}', brace);
        p->text.AssignCString(item.substr(brace + 1, close - brace - 1).c_str());
    }
    p->braille.AssignCString(Blanks(braille).c_str());
    return DocNode::InitPhrase(p);
}

// Gets the whole line, not the word stream, because the phrases are split at '|' instead of at
// white space. The paragraph node goes in before its phrases. Without payload the settings are
// passed over, but the phrases still follow.
void ParagraphFrom(const std::string& line, bool payload, std::vector<DocNode*>& nodes)
{
    size_t colon = line.find(':');
    std::string settings = line.substr(0, colon);
    std::string phrases = colon == std::string::npos ? "" : line.substr(colon + 1);
    std::istringstream words(settings);
    std::string w;
    words >> w;  // the "P" itself
    ParagraphInfo* info = payload ? new ParagraphInfo : nullptr;
    while (info && words >> w) {
        if (w.rfind("align=", 0) == 0)
            info->align = std::atoi(w.c_str() + 6);
        else if (w.rfind("indent=", 0) == 0)
            ParseTriple(w.substr(7), info->indents);
        else if (w.rfind("space=", 0) == 0)
            ParseTriple(w.substr(6), info->spacings);
    }
    nodes.push_back(DocNode::InitParagraph(info));
    // A paragraph with nothing after the colon stays without a phrase. One empty phrase has to be
    // written "{}".
    if (Trim(phrases).empty())
        return;
    for (const std::string& item : Split(phrases, '|'))
        nodes.push_back(PhraseFrom(Trim(item)));
}

}  // namespace

DocNode* BuildList(const std::string& description)
{
    std::vector<DocNode*> nodes{DocNode::InitMarker(false)};
    for (const std::string& raw : Split(description, '\n')) {
        std::string line = Trim(raw);
        if (line.empty())
            continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "S" || kind == "S-")
            nodes.push_back(SectionFrom(words, kind == "S"));
        else if (kind == "F" || kind == "F-")
            nodes.push_back(ColumnFrom(words, kind == "F"));
        else if (kind == "P" || kind == "P-")
            ParagraphFrom(line, kind == "P", nodes);
    }
    nodes.push_back(DocNode::InitMarker(true));
    // The nodes were collected in list order with the start marker at index 0, so linking begins
    // with the second one.
    for (size_t i = 1; i < nodes.size(); ++i)
        DocNode::InsertAfter(nodes[i - 1], nodes[i], nodes[i]);
    return nodes.front();
}

void BuildDocument(KltFile& doc, const std::string& description)
{
    RawContentFields list(doc);
    // The old list has to be freed while head still points to it; the next line overwrites that
    // pointer.
    FreeNodeList(list.head);
    list.head = BuildList(description);
    list.tail = list.head;
    while (list.tail->Next())
        list.tail = list.tail->Next();
    doc.Relayout();
}

// For n = 3 the braille is "x.x.x": in a field one cell wide each x takes a line, and the blanks
// between them are where the lines break.
std::string OneCellField(int n)
{
    std::string braille;
    for (int i = 0; i < n; ++i)
        braille += i ? ".x" : "x";
    return "\nF width=1\nP : " + braille + "\n";
}

// No line break follows the last x, as it would start one more, empty line.
std::string OneCellLines(int n)
{
    std::string lines;
    for (int i = 0; i < n; ++i)
        lines += i ? "\nx" : "x";
    return lines;
}

// Begins with one line, so an empty text counts as one empty line and "a\n" as "a" and "".
std::vector<std::string> TextLines(const ByteString& text)
{
    std::vector<std::string> lines(1);
    for (int i = 0; i < text.Length(); ++i) {
        char c = text.Data()[i];
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

std::string Dots(const ByteString& s)
{
    return Dots(std::string(s.Data(), static_cast<size_t>(s.Length())));
}

std::string Dots(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        if (c == ' ')
            c = '.';
    return out;
}

std::string RandomParagraph(std::mt19937& random, std::string* braille)
{
    const char cells[] = "abcdefgh-/,    ";
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string paragraph = "P align=" + std::to_string(pick(3)) + " indent=" + std::to_string(pick(3)) + "," +
                            std::to_string(pick(3)) + ",0 space=" + std::to_string(pick(2)) + "," +
                            std::to_string(pick(2)) + "," + std::to_string(pick(2)) + " :";
    int phrases = 1 + pick(5);
    for (int k = 0; k < phrases; ++k) {
        std::string cellsOfPhrase;
        // A phrase may come out empty. The array's closing null is kept out of the draw by the -
        // 1, and four of the fifteen remaining cells are blanks.
        for (int n = pick(12); n > 0; --n)
            cellsOfPhrase += cells[pick(static_cast<int>(sizeof cells) - 1)];
        if (braille)
            *braille += cellsOfPhrase;
        paragraph += (k ? " | " : " ") + Dots(cellsOfPhrase);
    }
    return paragraph;
}

std::vector<DocNode*> PhraseNodes(DocNode* head)
{
    std::vector<DocNode*> phrases;
    for (DocNode* n = head; n; n = n->Next())
        if (n->AsPhrase())
            phrases.push_back(n);
    return phrases;
}

std::string BreakList(DocNode* phrase)
{
    std::string out;
    const Phrase* p = phrase->AsPhrase();
    for (int i = 0; p && i < p->lineBreaks.Count(); ++i) {
        const LineBreak* b = p->lineBreaks[i];
        if (!out.empty())
            out += " ";
        out += std::to_string(b->offset) + "/" + std::to_string(b->indent);
        if (b->blank)
            out += "b";
    }
    return out;
}

// Renders before it steps, so even a document with a single row gives that row.
std::vector<std::string> AllRows(KltFile& doc, PaneKind view)
{
    std::vector<std::string> rows;
    LineCursor cursor(*doc.GetLineCursor());
    cursor.SetView(view);
    ByteString row;
    do {
        cursor.RenderLine(row, doc.PageWidth());
        std::string s(row.Data(), static_cast<size_t>(row.Length()));
        rows.push_back(view == PaneKind::Braille ? Dots(s) : s);
    } while (cursor.NextLine());
    return rows;
}

std::vector<std::string> RowsWalkedBack(KltFile& doc)
{
    LineCursor cursor(*doc.GetLineCursor());
    while (cursor.NextLine()) {
    }
    std::vector<std::string> rows;
    ByteString row;
    // With three lines counted, a fourth row is still taken if PrevLine offers one, and then the
    // walk ends. A faulty PrevLine thus shows up as a surplus row, not as an endless loop.
    do {
        rows.push_back(Dots(cursor.RenderLine(row, doc.PageWidth())));
    } while (static_cast<int>(rows.size()) <= doc.LineCount() && cursor.PrevLine());
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// Leading phrases are built under a helper paragraph, which is then removed. The description must
// give at least one other node, since both markers are deleted here after the chain's ends are cut
// from them.
DocNode* DetachedChain(const std::string& description)
{
    bool inParagraph = description[0] == ':';
    DocNode* start = BuildList(inParagraph ? "P " + description : description);
    if (inParagraph) {
        DocNode* paragraph = start->Next();
        paragraph->Dispose();
        delete paragraph;
    }
    DocNode* first = start->Next();
    DocNode* end = start;
    while (end->Next())
        end = end->Next();
    DocNode* last = end->Prev();
    first->prev = nullptr;
    last->next = nullptr;
    delete start;
    delete end;
    return first;
}

// Sets only the chain's outer pointers; the document's nodes still point to first..last. The
// search runs on past the chain into the nodes after last, and falls back to the chain's start
// when it meets no phrase.
DocNode* PlaceChain(DocNode* chain, DocNode* first, DocNode* last)
{
    DocNode* end = chain;
    while (end->Next())
        end = end->Next();
    chain->prev = first->prev;
    end->next = last->next;
    for (DocNode* n = chain; n; n = n->Next())
        if (n->AsPhrase())
            return n;
    return chain;
}

void GiveRandomTexts(KltFile& doc, std::mt19937& random)
{
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const characters[] = {"t", "e", " ", "\xE4\xB8\xAD"};
    for (DocNode* n : PhraseNodes(doc.Head())) {
        Phrase& p = *n->AsPhrase();
        p.text.Clear();
        // The count is the braille length plus -4 to 4, not below zero: three cells give 0 to 7
        // characters.
        for (int k = std::max(p.braille.Length() + pick(9) - 4, 0); k > 0; --k)
            p.text.InsertCString(p.text.Length(), characters[pick(4)]);
    }
}

// A field may end exactly at the right margin: on 40 cells without margin, x 13 with 27 cells fits
// and 28 does not. Fields without a record are neither checked nor counted in the index.
std::string FieldOffThePage(const KltFile& doc)
{
    const int right = doc.PageWidth() - doc.PageMargin(KltFile::MARGIN_RIGHT);
    int index = 0;
    for (DocNode* n = doc.Head(); n; n = n == doc.Tail() ? nullptr : n->Next()) {
        const ColumnInfo* field = n->AsColumn();
        if (!field)
            continue;
        if (field->x + field->actualWidth > right)
            return "field " + std::to_string(index) + " at " + std::to_string(field->x) + " of " +
                   std::to_string(field->actualWidth) + " cells on a line of " + std::to_string(right);
        ++index;
    }
    return std::string();
}
