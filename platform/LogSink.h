// The application's log sink: every engine log line, with the settings' secrets masked.
#ifndef ONETAP_PLATFORM_LOGSINK_H
#define ONETAP_PLATFORM_LOGSINK_H

#include <string>
#include <vector>

/** What stands in a log line for a secret (the same length whatever the secret). */
extern const char* const g_logSecretMask;

/** line with every occurrence of each non-empty secret replaced by the mask; longer secrets first. */
std::string redactSecrets(const std::string& line, const std::vector<std::string>& secrets);

/**
 * Routes every later CCLog line to stderr as "onetap: <line>", masking the given secrets. Safe to call
 * again with new secrets; lines from any thread are masked against the latest set.
 */
void installLogSink(const std::vector<std::string>& secrets);

/** Puts the engine's default log output back. */
void uninstallLogSink();

#endif
