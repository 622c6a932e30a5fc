/*
 * Tests the key-value store behind CCUserDefault. It covers defaults for missing keys, values that
 * survive dropping and reloading the shared instance without a flush, reading an older layout with
 * keys as elements, and moving corrupt or oversized files aside. It also covers ignoring and
 * cleaning up temporary files, whether the file holds together when the writer is killed, and a
 * data folder that cannot be written. Each test reloads through restart(), so its asserts read
 * what is on disk, not the previous instance's memory. captureLine collects log lines into s_log
 * so that one test can count them.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "BaseTestSupport.h"
#include "base/CCUserDefault.h"

USING_NS_CC;
using base_test::listFiles;
using base_test::readFile;
using base_test::writeFile;

namespace {

// Filled by captureLine only while it is the installed log sink. The test clears it first and
// removes the sink before reading it.
std::vector<std::string> s_log;
void captureLine(const char* line) {
    s_log.push_back(line);
}

class CCUserDefaultTest : public base_test::BaseFixture {
protected:
    // The path the store must report from getXMLFilePath; DefaultsForMissingKeys compares the two.
    std::string filePath() const { return m_dataDir + "/UserDefault.xml"; }

    /** Drops the in-memory store, as a new process would start. */
    CCUserDefault* restart() {
        CCUserDefault::purgeSharedUserDefault();
        return CCUserDefault::sharedUserDefault();
    }
};

} // namespace

TEST_F(CCUserDefaultTest, DefaultsForMissingKeys) {
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    EXPECT_EQ(filePath(), CCUserDefault::getXMLFilePath());
    // Without a default, each getter returns its type's zero (false, 0, 0.0, the empty string);
    // with a default, it returns the default for a missing key.
    EXPECT_FALSE(store->getBoolForKey("b"));
    EXPECT_TRUE(store->getBoolForKey("b", true));
    EXPECT_EQ(0, store->getIntegerForKey("i"));
    EXPECT_EQ(9, store->getIntegerForKey("i", 9));
    EXPECT_FLOAT_EQ(0.f, store->getFloatForKey("f"));
    EXPECT_DOUBLE_EQ(2.5, store->getDoubleForKey("d", 2.5));
    EXPECT_EQ("", store->getStringForKey("s"));
    EXPECT_EQ("def", store->getStringForKey("s", "def"));
    EXPECT_FALSE(CCUserDefault::isXMLFileExist()) << "reads alone do not create the file";
}

TEST_F(CCUserDefaultTest, ValuesSurviveARestartWithoutFlush) {
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    store->setBoolForKey("sound", true);
    store->setIntegerForKey("aa_maxlevel", 12);
    store->setIntegerForKey("24_maxlevel", 5); // starts with a digit: not an XML element name
    store->setFloatForKey("best", 12.345678f);
    store->setDoubleForKey("precise", 0.1);
    // Every XML special character is in this value, and the next key has spaces and a slash. Both
    // must come back unchanged, which the entry key="…" layout seen in the corrupt-file cases
    // allows.
    store->setStringForKey("name", "a <b> & \"c\" 'd'");
    store->setStringForKey("odd key/with spaces", "ok");
    store->setIntegerForKey("aa_maxlevel", 13); // overwrite

    // No flush happens before this restart, so each set must already have reached the file.
    store = restart();
    EXPECT_TRUE(store->getBoolForKey("sound"));
    EXPECT_EQ(13, store->getIntegerForKey("aa_maxlevel"));
    EXPECT_EQ(5, store->getIntegerForKey("24_maxlevel"));
    EXPECT_FLOAT_EQ(12.345678f, store->getFloatForKey("best"));
    EXPECT_DOUBLE_EQ(0.1, store->getDoubleForKey("precise"));
    EXPECT_EQ("a <b> & \"c\" 'd'", store->getStringForKey("name"));
    EXPECT_EQ("ok", store->getStringForKey("odd key/with spaces"));
    // The save must not leave a UserDefault.xml.tmp file behind in the data folder.
    EXPECT_TRUE(listFiles(m_dataDir, "UserDefault.xml.tmp").empty()) << "no temporary file is left";
}

