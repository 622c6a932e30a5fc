// The one way tests, benches and the autoplay runner make and remove a scratch folder.
#ifndef ONETAP_TESTS_SUPPORT_TEMPDIR_H
#define ONETAP_TESTS_SUPPORT_TEMPDIR_H

#include <string>

namespace onetap_test {

/** A fresh folder "<prefix>-XXXXXX" under the system's temp folder; empty when none can be made. */
std::string makeTempDir(const char* prefix);

/** Removes the folder and everything in it; nothing for an empty path. */
void removeTempDir(const std::string& dir);

} // namespace onetap_test

#endif
