// The callback through which long document operations report how far they
// have got: reading (bytes handed to the parser), writing (1-based index of
// the node just written) and inserting an imported plain file.
#ifndef KALTO_DOCUMENT_KALTO_PROGRESS_H
#define KALTO_DOCUMENT_KALTO_PROGRESS_H

// Called synchronously with the data pointer registered beside it. The caller
// ignores whatever the callback does and never waits for the user.
typedef void (*ProgressCallback)(void* data, int value);

#endif
