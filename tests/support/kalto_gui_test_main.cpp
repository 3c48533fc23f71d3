// The main of every window test program: starts the toolkit once for the
// whole program, on a display, with assertions that fail the running test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assertion in " << function.utf8_str().data() << ": " << condition.utf8_str().data()
        << (message.empty() ? "" : " - ") << message.utf8_str().data();
}

class ToolkitEnvironment : public ::testing::Environment {
public:
    ToolkitEnvironment(int argc, char** argv) : argc_(argc), argv_(argv) {}

    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display: window tests run under xvfb-run (scripts/test.sh)";
        UsePrivateFolders();
        // Only programs run in a private accessibility session talk to
        // AT-SPI; the others must not wait for, or reach, any bus.
        if (!std::getenv("KALTO_TEST_ATSPI"))
            setenv("NO_AT_BRIDGE", "1", 1);
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc_, argv_)) << "the toolkit did not start";
        started_ = true;
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxSetAssertHandler(&FailOnAssert);
    }

    void TearDown() override
    {
        if (started_)
            wxEntryCleanup();
        if (!folder_.empty())
            wxFileName::Rmdir(wxString::FromUTF8(folder_.c_str()), wxPATH_RMDIR_RECURSIVE);
    }

private:
    // GTK's own files (recently used, settings, caches) go to a folder of the
    // program's own, never into the user's home.
    void UsePrivateFolders()
    {
        std::string pattern = std::string(wxFileName::GetTempDir().utf8_str()) + "/kalto-gui-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data()))
            return;
        folder_ = buffer.data();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(name, folder_.c_str(), 1);
        // The toolkit's settings (the file chooser keeps some) stay in
        // memory, never in the user's settings store.
        setenv("GSETTINGS_BACKEND", "memory", 1);
    }

    int argc_;
    char** argv_;
    bool started_ = false;
    std::string folder_;
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
