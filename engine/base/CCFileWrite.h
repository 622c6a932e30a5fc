// Writing a file the program keeps (saved data, the screenshot, the share record) so that it holds
// either all of the new data or none of it: every write, the fsync and the close are checked, and a
// failure (a full disk, a file-size limit) is reported to the caller instead of leaving a cut file.
#ifndef ONETAP_ENGINE_BASE_CCFILEWRITE_H
#define ONETAP_ENGINE_BASE_CCFILEWRITE_H

#include <string>

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

/**
 * Replaces the file at path with data: the data goes to a temporary file beside it (path, ".tmp-" and
 * the pid), is synced and closed, then renamed over path, and the folder is synced. On any failure the
 * temporary is removed, path keeps its earlier contents (or stays missing), why (when given) says which
 * step failed and why, without the path, and the result is false.
 */
bool ccReplaceFile(const std::string& path, const std::string& data, std::string* why = NULL);

/**
 * Appends data to the file at path (created when missing) and syncs it. On any failure the file is cut
 * back to its earlier length, so no part of data stays in it; why (when given) says which step failed
 * and why.
 */
bool ccAppendToFile(const std::string& path, const std::string& data, std::string* why = NULL);

NS_CC_END

#endif
