// Test-local helpers for the base layer: a private temp data dir per test, and file writing.
#ifndef ONETAP_TESTS_ENGINE_BASE_BASETESTSUPPORT_H
#define ONETAP_TESTS_ENGINE_BASE_BASETESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <vector>

#include "base/CCAutoreleasePool.h"
#include "base/CCFileUtils.h"
#include "base/CCUserDefault.h"
#include "tests/support/TempDir.h"

namespace base_test {

/** Removes a folder tree (test temp dirs only). */
inline void writeFile(const std::string& path, const std::string& contents) {
    FILE* fp = fopen(path.c_str(), "wb");
    ASSERT_TRUE(fp != NULL) << path;
    fwrite(contents.data(), 1, contents.size(), fp);
    fclose(fp);
}

inline std::string readFile(const std::string& path) {
    std::string contents;
    FILE* fp = fopen(path.c_str(), "rb");
    if (fp == NULL) {
        return contents;
    }
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof(buffer), fp)) > 0) {
        contents.append(buffer, got);
    }
    fclose(fp);
    return contents;
}

/** Names in a folder that start with prefix. */
inline std::vector<std::string> listFiles(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == NULL) {
        return names;
    }
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0) {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

/**
 * Gives each test its own ONETAP_DATA_DIR and ONETAP_RESOURCE_DIR (both fresh temp folders) and
 * fresh file-utils and user-default singletons; drains the pool afterwards.
 */
class BaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = onetap_test::makeTempDir("onetap-base-test");
        ASSERT_FALSE(m_root.empty());
        m_dataDir = m_root + "/data";
        m_resourceDir = m_root + "/res";
        ASSERT_TRUE(cocos2d::CCFileUtils::createDirectories(m_dataDir));
        ASSERT_TRUE(cocos2d::CCFileUtils::createDirectories(m_resourceDir));
        setenv("ONETAP_DATA_DIR", m_dataDir.c_str(), 1);
        setenv("ONETAP_RESOURCE_DIR", m_resourceDir.c_str(), 1);
        resetSingletons();
    }

    void TearDown() override {
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        resetSingletons();
        unsetenv("ONETAP_DATA_DIR");
        unsetenv("ONETAP_RESOURCE_DIR");
        onetap_test::removeTempDir(m_root);
    }

    static void resetSingletons() {
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCFileUtils::purgeFileUtils();
    }

    /** Writes a file under the resource folder and returns its full path. */
    std::string writeResource(const std::string& name, const std::string& contents) {
        std::string path = m_resourceDir + "/" + name;
        size_t slash = path.rfind('/');
        cocos2d::CCFileUtils::createDirectories(path.substr(0, slash));
        writeFile(path, contents);
        return path;
    }

    std::string m_root;        // temp folder of this test
    std::string m_dataDir;     // ONETAP_DATA_DIR
    std::string m_resourceDir; // ONETAP_RESOURCE_DIR
};

/** Drains the current autorelease pool, as the director does at the end of a frame. */
inline void drainPool() {
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

} // namespace base_test

#endif
