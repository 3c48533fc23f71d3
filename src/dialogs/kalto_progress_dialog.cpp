#include "dialogs/kalto_progress_dialog.h"

#include <chrono>

// A steady clock rather than the wall clock: setting the system time back
// during a long save must not freeze the bar until the clock catches up.
long long SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ProgressThrottle::ProgressThrottle(int maximum, long long now) : maximum_(maximum), lastUpdate_(now - kIntervalMs) {}

bool ProgressThrottle::Accept(int value, long long now)
{
    if (now - lastUpdate_ < kIntervalMs)
        return false;
    lastUpdate_ = now;
    if (value > maximum_)
        maximum_ = value;
    return true;
}

KaltoProgressDialog::KaltoProgressDialog(const wxString& title, const wxString& message, int maximum, wxWindow* parent,
                                         int style, MillisecondClock clock)
    : wxProgressDialog(title, message, maximum, parent, style), clock_(clock), throttle_(maximum, clock())
{
}

void KaltoProgressDialog::OnProgress(void* data, int value)
{
    static_cast<KaltoProgressDialog*>(data)->Report(value);
}

void KaltoProgressDialog::Report(int value)
{
    const int range = throttle_.Maximum();
    if (!throttle_.Accept(value, clock_()))
        return;
    if (throttle_.Maximum() != range)
        SetRange(throttle_.Maximum());
    Update(value, wxEmptyString);
}
