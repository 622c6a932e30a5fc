// Threads that work for the main thread: each hands what follows its work to the main-thread queue and
// is joined there, as that task runs.
#ifndef ONETAP_PLATFORM_WORKERTHREADS_H
#define ONETAP_PLATFORM_WORKERTHREADS_H

#include <cstdint>
#include <functional>
#include <map>
#include <thread>

#include "base/CCBackgroundWork.h"
#include "platform/MainThreadQueue.h"

/** Main thread only (the workers themselves touch nothing here). */
class WorkerThreads {
public:
    /** A worker's work; the task it returns (may be empty) runs on the main thread afterwards. */
    typedef std::function<MainThreadQueue::Task()> Work;

    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() { joinAll(); }

    /**
     * Runs work on a new thread. Its task is posted to the main-thread queue, which joins the thread
     * before running it; job (counted work, or none) finishes once the task is posted.
     */
    void start(Work work, cocos2d::CCBackgroundWork::Job job);
    /** Waits for every worker (their tasks, posted already, still run on the next drain). */
    void joinAll();
    /** Workers not yet joined. */
    size_t count() const { return m_threads.size(); }

private:
    void join(uint64_t id);

    std::map<uint64_t, std::thread> m_threads;
    uint64_t m_nextId = 0;
};

#endif
