// Work that worker threads do for something a frame will show (an image decoded ahead, a picked photo
// made ready), counted while it runs. A headless run waits for it before each frame, so the same input
// draws the same frames on every run; the player's window never waits. Work that waits on the network
// is not counted: its replies arrive when they arrive.
#ifndef ONETAP_ENGINE_BASE_CCBACKGROUNDWORK_H
#define ONETAP_ENGINE_BASE_CCBACKGROUNDWORK_H

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

class CCBackgroundWork {
public:
    /** One piece of counted work: it counts from begin() until finish() or its end. Move-only. */
    class Job {
    public:
        Job() = default; // counts nothing
        Job(Job&& other) noexcept : m_counted(other.m_counted) { other.m_counted = false; }
        Job& operator=(Job&& other) noexcept;
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;
        ~Job() { finish(); }

        /** The work is done (its results handed on); later calls do nothing. */
        void finish();

    private:
        friend class CCBackgroundWork;
        explicit Job(bool counted) : m_counted(counted) {}
        bool m_counted = false;
    };

    /**
     * Counts a piece of work. Call it on the thread that hands the work over, before the worker
     * starts, and let the worker finish the job once its results are handed on.
     */
    static Job begin();
    /** Pieces of work under way. */
    static int running();
    /** Pieces of work begun since the program started. */
    static unsigned long long begun();
    /** Blocks until no work is under way or maxSeconds have passed; false on the time-out. */
    static bool waitUntilIdle(double maxSeconds);
};

NS_CC_END

#endif
