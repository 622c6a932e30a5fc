/*
 * Tests CCString's parsing into int, float, double and bool, its formatted and byte-based
 * creation, equality and comparison, and splitting on a separator. The conversions are checked
 * against a table of texts, and creation covers the format buffer's length limit and null data.
 */
#include <gtest/gtest.h>

#include <string>

#include "BaseTestSupport.h"
#include "base/CCArray.h"
#include "base/CCString.h"

USING_NS_CC;

namespace {
class CCStringTest : public base_test::BaseFixture {};
} // namespace

TEST_F(CCStringTest, NumberAndBoolConversions) {
    // The rows give false for bool only for "", "0" and "false". "12abc" shows that parsing stops
    // at the first character that is not part of a number, and "-3.75" shows that intValue drops
    // the fraction.
    struct {
        const char* text;
        int intValue;
        float floatValue;
        bool boolValue;
    } cases[] = {
        {"", 0, 0.f, false},     {"0", 0, 0.f, false},        {"false", 0, 0.f, false},
        {"true", 0, 0.f, true},  {"1", 1, 1.f, true},         {"42", 42, 42.f, true},
        {"0.5", 0, 0.5f, true},  {"-3.75", -3, -3.75f, true}, {"12abc", 12, 12.f, true},
        {"FALSE", 0, 0.f, true}, // only the exact word counts
    };
    for (auto& c : cases) {
        CCString text(c.text);
        EXPECT_EQ(c.intValue, text.intValue()) << c.text;
        EXPECT_FLOAT_EQ(c.floatValue, text.floatValue()) << c.text;
        // The double is compared with the row's float widened to double, which holds only because
        // every value in the table is exact in float.
        EXPECT_DOUBLE_EQ((double)c.floatValue, text.doubleValue()) << c.text;
        EXPECT_EQ(c.boolValue, text.boolValue()) << c.text;
    }
}

TEST_F(CCStringTest, CreationAndComparison) {
    EXPECT_STREQ("level 3 of 10", CCString::createWithFormat("level %d of %d", 3, 10)->getCString());
    std::string big(200 * 1024, 'x');
    EXPECT_EQ((unsigned int)kCCMaxStringLen - 1, CCString::createWithFormat("%s", big.c_str())->length())
        << "cut to the 100 KiB buffer";
    const unsigned char bytes[] = {'a', 'b', 'c', 'd'};
    EXPECT_STREQ("abc", CCString::createWithData(bytes, 3)->getCString());
    // createWithData with null data returns NULL instead of a string.
    EXPECT_EQ(NULL, CCString::createWithData(NULL, 3));

    CCString* a = CCString::create("same");
    EXPECT_TRUE(a->isEqual(CCString::create("same")));
    EXPECT_FALSE(a->isEqual(CCString::create("other")));
    EXPECT_EQ(0, a->compare("same"));
    EXPECT_EQ(4u, a->length());
    a->m_sString = "changed";
    EXPECT_STREQ("changed", a->getCString());

    // "a,b,,c" splits into four parts: adjacent separators give an empty string at index 2 instead
    // of being skipped.
    CCArray* parts = CCString::create("a,b,,c")->componentsSeparatedByString(",");
    ASSERT_EQ(4u, parts->count());
    EXPECT_STREQ("", static_cast<CCString*>(parts->objectAtIndex(2))->getCString());
}
