/*
 * Masks the settings' secrets in every engine log line. installLogSink stores the non-empty
 * secrets and points the engine's sink at writeRedacted, which masks each line under one mutex and
 * writes it to stderr; uninstallLogSink detaches the sink and drops the secrets.
 */
#include "platform/LogSink.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "cocos2d.h"

const char* const g_logSecretMask = "********";

namespace {

std::mutex s_sinkMutex;             // guards s_secrets and the writes to stderr
std::vector<std::string> s_secrets; // non-empty, longest first

void writeRedacted(const char* line) {
    std::lock_guard<std::mutex> lock(s_sinkMutex);
    // The lock covers both the masking and the write, so each line is masked against one whole set
    // and lines from two threads never interleave.
    const std::string masked = redactSecrets(line ? line : "", s_secrets);
    std::fprintf(stderr, "onetap: %s\n", masked.c_str());
}

} // namespace

std::string redactSecrets(const std::string& line, const std::vector<std::string>& secrets) {
    std::vector<std::string> ordered;
    for (const std::string& secret : secrets) {
        if (!secret.empty())
            ordered.push_back(secret);
    }
    // NOTE: a secret that contains another is masked whole before the shorter one can split it.
    std::sort(ordered.begin(), ordered.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::string result = line;
    for (const std::string& secret : ordered) {
        for (size_t at = result.find(secret); at != std::string::npos;
             at = result.find(secret, at + std::char_traits<char>::length(g_logSecretMask))) {
            result.replace(at, secret.size(), g_logSecretMask);
        }
    }
    return result;
}

void installLogSink(const std::vector<std::string>& secrets) {
    {
        std::lock_guard<std::mutex> lock(s_sinkMutex);
        s_secrets.clear();
        for (const std::string& secret : secrets) {
            if (!secret.empty())
                s_secrets.push_back(secret);
        }
    }
    cocos2d::ccSetLogSink(&writeRedacted);
}

void uninstallLogSink() {
    cocos2d::ccSetLogSink(NULL);
    std::lock_guard<std::mutex> lock(s_sinkMutex);
    s_secrets.clear();
}
