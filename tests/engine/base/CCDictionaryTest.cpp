/*
 * Checks the keyed dictionary. valueForKey always returns a string, even for missing or non-string
 * values. setObject replaces an entry and releases the old value, walks follow insertion order and
 * allow removing the current element, integer keys work, and createWithDictionary gives an
 * independent copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "BaseTestSupport.h"
#include "base/CCDictionary.h"
#include "base/CCInteger.h"

USING_NS_CC;

namespace {
class CCDictionaryTest : public base_test::BaseFixture {};
} // namespace

TEST_F(CCDictionaryTest, ValueForKeyIsNeverNull) {
    CCDictionary* dict = CCDictionary::create();
    // On a dictionary that never held an element, objectForKey gives NULL while valueForKey still
    // returns a non-NULL empty string.
    EXPECT_EQ(NULL, dict->objectForKey("missing")) << "a dictionary that never had an element";
    const CCString* fromEmpty = dict->valueForKey("missing");
    ASSERT_TRUE(fromEmpty != NULL);
    EXPECT_STREQ("", fromEmpty->getCString());

    dict->setObject(CCString::create("text"), "name");
    dict->setObject(CCInteger::create(4), "number");
    struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"name", "text"},
        {"number", ""}, // not a string
        {"absent", ""},
    };
    // The "number" entry holds a CCInteger, so valueForKey returns the same empty string as for an
    // absent key, not "4". That empty string reads as 0 through intValue.
    for (auto& c : cases) {
        const CCString* value = dict->valueForKey(c.key);
        ASSERT_TRUE(value != NULL) << c.key;
        EXPECT_STREQ(c.expected, value->getCString()) << c.key;
    }
    EXPECT_EQ(0, dict->valueForKey("absent")->intValue());
}

TEST_F(CCDictionaryTest, SetReplacesAndReleasesAndKeepsInsertionOrder) {
    CCDictionary* dict = CCDictionary::create();
    // Made with new, so it starts at count 1 and is not autoreleased. The dictionary raises it to
    // 2, replacement brings it back to 1, and the final release frees it.
    CCString* old = new CCString("old");
    dict->setObject(old, "b");
    dict->setObject(CCString::create("1"), "z");
    dict->setObject(CCString::create("2"), "a");
    EXPECT_EQ(2u, old->retainCount());
    dict->setObject(CCString::create("new"), "b");
    EXPECT_EQ(1u, old->retainCount()) << "the replaced value is released";
    old->release();

    std::string order;
    CCDictElement* element = NULL;
    CCDICT_FOREACH(dict, element) {
        order += element->getStrKey();
    }
    // Keys were inserted as b, z, a. Replacing b keeps its original position, so the walk reads
    // "bza".
    EXPECT_EQ("bza", order);
    EXPECT_STREQ("new", dict->valueForKey("b")->getCString());

    CCArray* keys = dict->allKeys();
    ASSERT_EQ(3u, keys->count());
    // allKeys follows the same order, so index 1 is z.
    EXPECT_STREQ("z", static_cast<CCString*>(keys->objectAtIndex(1))->getCString());

    // Removing the current element inside the walk is allowed.
    CCDICT_FOREACH(dict, element) {
        if (std::string(element->getStrKey()) == "z") {
            dict->removeObjectForElememt(element);
        }
    }
    dict->removeObjectForKey("a");
    // After z and a are removed, only b is left.
    EXPECT_EQ(1u, dict->count());
    EXPECT_EQ(NULL, dict->objectForKey("z"));
}

TEST_F(CCDictionaryTest, IntegerKeys) {
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("seven"), 7);
    dict->setObject(CCString::create("minus"), -1);
    EXPECT_STREQ("seven", dict->valueForKey(7)->getCString());
    EXPECT_EQ(NULL, dict->objectForKey(8));
    // A dictionary keyed by integers answers NULL to a string key, even one with the matching
    // text.
    EXPECT_EQ(NULL, dict->objectForKey("7")) << "one kind of key per dictionary";
    dict->removeObjectForKey(7);
    EXPECT_EQ(1u, dict->count());
}

TEST_F(CCDictionaryTest, CreateWithDictionaryCopiesValues) {
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("v"), "k");
    // The copy keeps its value after the source is cleared, so it holds its own references.
    CCDictionary* copy = CCDictionary::createWithDictionary(dict);
    dict->removeAllObjects();
    EXPECT_STREQ("v", copy->valueForKey("k")->getCString());
}
