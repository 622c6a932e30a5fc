// The number quiz's formulas: the three pools of shell/GameTables.h filled at launch from
// "formulas.plist", whose arrays "two", "three" and "four" hold lines "r,t1,op1,t2[,op2,t3[,op3,t4]]"
// (op -1 minus, 1 plus; r the button of the answer, 1 to 3).
#ifndef ONETAP_GAMES_QUIZ_FORMULAPOOLS_H
#define ONETAP_GAMES_QUIZ_FORMULAPOOLS_H

#include <string>
#include <vector>

#include "shell/GameTables.h"

/** The value a formula of terms numbers (2 to 4) gives: its terms joined by its operators. */
int formulaValue(const COneFormula& formula, int terms);

/**
 * Reads one line of a pool of terms numbers into formula. False (formula unspecified) when the line
 * has not exactly 2 * terms fields, a field is not a whole number, or r is not 1 to 3 or not the
 * value the terms give.
 */
bool parseFormula(const std::string& line, int terms, COneFormula& formula);

/** Deletes every record of the three pools and empties them. */
void clearFormulaPools();

/**
 * Refills the three pools from the property list fileName (resolved by the file utils); the records
 * before are deleted. A missing file or array leaves its pools empty; every line that does not parse
 * is skipped. Each problem is logged.
 */
void loadFormulaPools(const char* fileName = "formulas.plist");

/**
 * The pool the quiz draws from at score: two numbers for 0 to 2, three for 3 to 5, four above; a pool
 * with no records gives way to the nearest smaller one that has some. NULL when even the two-number
 * pool is empty.
 */
const std::vector<COneFormula*>* formulaPoolFor(int score);

/**
 * The index drawn from a pool of size records for a draw of randomBetween(0.01, size): its whole part,
 * at most size - 1 (the top of the generator gives size itself).
 */
size_t formulaIndexFor(float draw, size_t size);

#endif
