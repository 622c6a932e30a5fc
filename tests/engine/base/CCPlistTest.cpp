/*
 * Checks reading and writing property-list XML into dictionaries and arrays. It covers every value
 * kind and nesting, and the escaping of text on write-back. Missing or malformed files must give
 * NULL plus a log line naming the file, and keys and values that do not pair up are skipped.
 * captureLog stores log output in g_loggedLines while it is installed as the log sink.
 */
#include <gtest/gtest.h>

#include <string>

#include "BaseTestSupport.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"

USING_NS_CC;

namespace {

class CCPlistTest : public base_test::BaseFixture {};

// Shared with captureLog and cleared before each load, so only that load's lines are searched.
std::string g_loggedLines;
// Appends a newline after each line so several lines from one load stay apart.
void captureLog(const char* line) {
    g_loggedLines += line;
    g_loggedLines += "\n";
}

// Holds ten keys covering strings with an entity, integers, reals, booleans, a date, data, an
// empty string and a nested mixed array. Dates and data are dropped, which leaves 8 entries.
const char* const kNestedPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>title</key><string>Pins &amp; needles</string>
    <key>count</key><integer>42</integer>
    <key>ratio</key><real>0.50</real>
    <key>whole</key><real>1.0</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>when</key><date>2014-01-01T00:00:00Z</date>
    <key>blob</key><data>AAEC</data>
    <key>empty</key><string></string>
    <key>levels</key>
    <array>
        <dict><key>speed</key><real>1.5</real></dict>
        <integer>7</integer>
        <date>2014-01-01T00:00:00Z</date>
        <array><string>deep</string></array>
    </array>
</dict>
</plist>
)";

} // namespace

