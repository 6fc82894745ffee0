/*
 * While it lives it is the clock; waits advance time instantly.
 */
#include "support/MockClock.h"

TMockClock::TMockClock() { SetClock(this); }

TMockClock::~TMockClock() { SetClock(nullptr); }

void TMockClock::Wait(int ms)
{
    waits_.append(ms);
    // A negative wait is recorded but moves time by nothing.
    now_ += ms > 0 ? ms : 0;
}
