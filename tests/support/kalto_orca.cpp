/*
 * Runs Orca as a child process and judges what it does from two files it writes: a speech log and
 * a debug log. Start writes the settings, launches Orca with both paths and returns once the first
 * utterance appears. The speech log is parsed anew at each reading, so a mark is simply an index
 * into its utterances, and the waiting methods poll that list until their deadline. The debug log
 * is read onwards from a stored offset, and two running counters tell whether Orca has caught up.
 */
#include "kalto_orca.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <wx/filename.h>
#include <wx/process.h>
#include <wx/utils.h>

#include "kalto_gui_test.h"

namespace kalto_test {

class OrcaSession::Process : public wxProcess {
public:
    // The toolkit calls this when the child has ended. The override only sets the flag, so the
    // object stays valid for the conditions that poll done, and Stop decides when to delete it.
    void OnTerminate(int, int) override { done = true; }
    bool done = false;
};

namespace {

// How long Orca waits for the program's answer to one question over AT-SPI
// (orca_customizations.py): well within what a test waits for Orca.
constexpr int kAnswerMs = kOrcaMs / 2;

// Orca keeps its settings in $XDG_DATA_HOME/orca: speech on, without a
// speech server, and the test's logging (orca_customizations.py).
bool WriteSettings()
{
    // Without this variable there is no known place for the settings, and Start fails before
    // launching Orca.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (!data)
        return false;
    wxString orca = wxString::FromUTF8(data) + wxS("/orca");
    if (!wxFileName::Mkdir(orca, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    std::ofstream settings(std::string((orca + wxS("/user-settings.conf")).utf8_str()));
    settings << R"({ "general": { "enableSpeech": true, "speechServerFactory": "" },)"
             << R"( "profiles": { "default": { "profile": ["Default", "default"] } },)"
             << R"( "pronunciations": {}, "keybindings": {} })"
             << "\n";
    const wxString customizations = wxString::FromUTF8(KALTO_SOURCE_DIR "/tests/support/orca_customizations.py");
    return settings.good() && wxCopyFile(customizations, orca + wxS("/orca-customizations.py"));
}

// The utterances of Orca's output log: its lines "SPEECH OUTPUT: '...'",
// which may end in a voice name or, for a key's echo, a dictionary of voice
// attributes whose keys are quoted too. An utterance with line breaks goes
// on over the following lines of the log; one not yet ended is left for the
// next reading.
std::vector<std::string> Utterances(const std::string& log)
{
    std::vector<std::string> spoken;
    std::istringstream lines(log);
    const std::string lead = "SPEECH OUTPUT: '";
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, lead.size(), lead) != 0)
            continue;
        std::string entry = line.substr(lead.size());
        // An entry is complete when it ends in a quote or holds the start of an attribute
        // dictionary or a voice name after its closing quote.
        auto closed = [](const std::string& text) {
            return (!text.empty() && text.back() == '\'') || text.rfind("' {") != std::string::npos ||
                   text.rfind("' voice=") != std::string::npos;
        };
        // getline drops the line break, so it is put back between the joined lines.
        while (!closed(entry) && std::getline(lines, line))
            entry += "\n" + line;
        if (!closed(entry))
            break;  // still being written
        // The dictionary is looked for first because it holds quotes itself: in "a' {'rate': 50}"
        // the last quote follows rate, while "' {" is found at 1 and leaves "a". An entry "hello'
        // voice=x" is cut at 5, and a plain "hello'" at its last quote.
        size_t end = std::string::npos;
        if (!entry.empty() && entry.back() == '}')
            end = entry.rfind("' {");
        if (end == std::string::npos)
            end = entry.rfind("' voice=");
        if (end == std::string::npos)
            end = entry.rfind('\'');
        if (end == std::string::npos)
            continue;
        spoken.push_back(entry.substr(0, end));
    }
    return spoken;
}

}  // namespace

bool InOrcaSession()
{
    return std::getenv("KALTO_TEST_ORCA") != nullptr;
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Counts without overlap: "aa" occurs once in "aaa". The part must not be empty, since the search
// moves on by its length.
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

OrcaSession* StartOrcaForTests()
{
    if (!InOrcaSession() || !std::getenv("DISPLAY") || !HasWindowManager())
        return nullptr;
    OrcaSession* orca = new OrcaSession;
    if (orca->Start())
        return orca;
    // Start has already reported the failure; the destructor ends a process left running and
    // removes the folder.
    delete orca;
    return nullptr;
}

OrcaSession::OrcaSession() = default;

OrcaSession::~OrcaSession()
{
    // Orca must be stopped before the folder goes, as its logs and output are written there.
    Stop();
    if (!folder_.empty())
        wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE);
}

