// Small builders and read-outs shared by the document tests.
#ifndef KALTO_TESTS_DOCUMENT_DOC_FIXTURE_H
#define KALTO_TESTS_DOCUMENT_DOC_FIXTURE_H

#include <random>
#include <string>
#include <vector>

#include "document/kalto_klt_file.h"
#include "document/kalto_pane_kind.h"

// The page of doc as it holds it, to give it one the checks would refuse
// (a damaged page) or to set one up before laying out by hand.
struct RawPageFields {
    explicit RawPageFields(KltFile& doc)
        : width(doc.width_), height(doc.height_), margins(doc.margins_), indent(doc.indent_)
    {
    }
    int& width;
    int& height;
    int (&margins)[4];
    int& indent;
};

// The main list's markers and the page records of doc as it holds them, to
// put a list built by hand in place or to give it pages pagination would
// not make.
struct RawContentFields {
    explicit RawContentFields(KltFile& doc) : head(doc.head_), tail(doc.tail_), pages(doc.pages_) {}
    DocNode*& head;
    DocNode*& tail;
    PtrArray<PageInfo>& pages;
};

// Replaces the main list of doc by the one described and lays it out.
// One item per line, in list order:
//   S [before] [after] [number=N] [header=L|C|R] [footer=L|C|R]   a section
//   F [pad=N] [width=N]                                           a field
//   P [align=N] [indent=A,B,C] [space=A,B,C] : phrase | phrase     a paragraph
// A phrase is its braille, '.' standing for a blank cell, optionally followed
// by {its text}. Header and footer parts use '.' for a blank and '~' between
// lines. Damaged lists for robustness tests: "S-", "F-" and "P-" give nodes
// without payload, a phrase written "!" a phrase node without payload, and a
// paragraph with nothing after its ':' has no phrase.
void BuildDocument(KltFile& doc, const std::string& description);

// A detached list (start marker ... end marker) built the same way.
DocNode* BuildList(const std::string& description);

// A detached chain built like a document list, without its markers; a
// description starting with ':' gives phrases before the first structure
// node, as an edit inside a paragraph does.
DocNode* DetachedChain(const std::string& description);
// Points a chain at the nodes around document nodes first..last, which it is
// to replace, and returns its first phrase (the caret node of the edit).
DocNode* PlaceChain(DocNode* chain, DocNode* first, DocNode* last);

// The description lines of a field one cell wide whose paragraph takes n
// one-cell lines, to follow a section line or another field's paragraph.
std::string OneCellField(int n);
// A header or footer part of n lines of one cell each ("x"), "\n" between
// them.
std::string OneCellLines(int n);

// The lines of a text such as a page, split at every "\n".
std::vector<std::string> TextLines(const ByteString& text);

// Braille with blanks shown as '.', as the descriptions write it.
std::string Dots(const ByteString& s);
std::string Dots(const std::string& s);

// A random paragraph line for BuildDocument: alignment 0 to 2, indents and
// spacings of 0 to 2 and 0 to 1, and one to five phrases of up to eleven
// cells drawn from letters, '-', '/', ',' and blanks. braille, when given,
// receives the phrases' cells joined.
std::string RandomParagraph(std::mt19937& random, std::string* braille = nullptr);

// Keeps the span of the last change a document told its watchers, which a
// pane's reader takes up as the pane window hands it on, with what it said
// changed and who changed it.
class LastChangeSpan final : public DocumentWatcher {
public:
    explicit LastChangeSpan(DocumentWatchers& doc) : doc_(doc) { doc_.AddWatcher(this); }
    ~LastChangeSpan() { doc_.RemoveWatcher(this); }
    LastChangeSpan(const LastChangeSpan&) = delete;
    LastChangeSpan& operator=(const LastChangeSpan&) = delete;
    void OnDocumentChanged(const DocumentChange& change) override
    {
        span = change.span;
        what = change.what;
        source = change.source;
    }

    ChangedSpan span;
    unsigned what = 0;
    const void* source = nullptr;

private:
    DocumentWatchers& doc_;
};

// The phrase nodes of a list, in order.
std::vector<DocNode*> PhraseNodes(DocNode* head);

// The line breaks of a phrase as "offset/indent" items, blank ones marked "b".
std::string BreakList(DocNode* phrase);

// Every row of the document from its first one, rendered to the page width in
// the given view, blanks shown as '.' in braille view.
std::vector<std::string> AllRows(KltFile& doc, PaneKind view = PaneKind::Braille);
// The same rows walked back with PrevLine from the document's last row, given
// in document order. The walk stops where PrevLine says there is no row
// before, or after one row more than the document counts.
std::vector<std::string> RowsWalkedBack(KltFile& doc);

// The first field of the main list that leaves the page (ends past its
// right margin), described, or empty when every field fits.
std::string FieldOffThePage(const KltFile& doc);

// Gives every phrase a text of its own: shorter or longer than its braille,
// empty, or with characters of three bytes.
void GiveRandomTexts(KltFile& doc, std::mt19937& random);

#endif
