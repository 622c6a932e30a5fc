/*
 * Checks the file helper. It covers lookup of full paths across search paths and the cache kept
 * for those lookups, reading file bytes with a size bound and a file-type check, and joining
 * relative paths. It also checks where the writable folder and data directory come from. The
 * fixture's writeResource puts files under m_resourceDir, which is the resource root searched when
 * no other search path matches.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "BaseTestSupport.h"
#include "base/CCFileUtils.h"
#include "tests/support/LogCapture.h"

USING_NS_CC;

namespace {
class CCFileUtilsTest : public base_test::BaseFixture {};
} // namespace

TEST_F(CCFileUtilsTest, FullPathForFilenameSearchesInOrder) {
    // writeResource returns the full path it wrote, which is the value fullPathForFilename should
    // resolve to.
    std::string inRoot = writeResource("img/a.png", "root");
    std::string inHd = writeResource("hd/img/a.png", "hd");
    writeResource("hd/only.png", "hd");
    CCFileUtils* utils = CCFileUtils::sharedFileUtils();

    struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"img/a.png", inRoot},
        {"missing.png", "missing.png"},           // not found: the name unchanged
        {"/abs/missing.png", "/abs/missing.png"}, // absolute: unchanged
        {"IMG/a.png", "IMG/a.png"},               // case-sensitive
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.expected, utils->fullPathForFilename(c.name)) << c.name;
    }

    // With "hd" set as a search path, lookups try hd first and the resource root last. So
    // img/a.png resolves to the hd copy, and only.png, which exists only inside hd, is still
    // found.
    std::vector<std::string> paths;
    paths.push_back("hd");
    utils->setSearchPaths(paths);
    EXPECT_EQ(inHd, utils->fullPathForFilename("img/a.png")) << "the first search path wins";
    EXPECT_EQ(2u, utils->getSearchPaths().size()) << "the resource root stays, last";
    EXPECT_EQ(m_resourceDir + "/hd/only.png", utils->fullPathForFilename("only.png"));
}

TEST_F(CCFileUtilsTest, ResultsAreCachedUntilPurged) {
    std::string path = writeResource("cached.txt", "x");
    CCFileUtils* utils = CCFileUtils::sharedFileUtils();
    EXPECT_EQ(path, utils->fullPathForFilename("cached.txt"));
    // The file is deleted, but the cached path is returned until purgeCachedEntries. After the
    // purge the lookup fails and returns the bare name.
    remove(path.c_str());
    EXPECT_EQ(path, utils->fullPathForFilename("cached.txt")) << "served from the cache";
    utils->purgeCachedEntries();
    EXPECT_EQ("cached.txt", utils->fullPathForFilename("cached.txt"));
}

TEST_F(CCFileUtilsTest, GetFileDataAndRelativePaths) {
    // The content has an embedded zero byte, so the reported size must come from the file length,
    // 5, not from a string length.
    writeResource("level.txt", std::string("ab\0cd", 5));
    CCFileUtils* utils = CCFileUtils::sharedFileUtils();
    // size starts at 99 so the checks can show getFileData always writes it: 5 on success, 0 on
    // failure.
    unsigned long size = 99;
    unsigned char* data = utils->getFileData("level.txt", "rb", &size);
    ASSERT_TRUE(data != NULL);
    EXPECT_EQ(5u, size);
    EXPECT_EQ('d', data[4]);
    delete[] data;

    size = 99;
    EXPECT_EQ(NULL, utils->getFileData("nope.txt", "rb", &size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(NULL, utils->getFileData(m_resourceDir.c_str(), "rb", &size)) << "a folder is not a file";
    EXPECT_EQ(NULL, utils->getFileData(NULL, "rb", &size));

    // fullPathFromRelativeFile keeps the folder of the second argument, so "fonts/a.fnt" gives
    // "fonts/b.png". A file with no folder gives the bare name.
    EXPECT_STREQ("fonts/b.png", utils->fullPathFromRelativeFile("b.png", "fonts/a.fnt"));
    EXPECT_STREQ("b.png", utils->fullPathFromRelativeFile("b.png", "a.fnt"));
    EXPECT_TRUE(utils->isFileExist("level.txt"));
    EXPECT_FALSE(utils->isFileExist("nope.txt"));
    EXPECT_TRUE(utils->isAbsolutePath("/x"));
    EXPECT_FALSE(utils->isAbsolutePath("x/"));
}

TEST_F(CCFileUtilsTest, GetFileDataReadsOnlyRegularFilesWithinTheBoundWithALineNamingTheFile) {
    // A file of exactly kCCResourceFileMaxBytes must be read, and one a byte longer must be
    // refused.
    writeResource("full.plist", std::string(kCCResourceFileMaxBytes, 'x'));
    writeResource("over.plist", std::string(kCCResourceFileMaxBytes + 1, 'x'));
    // A symlink to /dev/zero and a named pipe are not regular files. The pipe case means the type
    // check has to happen before any read.
    ASSERT_EQ(0, symlink("/dev/zero", (m_resourceDir + "/zero.plist").c_str()));
    ASSERT_EQ(0, mkfifo((m_resourceDir + "/fifo.plist").c_str(), 0600));
    const struct {
        const char* name;
        bool read;
        const char* why;
    } cases[] = {
        {"full.plist", true, ""},
        {"over.plist", false, "over the size limit"},
        {"zero.plist", false, "not a regular file"},
        {"fifo.plist", false, "not a regular file"}, // NOTE: would block forever if opened for reading
    };
    for (const auto& c : cases) {
        // LogCapture collects log lines for this iteration only. Each refusal must produce exactly
        // one line that contains both the file name and the reason.
        onetap_test::LogCapture log;
        unsigned long size = 99;
        unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(c.name, "rb", &size);
        EXPECT_EQ(c.read, data != NULL) << c.name;
        // On success size equals the bound; on refusal it is reset from 99 to 0.
        EXPECT_EQ(c.read ? kCCResourceFileMaxBytes : 0u, size) << c.name;
        delete[] data;
        if (!c.read) {
            ASSERT_EQ(1u, log.lines().size()) << c.name;
            EXPECT_NE(std::string::npos, log.lines()[0].find(c.name)) << log.lines()[0];
            EXPECT_NE(std::string::npos, log.lines()[0].find(c.why)) << log.lines()[0];
        }
    }
}

TEST_F(CCFileUtilsTest, WritablePathIsTheDocumentsFolderOfTheDataDir) {
    std::string writable = CCFileUtils::sharedFileUtils()->getWritablePath();
    // The writable path is the data directory plus "/Documents/", and that folder must already
    // exist as a directory.
    EXPECT_EQ(m_dataDir + "/Documents/", writable);
    struct stat info;
    ASSERT_EQ(0, stat(writable.c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));

    // Fallbacks; the environment is put back afterwards.
    const char* oldXdg = getenv("XDG_DATA_HOME");
    const char* oldHome = getenv("HOME");
    // Copies are taken because setenv may overwrite the strings that getenv pointed to.
    std::string savedXdg = oldXdg ? oldXdg : "";
    std::string savedHome = oldHome ? oldHome : "";
    // With ONETAP_DATA_DIR unset, getDataDirectory uses XDG_DATA_HOME plus "/onetap". With that
    // unset too, it uses HOME plus "/.local/share/onetap".
    unsetenv("ONETAP_DATA_DIR");
    setenv("XDG_DATA_HOME", (m_root + "/xdg").c_str(), 1);
    EXPECT_EQ(m_root + "/xdg/onetap", CCFileUtils::getDataDirectory());
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", m_root.c_str(), 1);
    EXPECT_EQ(m_root + "/.local/share/onetap", CCFileUtils::getDataDirectory());
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
    if (oldHome) {
        setenv("HOME", savedHome.c_str(), 1);
    }
}
