/*
 * Files are written into a temporary folder and the plain-file functions are asked what kind each
 * one is, which pane it belongs in and what text it holds. The kind is first judged from the path
 * alone, then from path and contents together. Loading is tried with good, damaged and refused
 * input, and the outcome is checked along with the text left behind. Tables of cases drive the
 * tests, and a trace of the path or label tells which row failed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/kalto_plain_file.h"
#include "io_fixture.h"

namespace {

struct FileKindCase {
    const char* path;
    FileKind kind;
    PaneKind pane;
};

TEST(PlainFile, KindAndPaneFollowTheExtensionInLowerCase)
{
    // The last extension of the last path component decides: "story.klt.bak" is judged as bak, and
    // the dot in "/old.klt/notes" belongs to a folder, so that file has no extension. Names
    // without a known extension fall back to print text.
    const FileKindCase cases[] = {
        {"/books/STORY.KLT", FileKind::Document, PaneKind::Text},
        {"form.btt", FileKind::Template, PaneKind::Text},
        {"lesson.BRL", FileKind::BrailleText, PaneKind::Braille},
        {"pages.bfm", FileKind::BrailleText, PaneKind::Braille},
        {"notes.txt", FileKind::PrintText, PaneKind::Text},
        {"README", FileKind::PrintText, PaneKind::Text},
        {"/old.klt/notes", FileKind::PrintText, PaneKind::Text},
        {"story.klt.bak", FileKind::PrintText, PaneKind::Text},
    };
    for (const FileKindCase& c : cases) {
        SCOPED_TRACE(c.path);
        const wxString path = wxString::FromUTF8(c.path);
        EXPECT_EQ(FileKindOfPath(path), c.kind);
        // The pane is looked up from an extension already put in lower case, so "lesson.BRL"
        // reaches it as "brl".
        EXPECT_EQ(PaneForPlainFile(LowerExtension(path)), c.pane);
    }
    EXPECT_EQ(LowerExtension(wxS("/books/STORY.KLT")), wxS("klt"));
}

TEST(PlainFile, ADocumentIsADocumentUnderAnyNameAndOtherFilesGoByTheirName)
{
    TempFolder folder;
    // The same small document serves gzipped in some rows and as plain XML in the "saved" row, as
    // both forms must be recognised.
    const std::string document = Gzip(kDecl + "<klt version=\"1.0\"></klt>");
    struct Case {
        const char* name;
        std::string bytes;
        FileKind kind;
    };
    // Contents outrank the name for brl, bfm, txt and no extension, but not for btt: a template
    // stays a template though it holds a document. A klt name is enough even when the contents are
    // no document. The print-text row that mentions a klt tag shows that the tag inside ordinary
    // prose does not count.
    const Case cases[] = {
        {"saved.brl", document, FileKind::Document},
        {"saved.BFM", document, FileKind::Document},
        {"saved.txt", document, FileKind::Document},
        {"saved", kDecl + "<klt version=\"1.0\"></klt>", FileKind::Document},
        {"form.btt", document, FileKind::Template},
        {"story.klt", "not a document", FileKind::Document},
        {"lesson.brl", "ab cd", FileKind::BrailleText},
        {"notes.txt", "notes on <klt> tags", FileKind::PrintText},
        {"empty.txt", "", FileKind::PrintText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(c.name);
        WriteFileBytes(path, c.bytes);
        EXPECT_EQ(FileKindOfFile(wxString::FromUTF8(path)), c.kind);
        unlink(path.c_str());
    }
    // What cannot be read goes by its name, and its reading fails later.
    EXPECT_EQ(FileKindOfFile(wxString::FromUTF8(folder.Path("missing.brl"))), FileKind::BrailleText);
    // Opening a FIFO for reading waits for a writer and none exists here, so this check would hang
    // if the contents were sought that way.
    ASSERT_EQ(mkfifo(folder.Path("pipe.txt").c_str(), 0600), 0);
    EXPECT_EQ(FileKindOfFile(wxString::FromUTF8(folder.Path("pipe.txt"))), FileKind::PrintText);
    unlink(folder.Path("pipe.txt").c_str());
}

struct OpenCase {
    const char* what;
    std::string bytes;
    const char* text;
};

// Big-5 for "中文", then a NUL, then Big-5 "中": the NUL lies past the part
// of the file that the encoding guess examines.
std::string Big5WithNulPastTheSample()
{
    // Each pass adds two characters of two bytes, so the NUL comes after 128000 bytes.
    std::string bytes;
    for (int i = 0; i < 32000; ++i)
        bytes += "\xA4\xA4\xA4\xE5";
    // The NUL is built by count because a "\0" literal would be appended as an empty string.
    return bytes + std::string(1, '\0') + "\xA4\xA4";
}

std::string Big5TextWithNulPastTheSample()
{
    std::string text;
    for (int i = 0; i < 32000; ++i)
        text += "中文";
    // The expected text has a blank in the NUL's place, with the character after it intact.
    return text + " 中";
}

TEST(PlainFile, OpensTextInAnyDetectedEncoding)
{
    // Rows with NUL bytes give their length, as the string would otherwise end at the first NUL.
    // Bytes that form no valid character are dropped and their neighbours kept: in
    // "ab\xC3(cd\xE4\xB8" the lone lead byte and the cut-off last character go, which leaves
    // "ab(cd".
    const OpenCase cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF中文 ok", "中文 ok"},
        {"UTF-16LE with a byte-order mark", std::string("\xFF\xFE\x2D\x4E\x87\x65\x21\x00", 8), "中文!"},
        {"UTF-16LE without a mark", std::string("H\0i\0 \0\x2D\x4E", 8), "Hi 中"},
        {"UTF-16LE holding a NUL character",
         std::string("\xFF\xFE"
                     "a\0\0\0b\0",
                     8),
         "a b"},
        {"Big-5 with NUL bytes", std::string("\xA4\xA4\0\xA4\xE5\0", 6), "中 文 "},
        {"invalid UTF-8", "ab\xC3(cd\xE4\xB8", "ab(cd"},
        {"UTF-8 with a surrogate and an overlong form", "\xED\xB5\xBB;\xC0\xAF\xE4\xB8\xAD", ";中"},
        {"a byte-order mark alone", "\xEF\xBB\xBF", ""},
        {"no bytes", "", ""},
    };
    TempFolder folder;
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Path("input.txt");
        WriteFileBytes(path, c.bytes);
        // Old contents are put in first, so the two rows that expect an empty text also prove that
        // loading replaces the string.
        ByteString text("left over");
        EXPECT_EQ(LoadTextFile(wxString::FromUTF8(path), text), FileOutcome::Done);
        EXPECT_EQ(Str(text), c.text);
    }
}

TEST(PlainFile, ANulPastTheGuessedPartOfABig5FileBecomesABlank)
{
    TempFolder folder;
    const std::string path = folder.Path("long.txt");
    WriteFileBytes(path, Big5WithNulPastTheSample());
    ByteString text;
    ASSERT_EQ(LoadTextFile(wxString::FromUTF8(path), text), FileOutcome::Done);
    EXPECT_EQ(Str(text), Big5TextWithNulPastTheSample());
}

TEST(PlainFile, WhatIsNotAWholeRegularFileDoesNotOpen)
{
    TempFolder folder;
    ASSERT_EQ(mkdir(folder.Path("folder.txt").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(folder.Path("pipe.txt").c_str(), 0600), 0);
    // A sparse file one byte over the limit: refused by its size, unread.
    const std::string large = folder.Path("large.txt");
    int fd = open(large.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, kMaxPlainFileBytes + 1), 0);
    close(fd);

    const std::string paths[] = {
        folder.Path("folder.txt"),
        folder.Path("missing.txt"),
        folder.Path("pipe.txt"),  // would wait for a writer if it were opened for reading
        large,
        "/proc/self/status",  // says it holds 0 bytes but reads more
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ByteString text("left over");
        EXPECT_EQ(LoadTextFile(wxString::FromUTF8(path), text), FileOutcome::UnableToOpen);
        // A refusal must also empty the string, so that a caller cannot take earlier text for the
        // file's.
        EXPECT_EQ(text.Length(), 0);
    }
    for (const char* name : {"folder.txt", "pipe.txt", "large.txt"})
        unlink(folder.Path(name).c_str());
    rmdir(folder.Path("folder.txt").c_str());
}

}  // namespace
