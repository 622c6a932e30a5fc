// Collects the engine's log lines while a test watches for one.
#ifndef ONETAP_TESTS_SUPPORT_LOGCAPTURE_H
#define ONETAP_TESTS_SUPPORT_LOGCAPTURE_H

#include <string>
#include <vector>

namespace onetap_test {

/** Collects every log line while it lives (the default output comes back afterwards). */
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    /** True when a line holds text. */
    bool contains(const std::string& text) const;
};

} // namespace onetap_test

#endif
