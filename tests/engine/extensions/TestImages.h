// Small PNG files made on the fly for extension tests, so geometry checks do not depend on the
// game's art.
#ifndef ONETAP_TESTS_ENGINE_EXTENSIONS_TESTIMAGES_H
#define ONETAP_TESTS_ENGINE_EXTENSIONS_TESTIMAGES_H

#include <string>

namespace onetap_test {

/** Writes a width x height opaque PNG at dir/name and returns its full path ("" on failure). */
std::string writeTestPng(const std::string& dir, const std::string& name, int width, int height);

} // namespace onetap_test

#endif
