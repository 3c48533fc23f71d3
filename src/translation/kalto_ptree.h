// Prefix-tree ("libptree") dictionaries: a PATRICIA tree over the bits of the
// keys laid out in one block of bytes, searched in place by longest prefix.
// The same bytes serve as a constant array built into the program or as a
// file; the writer builds such a block from sorted or unsorted entries.
#ifndef KALTO_TRANSLATION_KALTO_PTREE_H
#define KALTO_TRANSLATION_KALTO_PTREE_H

#include <cstddef>
#include <cstdint>

// Longest key a dictionary can hold: a node's bit index must stay below 0xFFFF.
const int PTREE_MAX_KEY_LENGTH = 8191;

// Read-only handle on a dictionary block.
struct PtreeReader;

// A reader over a block that stays the caller's (a built-in array). The tag,
// the title (when one is given) and the root offset are checked against size;
// matching never reads outside the first size bytes. Null when the block is
// null or its header does not fit.
PtreeReader* ptree_open_memory(const void* block, size_t size, const char* title);
// A reader over a dictionary file: small files are read whole, large ones
// mapped read-only. Null when the file cannot be read or its header (tag,
// title when one is given, root offset) is not sound.
PtreeReader* ptree_open_file(const char* path, const char* title);
void ptree_close(PtreeReader* reader);

// Length of the longest stored key with which the first length bytes of key
// begin (a negative length reads up to the first NUL); 0 when none does, when
// the dictionary is empty, or for a null key or a zero length (which sets the
// last error). A damaged part of the block reads as a miss.
int ptree_match(PtreeReader* reader, const char* key, int length);
// False when no stored key begins with the first length bytes of key (a
// negative length reads up to the first NUL); true when one may, and seldom
// when none does. One memory read once the reader has built its filter of
// key prefixes (at its first match or question; an eighth of the
// block's size): far less than a match, so a caller that wants only keys of
// at least some length can pass over places that have none.
// False for an empty dictionary, a null key or a zero length.
bool ptree_may_have_prefix(PtreeReader* reader, const char* key, int length);
// The reader's filter of key prefixes (built now when it was not yet) as
// count 64-bit words, for build tools that keep it beside a built-in block;
// null for an empty dictionary or when it cannot be built.
const uint64_t* ptree_filter_words(PtreeReader* reader, size_t* count);
// Gives the reader the words that ptree_filter_words gave over the same
// block, so that the first match does not build them again; they stay the
// caller's and must outlive the reader. False, and the reader builds its own,
// when it has a filter already, the count is not the one its block calls for,
// or the words miss a key near the root (words of another block, or written
// in another byte order).
bool ptree_use_filter_words(PtreeReader* reader, const uint64_t* words, size_t count);
// Key and value of the last successful match, NUL-terminated inside the block;
// null before a match, after a miss and for a null reader.
const char* ptree_matched_key(const PtreeReader* reader);
const char* ptree_matched_value(const PtreeReader* reader);
// "Invalid match parameters" after a null key or a zero length; never cleared.
const char* ptree_last_error(const PtreeReader* reader);

// Walks the whole tree once: true when every node lies inside the block, every
// key and value ends inside it, and every stored key is found again by its
// own descent. For checking built-in blocks in tests and build tools.
bool ptree_verify(const PtreeReader* reader);

// Growable handle on a dictionary that is being written.
struct PtreeWriter;

// A writer on a file, created when missing. An existing dictionary with the
// same title (any title when title is null) is kept and appended to; anything
// else is replaced by an empty dictionary. The block is built in memory and
// written out by ptree_writer_close. Null for a null or empty path or a file
// that cannot be opened for reading and writing.
PtreeWriter* ptree_writer_open(const char* path, const char* title);
// A writer that builds the block in memory only (for build-time tools).
PtreeWriter* ptree_writer_open_memory(const char* title);

// 1 when a node was added; 0 for a null writer or key, an empty key, a key
// longer than PTREE_MAX_KEY_LENGTH, a key already stored (the stored value
// stays), a damaged reused file or a writer that could not grow. A null value
// is stored as an empty one.
int ptree_insert(PtreeWriter* writer, const char* key, const char* value);

// The block written so far (a well-formed dictionary after every call) and
// its length; null for a null writer.
const unsigned char* ptree_writer_data(const PtreeWriter* writer, uint32_t* length);

// Writes a file writer's block to its file, cut to the block's length, and
// releases the writer. True when the file now holds the dictionary (always
// true for a memory writer and for null).
bool ptree_writer_close(PtreeWriter* writer);

#endif
