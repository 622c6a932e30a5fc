/*
 * Runs each work on its own thread, kept in a map under a fresh id. The worker posts a main-thread
 * task that joins and erases its thread before running the follow-up. joinAll waits for any
 * threads still held, as the destructor does.
 */
#include "platform/WorkerThreads.h"

#include "base/CCWorkerThread.h"

void WorkerThreads::start(Work work, cocos2d::CCBackgroundWork::Job job) {
    const uint64_t id = m_nextId++;
    // NOTE: the task that joins runs on the main thread, which is here: the thread is in the map by then.
    m_threads.emplace(id, std::thread([this, id, work = std::move(work), job = std::move(job)]() mutable {
                          MainThreadQueue::Task then = work();
                          MainThreadQueue::instance().post([this, id, then]() {
                              // This join can block briefly, since the worker still finishes its
                              // job after posting.
                              join(id);
                              if (then)
                                  then();
                          });
                          job.finish();
                          cocos2d::ccWorkerThreadEnding();
                      }));
}

void WorkerThreads::join(uint64_t id) {
    std::map<uint64_t, std::thread>::iterator found = m_threads.find(id);
    // Absent when joinAll has already joined and cleared it; the follow-up still runs.
    if (found == m_threads.end())
        return;
    if (found->second.joinable())
        found->second.join();
    m_threads.erase(found);
}

void WorkerThreads::joinAll() {
    for (auto& entry : m_threads) {
        if (entry.second.joinable())
            entry.second.join();
    }
    m_threads.clear();
}
