#include "games/pin/AALevels.h"

#include "cocos2d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

USING_NS_CC;

std::vector<AAInfo*> g_aaLevels;

// How many file levels each generated run copies, and the speeds of the three runs.
static const int s_levelsPerRun = 50;
static const float s_generatedRunSpeeds[] = {120, 160, 200};
// File levels at these 0-based positions get a fixed speed, whatever the file says:
// 50..99 play at 120, 100..149 at 160.
static const float s_secondBlockSpeed = 120;
static const float s_thirdBlockSpeed = 160;

// Bounds of a level line; a line beyond any of them is refused at load (logged, the rest kept).
// The ring (radius 325) holds at most 40 pins 50 wide without two touching, standing and shot
// pins together: more could never be won, and a huge count would build a huge queue of pins.
static const long long s_ringCapacity = 40;
// Two full turns a second; the shipped levels turn at most 200 degrees a second.
static const float s_maxSpeed = 720;
// Lines read from the file at most; later lines are ignored.
static const size_t s_maxFileLevels = 1000;

std::vector<std::string> split(const std::string& s, const std::string& delimiter) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        if (!s.empty())
            pieces.push_back(s);
        return pieces;
    }
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = s.find(delimiter, start);
        if (end == std::string::npos) {
            if (start < s.size())
                pieces.push_back(s.substr(start));
            break;
        }
        pieces.push_back(s.substr(start, end - start));
        start = end + delimiter.size();
    }
    return pieces;
}

AAInfo parseAALevel(const std::string& line) {
    const std::vector<std::string> fields = split(line, ",");
    if (fields.size() < 5)
        CCLOG("aalevels: level \"%s\" has %d of 5 fields; the missing ones read as 0", line.c_str(),
              static_cast<int>(fields.size()));
    auto field = [&fields](size_t i) { return i < fields.size() ? fields[i].c_str() : ""; };

    AAInfo info;
    info.m_ballsOnCircle = std::atoi(field(0));
    info.m_ballsToShoot = std::atoi(field(1));
    info.m_speed = static_cast<float>(std::atof(field(2)));
    info.m_speedToggle = std::atoi(field(3));
    info.m_directionToggle = std::atoi(field(4));
    return info;
}

// True when the level fits the bounds above; logs the line otherwise.
static bool levelWithinBounds(const AAInfo& info, const std::string& line) {
    // NOTE: a level with no pin to shoot could never be won or lost; it is left out of the list.
    if (info.m_ballsToShoot <= 0) {
        CCLOG("aalevels: level \"%s\" has no pin to shoot; skipped", line.c_str());
        return false;
    }
    const long long pins =
        std::max(0, info.m_ballsOnCircle) + static_cast<long long>(std::max(0, info.m_ballsToShoot));
    if (pins > s_ringCapacity) {
        CCLOG("aalevels: level \"%s\" has %lld pins; the ring holds %lld; skipped", line.c_str(), pins,
              s_ringCapacity);
        return false;
    }
    if (!std::isfinite(info.m_speed) || std::fabs(info.m_speed) > s_maxSpeed) {
        CCLOG("aalevels: level \"%s\" turns at %g degrees a second, beyond %g; skipped", line.c_str(),
              info.m_speed, s_maxSpeed);
        return false;
    }
    return true;
}

void freeAALevels() {
    for (AAInfo* info : g_aaLevels)
        delete info;
    g_aaLevels.clear();
}

void buildAALevels(const std::vector<std::string>& lines) {
    freeAALevels();

    if (lines.size() > s_maxFileLevels)
        CCLOG("aalevels: %d level lines; only the first %d are read", static_cast<int>(lines.size()),
              static_cast<int>(s_maxFileLevels));
    for (size_t i = 0; i < lines.size() && i < s_maxFileLevels; ++i) {
        const std::string& line = lines[i];
        const AAInfo parsed = parseAALevel(line);
        if (!levelWithinBounds(parsed, line))
            continue;
        AAInfo* info = new AAInfo(parsed);
        const size_t n = g_aaLevels.size();
        if (n >= 50 && n < 100)
            info->m_speed = s_secondBlockSpeed;
        else if (n >= 100 && n < 150)
            info->m_speed = s_thirdBlockSpeed;
        g_aaLevels.push_back(info);
    }

    // NOTE: the runs copy from the file's own first levels only; a short file copies what it
    // has instead of reading past the end of the list.
    const size_t copied = std::min(g_aaLevels.size(), static_cast<size_t>(s_levelsPerRun));
    if (copied > 0 && copied < static_cast<size_t>(s_levelsPerRun))
        CCLOG("aalevels: only %d file levels; each generated run copies %d levels", static_cast<int>(copied),
              static_cast<int>(copied));
    for (float speed : s_generatedRunSpeeds) {
        for (size_t i = 0; i < copied; ++i) {
            AAInfo* copy = new AAInfo(*g_aaLevels[i]);
            copy->m_speed = speed;
            g_aaLevels.push_back(copy);
        }
    }
}

// The level lines of the file, or none (with a log line) when the file or its array is unusable.
static std::vector<std::string> readLevelLines(const char* fileName) {
    std::vector<std::string> lines;
    CCDictionary* file = CCDictionary::createWithContentsOfFile(fileName);
    if (!file) {
        CCLOG("aalevels: cannot read \"%s\"; no levels from the file", fileName);
        return lines;
    }
    CCArray* levels = dynamic_cast<CCArray*>(file->objectForKey("levels"));
    if (!levels || levels->count() == 0) {
        CCLOG("aalevels: \"%s\" has no \"levels\" array; no levels from the file", fileName);
        return lines;
    }
    for (unsigned int i = 0; i < levels->count(); ++i) {
        CCString* line = dynamic_cast<CCString*>(levels->objectAtIndex(i));
        if (!line) {
            CCLOG("aalevels: element %u of \"levels\" is not a string; skipped", i);
            continue;
        }
        lines.push_back(line->getCString());
    }
    return lines;
}

void loadAALevels(const char* fileName) {
    buildAALevels(readLevelLines(fileName));
}

int aaLevelCount() {
    return static_cast<int>(g_aaLevels.size());
}

const AAInfo* aaLevelAt(int level) {
    if (level < 1 || level > aaLevelCount())
        return NULL;
    return g_aaLevels[level - 1];
}
