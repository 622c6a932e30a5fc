/*
 * Fills and serves the quiz's three formula pools. loadFormulaPools empties the pools, then walks
 * the property list's arrays in the order of s_poolFiles. It splits each line on commas, parses it
 * with parseFormula (which checks the stated answer against formulaValue) and appends a heap copy
 * to the matching global pool. The pools own those records until clearFormulaPools deletes them.
 * During play, formulaPoolFor picks a pool by score and formulaIndexFor turns a random draw into
 * an index within it.
 */
#include "games/quiz/FormulaPools.h"

#include <cerrno>
#include <cstdlib>

#include "cocos2d.h"

USING_NS_CC;

namespace {
const int s_lowestAnswer = 1; // the answer buttons are 1, 2 and 3
const int s_highestAnswer = 3;

struct PoolFile {
    const char* arrayKey;
    int terms;
    std::vector<COneFormula*>* pool;
};

// Order matters: formulaPoolFor indexes this array by position 0, 1, 2 and falls back toward lower
// positions, so entries must stay sorted by term count.
const PoolFile s_poolFiles[] = {
    {"two", 2, &g_twoTermFormulas},
    {"three", 3, &g_threeTermFormulas},
    {"four", 4, &g_fourTermFormulas},
};

bool parseInt(const std::string& field, int& value) {
    if (field.empty())
        return false;
    char* end = NULL;
    // errno is cleared so that an ERANGE left by an earlier call is not read as this call's
    // overflow.
    errno = 0;
    const long parsed = strtol(field.c_str(), &end, 10);
    // Rejects trailing characters, such as the x in "5x", and values beyond one million either
    // way. With at most four terms of that size, every running sum in formulaValue stays far
    // inside int.
    if (*end != '\0' || errno == ERANGE || parsed < -1000000 || parsed > 1000000)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        // A trailing comma yields an empty last field, so "2,5,-1,3," splits into five fields and
        // fails the count check.
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

int applyOperator(int left, int op, int right) {
    // Only -1 subtracts; 0, 1 or any other code adds.
    return op == -1 ? left - right : left + right;
}

void clearPool(std::vector<COneFormula*>& pool) {
    for (COneFormula* formula : pool)
        delete formula;
    pool.clear();
}
} // namespace

// ------------------------------------------------------------------------------------------------

int formulaValue(const COneFormula& formula, int terms) {
    // Evaluated left to right with no precedence: "1,4,1,2,-1,5" gives 4+2=6, then 6-5=1.
    int value = applyOperator(formula.m_term1, formula.m_op1, formula.m_term2);
    if (terms >= 3)
        value = applyOperator(value, formula.m_op2, formula.m_term3);
    if (terms >= 4)
        value = applyOperator(value, formula.m_op3, formula.m_term4);
    return value;
}

bool parseFormula(const std::string& line, int terms, COneFormula& formula) {
    const std::vector<std::string> fields = splitFields(line);
    // Two terms need 4 fields, three need 6 and four need 8, so values[8] always has room.
    if (terms < 2 || terms > 4 || fields.size() != static_cast<size_t>(2 * terms))
        return false;
    int values[8] = {};
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!parseInt(fields[i], values[i]))
            return false;
    }
    // Fields after r alternate term, operator, term...; the record keeps an unused slot after r.
    formula = COneFormula();
    formula.m_result = values[0];
    formula.m_term1 = values[1];
    formula.m_op1 = values[2];
    formula.m_term2 = values[3];
    if (terms >= 3) {
        formula.m_op2 = values[4];
        formula.m_term3 = values[5];
    }
    if (terms >= 4) {
        formula.m_op3 = values[6];
        formula.m_term4 = values[7];
    }
    // Both checks must hold. "2,5,-1,2" fails because 5-2 is 3, and "0,1,-1,1" fails the range
    // even though 1-1 is 0.
    return formula.m_result >= s_lowestAnswer && formula.m_result <= s_highestAnswer &&
           formulaValue(formula, terms) == formula.m_result;
}

void clearFormulaPools() {
    for (const PoolFile& file : s_poolFiles)
        clearPool(*file.pool);
}

void loadFormulaPools(const char* fileName) {
    // Emptying first keeps a reload from duplicating records, and leaves every pool empty when the
    // file cannot be read.
    clearFormulaPools();
    CCDictionary* root = CCDictionary::createWithContentsOfFile(fileName);
    if (!root) {
        CCLOG("quiz: %s missing or unreadable; no formulas", fileName);
        return;
    }
    for (const PoolFile& file : s_poolFiles) {
        // dynamic_cast yields NULL when the key is absent or holds something other than an array,
        // such as a string.
        CCArray* lines = dynamic_cast<CCArray*>(root->objectForKey(file.arrayKey));
        if (!lines) {
            CCLOG("quiz: %s has no array \"%s\"", fileName, file.arrayKey);
            continue;
        }
        for (unsigned int i = 0; i < lines->count(); ++i) {
            CCString* line = dynamic_cast<CCString*>(lines->objectAtIndex(i));
            COneFormula formula;
            // Entries that are not strings, such as an integer, fail the cast and are skipped like
            // lines that do not parse; the logged line number counts from 1.
            if (!line || !parseFormula(line->getCString(), file.terms, formula)) {
                CCLOG("quiz: %s \"%s\" line %u skipped: not a %d-number formula of answer 1 to 3", fileName,
                      file.arrayKey, i + 1, file.terms);
                continue;
            }
            file.pool->push_back(new COneFormula(formula));
        }
    }
}

const std::vector<COneFormula*>* formulaPoolFor(int score) {
    // Scores 0 to 2 map to position 0, 3 to 5 to position 1, and 6 and above to position 2; a
    // negative score also gets 0. For example, score 4 with an empty three-number pool steps down
    // to the two-number pool.
    int pool = score <= 2 ? 0 : (score <= 5 ? 1 : 2);
    for (; pool >= 0; --pool) {
        if (!s_poolFiles[pool].pool->empty())
            return s_poolFiles[pool].pool;
    }
    return NULL;
}

size_t formulaIndexFor(float draw, size_t size) {
    // Size 0 has no valid index and returns 0; formulaPoolFor never hands out an empty pool.
    if (size == 0)
        return 0;
    // A draw at or below zero gives 0. The top draw, equal to size, truncates to size and is
    // clamped to size - 1, so 3.0 of 3 gives 2.
    const size_t index = draw > 0 ? static_cast<size_t>(draw) : 0;
    return index < size ? index : size - 1;
}