bool OrcaSession::Start(int timeoutMs)
{
    if (!InOrcaSession()) {
        ADD_FAILURE() << "Orca runs only in programs registered with kalto_test(... ORCA)";
        return false;
    }
    folder_ = wxFileName::CreateTempFileName(wxS("kalto-orca"));
    // The call above creates an empty file to obtain a unique name, which has to go before a
    // folder can take that name.
    wxRemoveFile(folder_);
    if (!wxFileName::Mkdir(folder_) || !WriteSettings()) {
        ADD_FAILURE() << "could not write Orca's settings";
        return false;
    }
    speechLog_ = folder_ + wxS("/speech.log");
    debugLog_ = folder_ + wxS("/debug.log");
    wxExecuteEnv environment;
    // The map given to wxExecute is the child's whole environment, so it starts as a copy of the
    // program's own; otherwise Orca would lose the display and the settings folder.
    wxGetEnvMap(&environment.env);
    environment.env[wxS("ORCA_OUTPUT_LOG")] = speechLog_;
    environment.env[wxS("KALTO_ORCA_ANSWER_MS")] = wxString::Format("%d", kAnswerMs);
    // Orca's own output goes to a file beside its logs.
    const wxString command =
        wxS("sh -c 'exec orca --debug-file=") + debugLog_ + wxS(" >") + folder_ + wxS("/orca.out 2>&1'");
    // The exec in the command lets Orca replace the shell, so the process id held here is Orca's
    // and the signals in Stop reach it.
    process_ = new Process;
    if (wxExecute(command, wxEXEC_ASYNC, process_, &environment) <= 0) {
        delete process_;
        process_ = nullptr;
        ADD_FAILURE() << "could not start orca";
        return false;
    }
    // An early end also finishes the wait, so a crash is reported without sitting out the
    // deadline.
    if (!WaitFor([&] { return process_->done || !Spoken().empty(); }, timeoutMs)) {
        ADD_FAILURE() << "Orca said nothing within " << timeoutMs << " ms";
        return false;
    }
    if (process_->done) {
        ADD_FAILURE() << "Orca stopped at once";
        return false;
    }
    return true;
}

// Asks Orca to end, and after five seconds kills it. Calling it again does nothing, and the logs
// stay readable until the destructor.
void OrcaSession::Stop()
{
    if (!process_)
        return;
    if (!process_->done) {
        wxProcess::Kill(process_->GetPid(), wxSIGTERM);
        if (!WaitFor([&] { return process_->done; }, 5000)) {
            wxProcess::Kill(process_->GetPid(), wxSIGKILL);
            WaitFor([&] { return process_->done; }, 5000);
        }
    }
    // If no end was reported, the object is detached rather than deleted, because the toolkit
    // still refers to it for the termination notice.
    if (process_->done)
        delete process_;
    else
        process_->Detach();
    process_ = nullptr;
}

std::vector<std::string> OrcaSession::Spoken()
{
    std::ifstream in(std::string(speechLog_.utf8_str()), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return Utterances(content.str());
}

std::vector<std::string> OrcaSession::Since(size_t mark)
{
    std::vector<std::string> spoken = Spoken();
    // A mark beyond the end gives an empty list: of 5 utterances, mark 3 returns the last two and
    // mark 9 none.
    return std::vector<std::string>(spoken.begin() + static_cast<long>(std::min(mark, spoken.size())), spoken.end());
}

// The text must lie within one utterance; a phrase that Orca splits over two is not found.
bool OrcaSession::WaitToSay(size_t mark, const std::string& text, int timeoutMs)
{
    return WaitFor(
        [&] {
            for (const std::string& said : Since(mark))
                if (said.find(text) != std::string::npos)
                    return true;
            return false;
        },
        timeoutMs);
}

bool OrcaSession::WaitToSayExactly(size_t mark, const std::string& text, int timeoutMs)
{
    // Strips blanks and the three UTF-8 bytes of U+3000 in whatever order they are mixed. Only the
    // utterance is trimmed, so an expected text ending in a blank never matches.
    auto trimmed = [](std::string said) {
        for (;;) {
            if (!said.empty() && said.back() == ' ')
                said.pop_back();
            else if (said.size() >= 3 && said.compare(said.size() - 3, 3, "\xE3\x80\x80") == 0)
                said.resize(said.size() - 3);
            else
                return said;
        }
    };
    return WaitFor(
        [&] {
            for (const std::string& said : Since(mark))
                if (trimmed(said) == text)
                    return true;
            return false;
        },
        timeoutMs);
}

std::string OrcaSession::Said(size_t mark)
{
    std::string out;
    for (const std::string& said : Since(mark))
        out += (out.empty() ? "" : " | ") + said;
    return out;
}

void OrcaSession::ReadDebugLog()
{
    std::ifstream in(std::string(debugLog_.utf8_str()), std::ios::binary);
    if (!in)
        return;
    in.seekg(debugRead_);
    // Orca writes the file line by line; a line not yet ended is read later.
    for (std::string line; std::getline(in, line) && !in.eof();) {
        // The offset counts the line break too: a line of 40 bytes moves it by 41. An unfinished
        // last line sets eof and ends the loop before this, so it is read whole next time.
        debugRead_ += static_cast<long long>(line.size()) + 1;
        // Orca logs each event it queues and the end of each it handles; in
        // a flood it drops a number of them at once.
        const std::string pruned = " events pruned.";
        // The number 15 is the length of this lead, so the text after it is compared with
        // "Queueing " or read as a number: "EVENT MANAGER: 12 events pruned." adds 12 to the
        // handled events.
        const size_t manager = line.find("EVENT MANAGER: ");
        if (manager != std::string::npos && line.compare(manager + 15, 9, "Queueing ") == 0)
            ++queued_;
        else if (line.compare(0, 26, "^^^^^ PROCESS OBJECT EVENT") == 0)
            ++handled_;
        else if (manager != std::string::npos && line.find(pruned) != std::string::npos)
            handled_ += std::atol(line.c_str() + manager + 15);
    }
}

bool OrcaSession::WaitUntilIdle(int timeoutMs)
{
    return WaitFor(
        [&] {
            ReadDebugLog();
            // Only events already logged count: with nothing queued yet, 0 >= 0 holds at once.
            return handled_ >= queued_;
        },
        timeoutMs);
}

}  // namespace kalto_test
