#!/usr/bin/env python3
"""Checks a help page that the program opens in a browser.

A screen reader user finds their way through the page by its headings,
tables and links, so the page must be well-formed (every element closed in
order), declare its language, character set and title, use headings without
gaps (h1, then h2, h3 ... never h2 straight to h4), give every table header
cells, and link only to anchors it has. It must carry no scripts.

A translation of a page keeps the page's structure, so that a reader finds
the same headings, tables and links in either language: the same elements
in the same order, with the same ids and links, and the same keys.

Usage: check_html_page.py PAGE        report every fault, exit 1 on any
       check_html_page.py --translation PAGE ORIGINAL
                                      the same, and how PAGE strays from the
                                      structure of ORIGINAL
       check_html_page.py --self-test check that each fault is caught
"""
import sys
from html.parser import HTMLParser

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
        "meta", "source", "track", "wbr"}
HEADINGS = {"h1": 1, "h2": 2, "h3": 3, "h4": 4, "h5": 5, "h6": 6}


class PageChecker(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.faults = []
        self.open = []          # (tag, line) of the elements not yet closed
        self.doctype = False
        self.lang = None
        self.charset = None
        self.titles = []
        self.heading_level = 0
        self.ids = set()
        self.fragment_links = []
        self.tables = []        # header-cell count of each open table

    def fault(self, text):
        self.faults.append("line %d: %s" % (self.getpos()[0], text))

    def handle_decl(self, decl):
        if decl.strip().lower() == "doctype html":
            self.doctype = True

    def handle_starttag(self, tag, attrs):
        self.check_start(tag, dict(attrs))
        if tag not in VOID:
            self.open.append((tag, self.getpos()[0]))

    def handle_startendtag(self, tag, attrs):
        self.check_start(tag, dict(attrs))
        if tag not in VOID:
            self.fault("<%s/> is not a void element; close it with </%s>" % (tag, tag))

    def check_start(self, tag, attrs):
        if tag == "html":
            self.lang = attrs.get("lang") or ""
        elif tag == "meta" and "charset" in attrs:
            self.charset = (attrs["charset"] or "").lower()
        elif tag == "title":
            self.titles.append("")
        elif tag == "script":
            self.fault("the page carries a script")
        elif tag == "img" and "alt" not in attrs:
            self.fault("an image without alt text")
        elif tag == "table":
            self.tables.append(0)
        elif tag == "th" and self.tables:
            self.tables[-1] += 1
        elif tag in HEADINGS:
            level = HEADINGS[tag]
            if level > self.heading_level + 1:
                self.fault("<%s> follows h%d: a heading level is skipped" % (tag, self.heading_level)
                           if self.heading_level else "the first heading is <%s>, not <h1>" % tag)
            self.heading_level = level
        if "id" in attrs:
            if attrs["id"] in self.ids:
                self.fault('id "%s" is used twice' % attrs["id"])
            self.ids.add(attrs["id"])
        for name in ("href", "aria-labelledby"):
            value = attrs.get(name) or ""
            if name == "href" and value.startswith("#"):
                self.fragment_links.append((self.getpos()[0], value[1:]))
            elif name == "aria-labelledby":
                self.fragment_links.extend((self.getpos()[0], ref) for ref in value.split())

    def handle_endtag(self, tag):
        if tag in VOID:
            self.fault("</%s> closes a void element" % tag)
            return
        if not any(t == tag for t, _ in self.open):
            self.fault("</%s> closes nothing" % tag)
            return
        while self.open[-1][0] != tag:
            inner, line = self.open.pop()
            self.fault("<%s> opened on line %d is never closed" % (inner, line))
        self.open.pop()
        if tag == "table" and self.tables:
            if self.tables.pop() == 0:
                self.fault("a table without header cells")

    def handle_data(self, data):
        if self.open and self.open[-1][0] == "title":
            self.titles[-1] += data

    def finish(self):
        self.close()
        for tag, line in self.open:
            self.faults.append("<%s> opened on line %d is never closed" % (tag, line))
        if not self.doctype:
            self.faults.append("no <!DOCTYPE html>")
        if not self.lang:
            self.faults.append("<html> has no lang")
        if self.charset != "utf-8":
            self.faults.append('no <meta charset="utf-8">')
        if len(self.titles) != 1 or not self.titles[0].strip():
            self.faults.append("the page needs exactly one non-empty <title>")
        if self.heading_level == 0:
            self.faults.append("the page has no headings")
        for line, target in self.fragment_links:
            if target not in self.ids:
                self.faults.append('line %d: "#%s" names no element' % (line, target))
        return self.faults


def check_text(text):
    checker = PageChecker()
    checker.feed(text)
    return checker.finish()


def check_file(path):
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        return ["cannot read %s: %s" % (path, e.strerror)]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        return ["%s is not UTF-8 (byte %d)" % (path, e.start)]
    return check_text(text)


class Outline(HTMLParser):
    """The elements of a page in order, each with its id and link target,
    and the text of every key (<kbd>)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.elements = []
        self.keys = []
        self.in_key = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.elements.append((self.getpos()[0], tag, attrs.get("id"), attrs.get("href")))
        if tag == "kbd":
            self.in_key = True
            self.keys.append((self.getpos()[0], ""))

    def handle_endtag(self, tag):
        if tag == "kbd":
            self.in_key = False

    def handle_data(self, data):
        if self.in_key:
            line, text = self.keys[-1]
            self.keys[-1] = (line, text + data)


def outline(text):
    page = Outline()
    page.feed(text)
    page.close()
    return page


def describe(element):
    _, tag, ident, href = element
    return "<%s%s%s>" % (tag, ' id="%s"' % ident if ident else "", ' href="%s"' % href if href else "")


def compare_structure(translation, original):
    """The first place where the translation's elements stray from the
    original's, and every key that differs."""
    faults = []
    mine, theirs = outline(translation), outline(original)
    for a, b in zip(mine.elements, theirs.elements):
        if a[1:] != b[1:]:
            faults.append("line %d: %s where the original has %s (its line %d)"
                          % (a[0], describe(a), describe(b), b[0]))
            break
    else:
        if len(mine.elements) != len(theirs.elements):
            faults.append("%d elements where the original has %d"
                          % (len(mine.elements), len(theirs.elements)))
    for (line, key), (_, theirs_key) in zip(mine.keys, theirs.keys):
        if key != theirs_key:
            faults.append("line %d: the key %s where the original has %s" % (line, key, theirs_key))
    return faults


GOOD = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>T</title></head>
<body><h1 id="top">A</h1><h2>B</h2><h3>C</h3><h2>D</h2><p>x<br>y</p>
<table><tr><th>k</th><td>v</td></tr></table><a href="#top">up</a></body></html>
"""

# Each faulty page is the good one with one change, and the words its report
# must contain.
FAULTS = [
    ("unclosed element", ("<p>x<br>y</p>", "<p>x<br>y"), "never closed"),
    ("crossed end tags", ("<p>x<br>y</p>", "<p><em>x</p></em>"), "<em> opened"),
    ("stray end tag", ("</body>", "</div></body>"), "closes nothing"),
    ("skipped heading level", ("<h3>C</h3>", "<h4>C</h4>"), "skipped"),
    ("first heading not h1", ('<h1 id="top">A</h1>', '<h2 id="top">A</h2>'), "not <h1>"),
    ("no lang", ('<html lang="en">', "<html>"), "no lang"),
    ("empty lang", ('<html lang="en">', '<html lang="">'), "no lang"),
    ("no title", ("<title>T</title>", ""), "<title>"),
    ("blank title", ("<title>T</title>", "<title> </title>"), "<title>"),
    ("no charset", ('<meta charset="utf-8">', ""), "charset"),
    ("no doctype", ("<!DOCTYPE html>", ""), "DOCTYPE"),
    ("script", ("</body>", "<script>x()</script></body>"), "script"),
    ("table without header cells", ("<th>k</th>", "<td>k</td>"), "header cells"),
    ("dangling fragment link", ('href="#top"', 'href="#nowhere"'), "names no element"),
    ("duplicate id", ("<h2>B</h2>", '<h2 id="top">B</h2>'), "used twice"),
]


# Each stray translation is the good page with one change, and the words its
# report must contain.
STRAYS = [
    ("a paragraph more", ("<h2>D</h2>", "<h2>D</h2><p>extra</p>"), "<p>"),
    ("an element left out", ("<h3>C</h3>", ""), "where the original has <h3>"),
    ("the last element left out", ('<a href="#top">up</a>', ""), "elements where the original has"),
    ("another id", ('<h1 id="top">', '<h1 id="haut">'), "id"),
    ("another link", ('href="#top"', 'href="#top2"'), "href"),
    ("another key", ("<h2>B</h2>", "<h2>B</h2><p><kbd>F1</kbd></p>"), "<p>"),
]
KEYED = GOOD.replace("<p>x<br>y</p>", "<p><kbd>Ctrl+S</kbd> x<br>y</p>")


def caught(check, cases, page, failures):
    """Runs check on page with each case's one change; a case whose report
    lacks its words is a failure."""
    for name, (old, new), words in cases:
        assert old in page, name
        faults = check(page.replace(old, new, 1))
        if not any(words in f for f in faults):
            failures.append("%s: expected a fault with %r, got %s" % (name, words, faults))


def self_test():
    failures = []
    translated = GOOD.replace(">A<", ">甲<")
    if compare_structure(translated, GOOD):
        failures.append("a faithful translation strays: %s" % compare_structure(translated, GOOD))
    caught(lambda page: compare_structure(page, GOOD), STRAYS, GOOD, failures)
    caught(lambda page: compare_structure(page, KEYED), [("a changed key", ("Ctrl+S", "Ctrl+O"), "Ctrl+O")], KEYED,
           failures)
    if check_text(GOOD):
        failures.append("the good page is faulted: %s" % check_text(GOOD))
    caught(check_text, FAULTS, GOOD, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) == 4 and argv[1] == "--translation":
        faults = check_file(argv[2])
        if not faults:
            with open(argv[2], encoding="utf-8") as page, open(argv[3], encoding="utf-8") as original:
                faults = compare_structure(page.read(), original.read())
        for fault in faults:
            print("%s: %s" % (argv[2], fault))
        return 1 if faults else 0
    if len(argv) != 2:
        print(__doc__.strip())
        return 2
    faults = check_file(argv[1])
    for fault in faults:
        print("%s: %s" % (argv[1], fault))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
