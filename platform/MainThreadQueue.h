// Work handed to the main thread: tasks posted from any thread and timers, run by the main loop
// once per iteration (also while the director is paused or its animation is stopped).
#ifndef ONETAP_PLATFORM_MAINTHREADQUEUE_H
#define ONETAP_PLATFORM_MAINTHREADQUEUE_H

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

/**
 * A background thread (the face analysis, for instance) posts its results here; the main loop calls
 * drain() every iteration, so each task runs on the main thread, in the order posted. Timers run
 * their task on the first drain at or after their due time, earlier due times first.
 *
 * post() and postAfter() may be called from any thread; drain() only from the main thread. A task
 * that posts again (or starts a timer) runs on the next drain, not the current one.
 */
class MainThreadQueue {
public:
    /** Seconds from an arbitrary origin; steady by default. */
    typedef std::function<double()> Clock;
    typedef std::function<void()> Task;

    /** The process's queue, drained by the desktop main loop and the autoplay runner. */
    static MainThreadQueue& instance();

    MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    /** True on the thread that runs main. */
    static bool isMainThread();
    /** Runs task at once on the main thread, else posts it to the process's queue. */
    static void runOnMainThread(Task task);

    /** Runs task on the main thread at the next drain. */
    void post(Task task);
    /** Runs task on the main thread at the first drain `seconds` or more from now. */
    void postAfter(double seconds, Task task);

    /** Runs the tasks posted before the call and the timers due by now; returns how many ran. */
    int drain();
    /**
     * A headless run's step before each frame: waits for the counted background work (a picked photo
     * made ready, a face analysis that sends nothing, images decoded ahead; CCBackgroundWork) and drains
     * what it posted, again while those tasks start more such work, so what it shows is in the frame
     * on every run. The player's window never calls it. False (logged) when the work outlasts a minute.
     */
    bool finishBackgroundWork();

    /** Tasks and timers waiting. */
    size_t pendingCount() const;
    /** Drops every waiting task and timer (tests). */
    void clear();
    /** Replaces the timers' clock; an empty function restores the steady clock (tests). */
    void setClock(const Clock& clock);

private:
    struct Timer {
        double due;        // clock value at which it may run
        uint64_t sequence; // posting order, for equal due times
        Task task;
    };

    double now() const;

    mutable std::mutex m_mutex;
    std::deque<Task> m_tasks;    // posted, oldest first
    std::vector<Timer> m_timers; // unordered
    uint64_t m_nextSequence = 0;
    unsigned long long m_workSeen = 0; // background work begun by the last finishBackgroundWork
    Clock m_clock;                     // empty: steady clock
};

#endif
