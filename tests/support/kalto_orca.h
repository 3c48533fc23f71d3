// Orca, the screen reader, for window tests that check what a blind user
// hears. A test program registered with kalto_test(... ORCA) runs alone in a
// private desktop session (orca_session.sh); there an OrcaSession starts
// Orca without a speech server, with every utterance logged, and stops it
// again. Orca reads the program through AT-SPI like any user's Orca.
//
//   kalto_test::OrcaSession orca;
//   ASSERT_TRUE(orca.Start());
//   size_t mark = orca.Mark();
//   kalto_test::PressKey(WXK_DOWN);
//   EXPECT_TRUE(orca.WaitToSayExactly(mark, "second line"));
#ifndef KALTO_TESTS_SUPPORT_KALTO_ORCA_H
#define KALTO_TESTS_SUPPORT_KALTO_ORCA_H

#include <string>
#include <vector>

#include <wx/string.h>

namespace kalto_test {

// True when the program runs in an Orca session (kalto_test(... ORCA)).
bool InOrcaSession();

// How long a test waits for Orca to say something or to catch up, and for
// what a key makes the program do while Orca is at hand: on a machine whose
// every core is busy, Orca takes seconds for what takes it a fraction of a
// second otherwise, and each key waits for Orca before the program gets it.
constexpr int kOrcaMs = 30000;

class OrcaSession {
public:
    OrcaSession();
    ~OrcaSession();
    OrcaSession(const OrcaSession&) = delete;
    OrcaSession& operator=(const OrcaSession&) = delete;

    // Starts Orca and waits until it has announced itself. False (and a
    // failed test) when Orca does not come up within the deadline.
    bool Start(int timeoutMs = 2 * kOrcaMs);
    // Stops Orca; the destructor does it too.
    void Stop();

    // Everything Orca said so far, one entry per utterance.
    std::vector<std::string> Spoken();
    // The number of utterances so far, to read what follows with Since.
    size_t Mark() { return Spoken().size(); }
    std::vector<std::string> Since(size_t mark);
    // Waits until Orca says something containing text after the mark.
    bool WaitToSay(size_t mark, const std::string& text, int timeoutMs = kOrcaMs);
    // Waits until Orca says exactly text after the mark (blanks and
    // ideographic spaces at the end of an utterance left out).
    bool WaitToSayExactly(size_t mark, const std::string& text, int timeoutMs = kOrcaMs);
    // What Orca said after the mark, joined with " | ", for messages.
    std::string Said(size_t mark);

    // Waits until Orca has handled every event it has taken in so far, as
    // its debug file tells, so that the next key meets a screen reader that
    // has caught up: events of a field still in Orca's queue when the user
    // moves on are spoken against what the field shows by then.
    bool WaitUntilIdle(int timeoutMs = kOrcaMs);

private:
    class Process;

    // Reads what Orca has added to its debug file since the last reading.
    void ReadDebugLog();

    wxString folder_;
    wxString speechLog_;
    wxString debugLog_;
    Process* process_ = nullptr;
    long long debugRead_ = 0;  // bytes of the debug file read
    long queued_ = 0;          // events Orca took in
    long handled_ = 0;         // events it handled or dropped
};

// An Orca for every test of a program, started when the program runs in an
// Orca session on a display with a window manager; null otherwise, or when
// Orca does not come up. The caller owns it.
OrcaSession* StartOrcaForTests();

// The two interface languages a screen-reader test hears the program in.
enum class Language { English, Chinese };

// Text as Orca's log writes it.
std::string Utf8(const wxString& text);
// How often part occurs in text, to tell a thing said once from twice.
size_t Occurrences(const std::string& text, const std::string& part);

}  // namespace kalto_test

#endif
