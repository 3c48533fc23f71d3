// The options a target was built with for real fuzzing sessions (MAX_LEN and
// DICT of kalto_fuzzer): libFuzzer takes options only from its command line,
// so they are put there, ahead of the caller's own, unless the caller gave
// the same option. Replaying a corpus without libFuzzer never comes here.
#include <cstring>
#include <string>
#include <vector>

namespace {

struct BuiltOption {
    const char* name;  // as libFuzzer reads it, up to and with "="
    const char* value;
};

const BuiltOption kBuiltOptions[] = {
#ifdef KALTO_FUZZ_MAX_LEN
    {"-max_len=", KALTO_FUZZ_MAX_LEN},
#endif
#ifdef KALTO_FUZZ_DICT
    {"-dict=", KALTO_FUZZ_DICT},
#endif
    {nullptr, nullptr},
};

bool Given(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, std::strlen(name)) == 0)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // libFuzzer keeps the arguments for the whole run.
    static std::vector<std::string> defaults;
    static std::vector<char*> args;
    for (const BuiltOption* option = kBuiltOptions; option->name; ++option) {
        if (!Given(*argc, *argv, option->name))
            defaults.push_back(std::string(option->name) + option->value);
    }
    if (defaults.empty())
        return 0;
    args.push_back((*argv)[0]);
    for (std::string& option : defaults)
        args.push_back(&option[0]);
    args.insert(args.end(), *argv + 1, *argv + *argc);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}