TEST_F(CCPlistTest, NestedDictionaryWithAllValueKinds) {
    std::string path = writeResource("nested.plist", kNestedPlist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile("nested.plist");
    ASSERT_TRUE(dict != NULL);

    // Scalars are stored as strings with their text as written. Reals keep "0.50" and "1.0",
    // booleans become "1" and "0", and the &amp; entity is decoded.
    struct {
        const char* key;
        const char* text;
    } strings[] = {
        {"title", "Pins & needles"},
        {"count", "42"},
        {"ratio", "0.50"},
        {"whole", "1.0"},
        {"on", "1"},
        {"off", "0"},
        {"empty", ""},
    };
    for (auto& c : strings) {
        EXPECT_STREQ(c.text, dict->valueForKey(c.key)->getCString()) << c.key;
    }
    EXPECT_EQ(42, dict->valueForKey("count")->intValue());
    EXPECT_FLOAT_EQ(0.5f, dict->valueForKey("ratio")->floatValue());
    EXPECT_TRUE(dict->valueForKey("on")->boolValue());
    EXPECT_FALSE(dict->valueForKey("off")->boolValue());
    EXPECT_EQ(NULL, dict->objectForKey("when")) << "dates are dropped";
    EXPECT_EQ(NULL, dict->objectForKey("blob")) << "data is dropped";
    EXPECT_EQ(8u, dict->count());

    CCArray* levels = dynamic_cast<CCArray*>(dict->objectForKey("levels"));
    ASSERT_TRUE(levels != NULL);
    // levels has four items, but the date is dropped without leaving a slot. So index 1 holds the
    // integer and index 2 the inner array.
    ASSERT_EQ(3u, levels->count()) << "the date element leaves no slot";
    CCDictionary* first = dynamic_cast<CCDictionary*>(levels->objectAtIndex(0));
    ASSERT_TRUE(first != NULL);
    EXPECT_FLOAT_EQ(1.5f, first->valueForKey("speed")->floatValue());
    EXPECT_STREQ("7", static_cast<CCString*>(levels->objectAtIndex(1))->getCString());
    CCArray* inner = dynamic_cast<CCArray*>(levels->objectAtIndex(2));
    ASSERT_TRUE(inner != NULL);
    EXPECT_STREQ("deep", static_cast<CCString*>(inner->objectAtIndex(0))->getCString());

    // Insertion order follows the file.
    CCArray* keys = dict->allKeys();
    EXPECT_STREQ("title", static_cast<CCString*>(keys->objectAtIndex(0))->getCString());

    // The thread-safe loader takes the full path and returns an object the caller owns at count 1,
    // so it must be released.
    CCDictionary* owned = CCDictionary::createWithContentsOfFileThreadSafe(path.c_str());
    ASSERT_TRUE(owned != NULL);
    EXPECT_EQ(1u, owned->retainCount()) << "the thread-safe form is not autoreleased";
    owned->release();
}

TEST_F(CCPlistTest, ArrayFileAndWriteBack) {
    // A plist whose root is an array loads through CCArray but not as a dictionary. Its true
    // element reads back as "1".
    writeResource("list.plist",
                  "<plist><array><string>a</string><integer>2</integer><true/></array></plist>");
    CCArray* array = CCArray::createWithContentsOfFile("list.plist");
    ASSERT_TRUE(array != NULL);
    ASSERT_EQ(3u, array->count());
    EXPECT_STREQ("1", static_cast<CCString*>(array->objectAtIndex(2))->getCString());
    EXPECT_EQ(NULL, CCDictionary::createWithContentsOfFile("list.plist")) << "an array is not a dict";

    CCDictionary* dict = CCDictionary::create();
    // The round trip checks that the text with "<" and the nested three-item array both survive
    // writing and rereading.
    dict->setObject(CCString::create("x < y"), "expr");
    dict->setObject(array, "items");
    std::string out = m_dataDir + "/out.plist";
    ASSERT_TRUE(dict->writeToFile(out.c_str()));
    CCDictionary* back = CCDictionary::createWithContentsOfFile(out.c_str());
    ASSERT_TRUE(back != NULL);
    EXPECT_STREQ("x < y", back->valueForKey("expr")->getCString());
    EXPECT_EQ(3u, static_cast<CCArray*>(back->objectForKey("items"))->count());
}

TEST_F(CCPlistTest, MissingOrMalformedFilesGiveNull) {
    // Builds an opening dict and key followed by 100000 unclosed array tags.
    std::string deep = "<plist><dict><key>a</key>";
    for (int i = 0; i < 100000; ++i)
        deep += "<array>";
    struct {
        const char* name;
        const char* contents; // NULL: the file does not exist
    } cases[] = {
        {"deep.plist", deep.c_str()}, // nested past the XML reader's bound: malformed, no deep recursion
        {"missing.plist", NULL},
        {"empty.plist", ""},
        {"garbage.plist", "this is not xml"},
        {"truncated.plist", "<plist><dict><key>a</key><string>b</str"},
        {"unclosed.plist", "<plist><dict><key>a</key><string>b</string>"},
        {"wrong-root.plist", "<html><body/></html>"},
        {"empty-plist.plist", "<plist></plist>"},
        {"binary.plist", "bplist00\x01\x02\x03"},
    };
    // The missing case writes nothing, so its file does not exist. For every case the dictionary,
    // thread-safe and array loaders must all give NULL.
    for (auto& c : cases) {
        if (c.contents) {
            writeResource(c.name, c.contents);
        }
        g_loggedLines.clear();
        // The sink is installed only around the one load whose log is checked, and removed right
        // after it, so the other two loaders' lines are not captured.
        ccSetLogSink(captureLog);
        CCDictionary* dict = CCDictionary::createWithContentsOfFile(c.name);
        ccSetLogSink(NULL);
        EXPECT_EQ(NULL, dict) << c.name;
        EXPECT_NE(std::string::npos, g_loggedLines.find(c.name))
            << "a log line names the file: " << g_loggedLines;
        EXPECT_EQ(NULL, CCDictionary::createWithContentsOfFileThreadSafe(c.name)) << c.name;
        EXPECT_EQ(NULL, CCArray::createWithContentsOfFile(c.name)) << c.name;
    }
}

TEST_F(CCPlistTest, LooseStructureInsideADictIsSkipped) {
    // A key without a value, and a value without a key: logged and skipped, the rest is kept.
    writeResource("loose.plist",
                  "<plist><dict><string>orphan</string><key>lonely</key><key>kept</key><string>yes</string>"
                  "<key>last</key></dict></plist>");
    CCDictionary* dict = CCDictionary::createWithContentsOfFile("loose.plist");
    ASSERT_TRUE(dict != NULL);
    EXPECT_EQ(1u, dict->count());
    EXPECT_STREQ("yes", dict->valueForKey("kept")->getCString());
}
