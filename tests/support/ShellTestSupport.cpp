/*
 * TempResourceDir gets a scratch folder from makeTempDir and hands it to removeTempDir at
 * destruction. Each of its writers builds a path with path() and writes through writeFile. The two
 * plist writers escape their text, build an XML body and wrap it with plistDocument. ScopedEnv
 * remembers whether a variable existed and its old value, sets or unsets it, and restores that
 * earlier state when destroyed.
 */
#include "tests/support/ShellTestSupport.h"

#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace onetap_test {

namespace {
// Only &, < and > are replaced, which is enough for text inside an element. For example, "a<b & c"
// becomes "a&lt;b &amp; c".
std::string escapeXml(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
} // namespace

std::string plistDocument(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

TempResourceDir::TempResourceDir() {
    m_dir = makeTempDir("onetap-shell");
    // Throwing here means no object ever exists without a folder to write in.
    if (m_dir.empty())
        throw std::runtime_error("cannot make a temporary folder");
}

TempResourceDir::~TempResourceDir() {
    removeTempDir(m_dir);
}

std::string TempResourceDir::path(const std::string& name) const {
    return m_dir + "/" + name;
}

std::string TempResourceDir::writeFile(const std::string& name, const std::string& contents) const {
    const std::string file = path(name);
    // trunc replaces an existing file of this name, and binary writes the bytes unchanged.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << contents;
    // The stream state is checked after the write, so a failure to open and a failure to write
    // both throw.
    if (!out)
        throw std::runtime_error("cannot write " + file);
    return file;
}

std::string TempResourceDir::linkShippedFile(const std::string& name) const {
    const std::string file = path(name);
    std::error_code failed;
    // The link points at the shipped file, so nothing is copied. A file already present under this
    // name makes the call fail and throw.
    std::filesystem::create_symlink(std::string(ONETAP_RESOURCE_DIR) + "/" + name, file, failed);
    if (failed)
        throw std::runtime_error("cannot link " + file + ": " + failed.message());
    return file;
}

std::string TempResourceDir::writeLevelsPlist(const std::string& name,
                                              const std::vector<std::string>& lines) const {
    // For example, lines {"a&b"} give
    // <dict><key>levels</key><array><string>a&amp;b</string></array></dict>.
    std::string body = "<dict>\n<key>levels</key>\n<array>\n";
    for (const std::string& line : lines)
        body += "<string>" + escapeXml(line) + "</string>\n";
    body += "</array>\n</dict>";
    return writeFile(name, plistDocument(body));
}

std::string
TempResourceDir::writeStringsPlist(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& texts) const {
    std::string body = "<dict>\n";
    for (const auto& [key, text] : texts)
        body += "<key>" + escapeXml(key) + "</key><string>" + escapeXml(text) + "</string>\n";
    body += "</dict>";
    return writeFile(name, plistDocument(body));
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
    // The old value is copied now, because the later setenv may change the storage that getenv
    // returned.
    if (const char* old = std::getenv(name)) {
        m_hadValue = true;
        m_oldValue = old;
    }
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    // A variable that did not exist before is unset again, even if the test gave it a value.
    if (m_hadValue)
        setenv(m_name.c_str(), m_oldValue.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

} // namespace onetap_test