TEST_F(CCUserDefaultTest, ReadsThePlainLayout) {
    // The file is written in the older layout, where each key is an element name under
    // userDefaultRoot, and the store must read it as it is.
    writeFile(filePath(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<userDefaultRoot><aa_maxlevel>7</aa_maxlevel><music>false</music>"
                          "<player>Ann</player></userDefaultRoot>");
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    EXPECT_EQ(7, store->getIntegerForKey("aa_maxlevel"));
    EXPECT_FALSE(store->getBoolForKey("music", true));
    EXPECT_EQ("Ann", store->getStringForKey("player"));

    // This set rewrites the file, and a key starting with a digit cannot be an element name in the
    // older layout. After the restart, both the old key and the new one read back.
    store->setIntegerForKey("24_maxlevel", 3);
    store = restart();
    EXPECT_EQ(7, store->getIntegerForKey("aa_maxlevel")) << "old values are carried into the new layout";
    EXPECT_EQ(3, store->getIntegerForKey("24_maxlevel"));
}

// Each case makes the file unreadable in a different way: cut off inside a tag, not XML, empty, or
// a root other than userDefaultRoot. Loading must copy the bytes exactly to one
// UserDefault.xml.corrupt-* file and start with an empty store.
TEST_F(CCUserDefaultTest, CorruptFileIsSetAsideAndAFreshStoreStarts) {
    struct {
        const char* name;
        const char* contents;
    } cases[] = {
        {"truncated", "<userDefaultRoot><entry key=\"aa_maxlevel\">4</entry><entry key=\"x\">1</en"},
        {"not xml", "\x01\x02garbage"},
        {"empty", ""},
        {"other root", "<settings><a>1</a></settings>"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is wiped and recreated for every case, so listFiles sees only this case's
        // corrupt file.
        onetap_test::removeTempDir(m_dataDir);
        ASSERT_TRUE(CCFileUtils::createDirectories(m_dataDir));
        writeFile(filePath(), c.contents);

        CCUserDefault* store = restart();
        EXPECT_EQ(0, store->getIntegerForKey("aa_maxlevel"));
        std::vector<std::string> aside = listFiles(m_dataDir, "UserDefault.xml.corrupt-");
        ASSERT_EQ(1u, aside.size());
        EXPECT_EQ(std::string(c.contents), readFile(m_dataDir + "/" + aside[0])) << "kept byte for byte";

        // The count of set-aside files stays at 1 after this set and a restart, which shows the
        // file written for the fresh store parses.
        store->setIntegerForKey("fresh", 1);
        store = restart();
        EXPECT_EQ(1, store->getIntegerForKey("fresh"));
        EXPECT_EQ(1u, listFiles(m_dataDir, "UserDefault.xml.corrupt-").size()) << "the fresh file loads fine";
    }
}

TEST_F(CCUserDefaultTest, StrayTemporaryFileFromAKilledWriteIsIgnored) {
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    store->setIntegerForKey("aa_maxlevel", 8);
    // A cut-off temporary file holding 9 sits beside the good store. The reload must take the
    // store file's 8, and later sets must still persist.
    writeFile(filePath() + ".tmp-99999", "<userDefaultRoot><entry key=\"aa_maxlevel\">9</en");
    store = restart();
    EXPECT_EQ(8, store->getIntegerForKey("aa_maxlevel"));
    store->setIntegerForKey("aa_maxlevel", 10);
    EXPECT_EQ(10, restart()->getIntegerForKey("aa_maxlevel"));
}

TEST_F(CCUserDefaultTest, FileIsIntactAfterAKillDuringWrites) {
    // A child writes increasing values and reports each one after the set returned; it is killed at
    // an arbitrary moment. The file must parse and hold the last reported value or the one after it.
    int pipeFds[2];
    ASSERT_EQ(0, pipe(pipeFds));
    // The shared instance is dropped before the fork, so the child builds its own instance from
    // the file.
    CCUserDefault::purgeSharedUserDefault();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        CCUserDefault* store = CCUserDefault::sharedUserDefault();
        std::string padding(2000, 'p'); // a larger file makes a torn write more likely
        store->setStringForKey("padding", padding);
        for (int i = 1;; ++i) {
            store->setIntegerForKey("counter", i);
            // A value is reported only after its set has returned. A failed pipe write means the
            // parent has closed its end, and the child exits.
            if (write(pipeFds[1], &i, sizeof(i)) != (ssize_t)sizeof(i)) {
                _exit(1);
            }
        }
    }
    close(pipeFds[1]);
    int lastReported = 0;
    int value = 0;
    // The parent waits for 20 values so the kill lands while writes are running, then sleeps
    // briefly to let the child keep writing.
    while (lastReported < 20 && read(pipeFds[0], &value, sizeof(value)) == (ssize_t)sizeof(value)) {
        lastReported = value;
    }
    usleep(3000);
    kill(child, SIGKILL);
    // Values still sitting in the pipe are drained after the kill, so lastReported is the newest
    // set known to have finished. The set in progress at the kill may have reached the file
    // without being reported, which allows one more than lastReported.
    while (read(pipeFds[0], &value, sizeof(value)) == (ssize_t)sizeof(value)) {
        lastReported = value;
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // WIFSIGNALED confirms that SIGKILL ended the child, not its own _exit.
    ASSERT_TRUE(WIFSIGNALED(status));

    CCUserDefault* store = restart();
    EXPECT_TRUE(listFiles(m_dataDir, "UserDefault.xml.corrupt-").empty()) << "the file must parse";
    int counter = store->getIntegerForKey("counter");
    EXPECT_GE(counter, lastReported);
    EXPECT_LE(counter, lastReported + 1);
    EXPECT_EQ(2000u, store->getStringForKey("padding").size());
}

TEST_F(CCUserDefaultTest, UnfinishedSavesOfAnEarlierRunAreRemovedAtLaunch) {
    // A child that exits at once provides the pid of a process that no longer runs, for naming a
    // stale temporary file.
    pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    waitpid(gone, NULL, 0); // a process that no longer runs
    const std::string stale = filePath() + ".tmp-" + std::to_string(gone);
    // getppid is the test process's parent, which is running for the whole test.
    const std::string live = filePath() + ".tmp-" + std::to_string(getppid()); // a process still running
    const std::string other = m_dataDir + "/notes.tmp-1";
    // All three files hold the same cut-off content; only their names differ.
    for (const std::string& file : {stale, live, other})
        writeFile(file, "<userDefaultRoot><entry key=\"aa_maxlevel\">9</en");

    // Once the first set after the restart returns, only UserDefault.xml.tmp-<pid> files whose pid
    // no longer runs are removed. A live pid's file and a file with another base name stay.
    restart()->setIntegerForKey("aa_maxlevel", 3);
    EXPECT_NE(0, access(stale.c_str(), F_OK));
    EXPECT_EQ(0, access(live.c_str(), F_OK));
    EXPECT_EQ(0, access(other.c_str(), F_OK));
    EXPECT_EQ(3, restart()->getIntegerForKey("aa_maxlevel"));
}

TEST_F(CCUserDefaultTest, AStoreFileBeyondItsSizeIsSetAside) {
    // A valid entry padded past 1 MiB must be treated like a corrupt file. The key reads 0, the
    // file is set aside, and the small file written next loads normally.
    const std::string huge = "<userDefaultRoot><entry key=\"aa_maxlevel\">7</entry><entry key=\"pad\">" +
                             std::string(1024 * 1024, 'p') + "</entry></userDefaultRoot>";
    writeFile(filePath(), huge);
    CCUserDefault* store = restart();
    EXPECT_EQ(0, store->getIntegerForKey("aa_maxlevel"));
    ASSERT_EQ(1u, listFiles(m_dataDir, "UserDefault.xml.corrupt-").size());
    store->setIntegerForKey("aa_maxlevel", 2);
    EXPECT_EQ(2, restart()->getIntegerForKey("aa_maxlevel"));
}

TEST_F(CCUserDefaultTest, AStoreThatCannotBeWrittenKeepsValuesInMemoryAndLogsOnce) {
    // A plain file where the data folder should be: nothing can be written below it (even as root).
    const std::string blocked = m_root + "/blocked";
    writeFile(blocked, "not a folder");
    // The restart comes after this, so the new shared instance takes its folder from the blocked
    // path.
    setenv("ONETAP_DATA_DIR", (blocked + "/data").c_str(), 1);
    s_log.clear();
    ccSetLogSink(captureLine);
    CCUserDefault* store = restart();
    for (int i = 1; i <= 500; ++i)
        store->setIntegerForKey("aa_maxlevel", i);
    ccSetLogSink(NULL);
    EXPECT_EQ(500, store->getIntegerForKey("aa_maxlevel"));
    int storeLines = 0;
    for (const std::string& line : s_log)
        storeLines += line.find("CCUserDefault") != std::string::npos;
    EXPECT_EQ(1, storeLines) << "one line for the first failure, none for the sets after it";

    // Once the folder can be written again, flush() saves what the sets kept in memory.
    unlink(blocked.c_str());
    ASSERT_TRUE(CCFileUtils::createDirectories(blocked + "/data"));
    store->flush();
    EXPECT_EQ(500, restart()->getIntegerForKey("aa_maxlevel"));
}
