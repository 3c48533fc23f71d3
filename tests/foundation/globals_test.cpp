/*
 * Checks that setting the program folder also sets the dictionary folder below it, with a single
 * slash between parts whether or not the given path ends in one.
 */
#include "foundation/kalto_globals.h"

#include <gtest/gtest.h>

namespace {

TEST(Globals, DictionaryFolderLiesBesideTheExecutable)
{
    // Both are globals shared with other tests, so they are put back at the end.
    const ByteString savedExe = ExecutableDirectory;
    const ByteString savedDict = DictionaryDirectory;
    for (const char* folder : {"/opt/kalto", "/opt/kalto/"}) {
        SCOPED_TRACE(folder);
        SetExecutableDirectory(ByteString(folder));
        EXPECT_STREQ(ExecutableDirectory.Data(), "/opt/kalto/");
        EXPECT_STREQ(DictionaryDirectory.Data(), "/opt/kalto/dict/");
    }
    SetExecutableDirectory(ByteString("/home/\xE9\xBB\x9E\xE5\xAD\x97"));
    EXPECT_STREQ(DictionaryDirectory.Data(), "/home/\xE9\xBB\x9E\xE5\xAD\x97/dict/");
    ExecutableDirectory = savedExe;
    DictionaryDirectory = savedDict;
}

}  // namespace
