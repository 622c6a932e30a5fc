/*
 * Keeps a process-wide count of running jobs under one mutex: begin() raises it and returns a Job,
 * whose finish() or destructor lowers it once, waking waitUntilIdle when it reaches zero.
 */
#include "base/CCBackgroundWork.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

NS_CC_BEGIN

namespace {

std::mutex s_mutex;
std::condition_variable s_idle;
int s_running = 0;
unsigned long long s_begun = 0;

} // namespace

CCBackgroundWork::Job& CCBackgroundWork::Job::operator=(Job&& other) noexcept {
    if (this != &other) {
        // The job being overwritten finishes first, so its count is not lost when it takes over
        // other's.
        finish();
        m_counted = other.m_counted;
        other.m_counted = false;
    }
    return *this;
}

void CCBackgroundWork::Job::finish() {
    if (!m_counted)
        return;
    m_counted = false;
    std::lock_guard<std::mutex> lock(s_mutex);
    if (--s_running == 0)
        s_idle.notify_all();
}

CCBackgroundWork::Job CCBackgroundWork::begin() {
    std::lock_guard<std::mutex> lock(s_mutex);
    ++s_running;
    ++s_begun;
    return Job(true);
}

int CCBackgroundWork::running() {
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_running;
}

unsigned long long CCBackgroundWork::begun() {
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_begun;
}

bool CCBackgroundWork::waitUntilIdle(double maxSeconds) {
    std::unique_lock<std::mutex> lock(s_mutex);
    // The predicate absorbs spurious wakeups and returns true at once when nothing is running.
    return s_idle.wait_for(lock, std::chrono::duration<double>(maxSeconds), []() { return s_running == 0; });
}

NS_CC_END
