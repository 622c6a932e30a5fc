/*
 * Hands work to the main thread. post and postAfter add tasks and timers under one mutex from any
 * thread. drain, called by the main loop, takes them out under the lock and runs them outside it:
 * plain tasks first, then due timers by due time and posting order. finishBackgroundWork
 * alternates between waiting for CCBackgroundWork and draining until no new work has begun.
 */
#include "platform/MainThreadQueue.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/CCBackgroundWork.h"
#include "cocos2d.h"

USING_NS_CC;

namespace {
const double s_backgroundWorkLimit = 60; // seconds: far past a large photo's preparation

// Static initialisation runs on the thread that runs main: that is the main thread.
const std::thread::id s_mainThread = std::this_thread::get_id();
} // namespace

bool MainThreadQueue::isMainThread() {
    return std::this_thread::get_id() == s_mainThread;
}

void MainThreadQueue::runOnMainThread(Task task) {
    if (!task)
        return;
    if (isMainThread())
        task();
    else
        instance().post(std::move(task));
}

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue s_queue;
    return s_queue;
}

MainThreadQueue::MainThreadQueue() {}

double MainThreadQueue::now() const {
    if (m_clock)
        return m_clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void MainThreadQueue::post(Task task) {
    if (!task)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

void MainThreadQueue::postAfter(double seconds, Task task) {
    if (!task)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A negative delay counts as zero, so such a timer runs at the next drain.
    m_timers.push_back(Timer{now() + std::max(0.0, seconds), m_nextSequence++, std::move(task)});
}

int MainThreadQueue::drain() {
    std::deque<Task> tasks;
    std::vector<Timer> dueTimers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        tasks.swap(m_tasks);
        const double current = now();
        // Timers not yet due stay in front in their order, and a timer due exactly now counts as
        // due. Example: timers due at 5 (sequence 0) and at 3 (sequence 1), drained at 6, run the
        // one due at 3 first.
        std::vector<Timer>::iterator firstDue = std::stable_partition(
            m_timers.begin(), m_timers.end(), [current](const Timer& timer) { return timer.due > current; });
        dueTimers.assign(std::make_move_iterator(firstDue), std::make_move_iterator(m_timers.end()));
        m_timers.erase(firstDue, m_timers.end());
    }
    std::sort(dueTimers.begin(), dueTimers.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // NOTE: the tasks run outside the lock, so they may post again (those wait for the next drain).
    int ran = 0;
    for (Task& task : tasks) {
        task();
        ++ran;
    }
    for (Timer& timer : dueTimers) {
        timer.task();
        ++ran;
    }
    return ran;
}

bool MainThreadQueue::finishBackgroundWork() {
    for (;;) {
        if (!CCBackgroundWork::waitUntilIdle(s_backgroundWorkLimit)) {
            CCLOG("background work still running after %.0f s; the frame goes on", s_backgroundWorkLimit);
            return false;
        }
        const unsigned long long begun = CCBackgroundWork::begun();
        // An unchanged count means no work began since the last pass, so it can post nothing more;
        // otherwise the drained tasks may start more work, hence the loop.
        if (begun == m_workSeen)
            return true;
        m_workSeen = begun;
        drain();
    }
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size() + m_timers.size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.clear();
    m_timers.clear();
}

void MainThreadQueue::setClock(const Clock& clock) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clock = clock;
}
