/*
 * One static line list, guarded by a mutex, collects what the engine logs. Constructing a
 * LogCapture clears the list and installs the sink, and destroying one sets the sink to NULL. Two
 * captures alive at once share the list, and the first one destroyed removes the sink for both.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <mutex>

#include "cocos2d.h"

namespace onetap_test {

namespace {
std::mutex s_logMutex;
std::vector<std::string> s_logLines;

void captureLogLine(const char* line) {
    std::lock_guard<std::mutex> lock(s_logMutex);
    // A null line is stored as an empty string.
    s_logLines.push_back(line ? line : "");
}
} // namespace

LogCapture::LogCapture() {
    {
        std::lock_guard<std::mutex> lock(s_logMutex);
        s_logLines.clear();
    }
    cocos2d::ccSetLogSink(&captureLogLine);
}

LogCapture::~LogCapture() {
    cocos2d::ccSetLogSink(NULL);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(s_logMutex);
    return s_logLines;
}

bool LogCapture::contains(const std::string& text) const {
    const std::vector<std::string> all = lines();
    return std::any_of(all.begin(), all.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace onetap_test
