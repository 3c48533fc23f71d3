// Fuzz target: edit scripts on both panes of a small document (edit_script.h
// says which steps and which checks), over the translator as the program
// runs it, its built-in dictionaries. A script that breaks a check aborts.
// Each step is traced on stderr when KALTO_TRACE_EDITS is set.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../translation/fuzz_translator_setup.h"
#include "edit_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ProgramTranslator translator;
    EditScriptOptions options;
    options.trace = std::getenv("KALTO_TRACE_EDITS") != nullptr;
    std::string failure = RunEditScript(data, size, options);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
