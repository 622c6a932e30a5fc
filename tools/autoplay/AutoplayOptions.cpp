/*
 * Turns the runner's argv into an AutoplayOptions record. parseAutoplayOptions reads the arguments
 * left to right: three flags stand alone, and every other option takes the next argument as its
 * value and passes it to one of the small parsers in the anonymous namespace. Those parsers either
 * fill single fields or append scheduled touches, shots, keys, resizes, URLs and interruptions to
 * the record's lists. Each parser returns false when its text does not fit, and the first bad or
 * unknown argument ends parsing with a message in error.
 */
#include "tools/autoplay/AutoplayOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "render/CCSDLRenderDevice.h"

const char* const g_autoplayUsage =
    "usage: onetap-autoplay --game ID [--level N] [--frames N] [--dt S] [--seed N] [--json]\n"
    "         [--tap FRAME:X,Y]... [--press FRAME:ID:X,Y]... [--move FRAME:ID:X,Y]... [--release "
    "FRAME:ID]...\n"
    "         [--drag FRAME:X1,Y1:X2,Y2[:FRAMES]]... [--monkey P] [--monkey-drag P] [--monkey-touches P]\n"
    "         [--shot FRAME:FILE.png]... [--data-dir DIR] [--language CODE] [--now YYYY-MM-DDTHH:MM[:SS]]\n"
    "         [--background FRAME:SECONDS]... [--resign-active FRAME:SECONDS]... [--wait-config] "
    "[--until-panel]\n"
    "         [--cancel FRAME:ID]... [--tree FRAME:FILE.json]... [--random V1,V2,...] [--window WxH]\n"
    "         [--open-url FRAME:URL]... [--resize FRAME:WxH]... [--key FRAME:NAME]...\n"
    "  --game 0 starts from launch (the start screen); any other id opens that game through the\n"
    "  result panel's replay dispatch; --level is the pin game's level, taken with --game 12 only.\n"
    "  Points are design coordinates (y up); touch ids name fingers.\n"
    "  --resize resizes the window (WxH pixels) before that frame; the frame keeps its size and the\n"
    "  picture is scaled into the window with bars, which --shot then writes whole.\n"
    "  --key presses and releases a key (an SDL key name: Escape, Return, PageDown, ...) before that\n"
    "  frame, as the window's keyboard does.\n";

namespace {

// Cap on frame numbers and on --frames, so a frame plus a drag's steps stays far inside int.
const long s_maxFrame = 100000000;
const int s_defaultDragFrames = 10;
// Finger ids a script may name run from 0 to this.
const int s_maxTouchId = 1000;
const long s_maxWindowSide = 8192;

// Accepts only a whole base-10 number in [minimum, maximum]; trailing text, overflow or an
// out-of-range value give false and leave value untouched. strtol skips leading spaces and takes a
// sign, so " 7" and "+7" pass while "7x" fails.
bool parseInt(const std::string& text, long minimum, long maximum, long& value) {
    if (text.empty())
        return false;
    char* end = NULL;
    // Cleared first because strtol sets errno only on failure, so a leftover value from an earlier
    // call would reject good input.
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

// The same whole-text rule for a double; "inf", "nan" and values out of double's range are
// refused.
bool parseFloat(const std::string& text, double& value) {
    if (text.empty())
        return false;
    char* end = NULL;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool parseProbability(const std::string& text, double& value) {
    return parseFloat(text, value) && value >= 0 && value <= 1;
}

/** Splits at every ':' ("1:2,3" -> {"1", "2,3"}). */
std::vector<std::string> splitColons(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(text.substr(start, colon - start));
    // A trailing ':' yields an empty last part, e.g. "5:" -> {"5", ""}, which the field parsers
    // then reject.
    parts.push_back(text.substr(start));
    return parts;
}

// The long is narrowed to int only after the range check, so nothing is truncated.
bool parseFrame(const std::string& text, int& frame) {
    long parsed = 0;
    if (!parseInt(text, 0, s_maxFrame, parsed))
        return false;
    frame = static_cast<int>(parsed);
    return true;
}

bool parseTouchId(const std::string& text, int& id) {
    long parsed = 0;
    if (!parseInt(text, 0, s_maxTouchId, parsed))
        return false;
    id = static_cast<int>(parsed);
    return true;
}

// Splits at the first comma, so in "1,2,3" the y text is "2,3" and fails; x and y change only when
// both numbers parse.
bool parsePoint(const std::string& text, float& x, float& y) {
    const size_t comma = text.find(',');
    double px = 0, py = 0;
    if (comma == std::string::npos || !parseFloat(text.substr(0, comma), px) ||
        !parseFloat(text.substr(comma + 1), py))
        return false;
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    return true;
}

// FRAME:X,Y -> a press and a release in the same frame.
bool parseTap(const std::string& text, std::vector<ScheduledTouch>& touches) {
    const std::vector<std::string> parts = splitColons(text);
    ScheduledTouch press;
    if (parts.size() != 2 || !parseFrame(parts[0], press.frame) || !parsePoint(parts[1], press.x, press.y))
        return false;
    // The release copies the press's frame, point and default id 0 and follows it in the list;
    // AutoplayTouches sorts stably, so both go out before the same frame, press first.
    ScheduledTouch release = press;
    release.kind = ScheduledTouch::Release;
    touches.push_back(press);
    touches.push_back(release);
    return true;
}

// FRAME:ID:X,Y (press, move) or FRAME:ID (release, cancel: where the finger was last).
bool parseFingerEvent(const std::string& text, ScheduledTouch::Kind kind,
                      std::vector<ScheduledTouch>& touches) {
    const std::vector<std::string> parts = splitColons(text);
    ScheduledTouch touch;
    touch.kind = kind;
    // Release and cancel carry no point; the player sends them where that finger was last, or at
    // (0, 0) if the finger has no known point.
    touch.atLastPoint = kind == ScheduledTouch::Release || kind == ScheduledTouch::Cancel;
    // So "30:2:10,20" is a press or move of finger 2 and "30:2" a release or cancel; any other
    // count of parts fails.
    const size_t expected = touch.atLastPoint ? 2 : 3;
    if (parts.size() != expected || !parseFrame(parts[0], touch.frame) || !parseTouchId(parts[1], touch.id))
        return false;
    if (!touch.atLastPoint && !parsePoint(parts[2], touch.x, touch.y))
        return false;
    touches.push_back(touch);
    return true;
}

// FRAME:X1,Y1:X2,Y2[:FRAMES] -> a press, a move each frame along the line, a release at the end.
bool parseDrag(const std::string& text, std::vector<ScheduledTouch>& touches) {
    const std::vector<std::string> parts = splitColons(text);
    int frame = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    long steps = s_defaultDragFrames;
    if ((parts.size() != 3 && parts.size() != 4) || !parseFrame(parts[0], frame) ||
        !parsePoint(parts[1], x1, y1) || !parsePoint(parts[2], x2, y2) ||
        (parts.size() == 4 && !parseInt(parts[3], 1, 100000, steps)))
        return false;
    // E.g. "10:0,0:100,0:4" gives a press at frame 10 on (0,0), moves at frames 11 to 14 on x =
    // 25, 50, 75, 100, and a release at frame 14 on (100,0), since touch keeps the last move's
    // frame and point; all use finger 0.
    ScheduledTouch touch;
    touch.frame = frame;
    touch.x = x1;
    touch.y = y1;
    touches.push_back(touch);
    touch.kind = ScheduledTouch::Move;
    for (long step = 1; step <= steps; ++step) {
        const float share = static_cast<float>(step) / static_cast<float>(steps);
        touch.frame = frame + static_cast<int>(step);
        touch.x = x1 + (x2 - x1) * share;
        touch.y = y1 + (y2 - y1) * share;
        touches.push_back(touch);
    }
    touch.kind = ScheduledTouch::Release;
    touches.push_back(touch);
    return true;
}

// FRAME:SECONDS
bool parseInterruption(const std::string& text, bool background, std::vector<ScheduledInterruption>& list) {
    const std::vector<std::string> parts = splitColons(text);
    ScheduledInterruption interruption;
    interruption.background = background;
    // Seconds must be finite and within 0 to 86400; --background and --resign-active differ only
    // in the background flag.
    if (parts.size() != 2 || !parseFrame(parts[0], interruption.frame) ||
        !parseFloat(parts[1], interruption.seconds) || interruption.seconds < 0 ||
        interruption.seconds > 86400)
        return false;
    list.push_back(interruption);
    return true;
}

// FRAME:REST, REST not empty (a file name or a URL, which may hold colons of its own).
bool parseFrameAndText(const std::string& text, int& frame, std::string& rest) {
    // Only the first colon splits, so "5:a:b.png" gives frame 5 and rest "a:b.png"; no colon, or
    // nothing after it, fails.
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size() || !parseFrame(text.substr(0, colon), frame))
        return false;
    rest = text.substr(colon + 1);
    return true;
}

// V1,V2,...: finite numbers.
bool parseDraws(const std::string& text, std::vector<float>& draws) {
    // Each comma-separated item must parse on its own, so "1,,2" or a trailing comma fails; draws
    // append to the list, so repeated --random options add up.
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        double value = 0;
        if (!parseFloat(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start),
                        value))
            return false;
        draws.push_back(static_cast<float>(value));
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// WxH in pixels.
bool parseWindow(const std::string& text, int& width, int& height) {
    // Splits at the first lower-case 'x': "640x960" gives 640 by 960, each side 1 to
    // s_maxWindowSide.
    const size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !parseInt(text.substr(0, x), 1, s_maxWindowSide, w) ||
        !parseInt(text.substr(x + 1), 1, s_maxWindowSide, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// YYYY-MM-DDTHH:MM[:SS], local time.
bool parseLocalTime(const std::string& text, std::time_t& when) {
    std::tm parts;
    std::memset(&parts, 0, sizeof(parts));
    // strptime returns the first unread character, or null on a mismatch; seconds are read only if
    // a ':' follows the minutes, and the zeroed tm leaves them 0 otherwise.
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M", &parts);
    if (end && *end == ':')
        end = strptime(end, ":%S", &parts);
    if (!end || *end != '\0')
        return false;
    // -1 lets mktime work out whether daylight saving applies at that local time.
    parts.tm_isdst = -1;
    when = std::mktime(&parts);
    return when != static_cast<std::time_t>(-1);
}

// Letters with '_' or '-' between them ("en", "zh_CN", "zh-Hans").
bool isLanguageCode(const std::string& text) {
    // Two to sixteen characters, a letter first, then letters, '_' or '-'; the unsigned char cast
    // keeps isalpha defined for bytes above 127.
    if (text.size() < 2 || text.size() > 16 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return false;
    }
    return true;
}

} // namespace

// Single-value options keep the last value given; list options append in command-line order.
bool parseAutoplayOptions(int argc, char** argv, AutoplayOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--json" || name == "--wait-config" || name == "--until-panel") {
            (name == "--json"          ? options.json
             : name == "--wait-config" ? options.waitConfig
                                       : options.untilPanel) = true;
            continue;
        }
        // An empty error marks this false return as a request for help, not a mistake.
        if (name == "--help" || name == "-h") {
            error.clear();
            return false;
        }
        // A final option with no value: a name starting with "--" is reported as missing its
        // value, anything else as unknown.
        if (i + 1 >= argc) {
            error = name.rfind("--", 0) == 0 ? "missing value for " + name : "unknown option: " + name;
            return false;
        }
        const std::string value = argv[++i];
        long number = 0;
        bool ok = true;
        if (name == "--game") {
            ok = parseInt(value, 0, 99, number);
            options.game = static_cast<int>(number);
        } else if (name == "--level") {
            ok = parseInt(value, 1, 1000000, number);
            options.level = static_cast<int>(number);
            options.hasLevel = true;
        } else if (name == "--frames") {
            ok = parseInt(value, 1, s_maxFrame, number);
            options.frames = static_cast<int>(number);
        } else if (name == "--dt") {
            ok = parseFloat(value, options.dt) && options.dt > 0 && options.dt <= 1;
        } else if (name == "--seed") {
            // The range is that of a 32-bit unsigned int.
            ok = parseInt(value, 0, 4294967295L, number);
            options.hasSeed = true;
            options.seed = static_cast<unsigned int>(number);
        } else if (name == "--tap") {
            ok = parseTap(value, options.touches);
        } else if (name == "--press") {
            ok = parseFingerEvent(value, ScheduledTouch::Press, options.touches);
        } else if (name == "--move") {
            ok = parseFingerEvent(value, ScheduledTouch::Move, options.touches);
        } else if (name == "--release") {
            ok = parseFingerEvent(value, ScheduledTouch::Release, options.touches);
        } else if (name == "--drag") {
            ok = parseDrag(value, options.touches);
        } else if (name == "--monkey") {
            ok = parseProbability(value, options.monkey);
        } else if (name == "--monkey-drag") {
            ok = parseProbability(value, options.monkeyDrag);
        } else if (name == "--monkey-touches") {
            ok = parseProbability(value, options.monkeyTouches);
        } else if (name == "--shot" || name == "--tree") {
            ScheduledShot shot;
            ok = parseFrameAndText(value, shot.frame, shot.file);
            (name == "--shot" ? options.shots : options.trees).push_back(shot);
        } else if (name == "--open-url") {
            ScheduledUrl url;
            ok = parseFrameAndText(value, url.frame, url.url);
            options.urls.push_back(url);
        } else if (name == "--resize") {
            ScheduledSize resize;
            std::string size;
            ok = parseFrameAndText(value, resize.frame, size) &&
                 parseWindow(size, resize.width, resize.height);
            options.resizes.push_back(resize);
        } else if (name == "--key") {
            ScheduledKey key;
            ok = parseFrameAndText(value, key.frame, key.name);
            // A key code of 0 means keyCodeFromName knows no such name, which gets its own message
            // naming the key instead of the generic bad-value one.
            key.keyCode = ok ? cocos2d::CCSDLRenderDevice::keyCodeFromName(key.name) : 0;
            if (ok && key.keyCode == 0) {
                error = "unknown key for --key: " + key.name + " (SDL key names: Escape, Return, ...)";
                return false;
            }
            options.keys.push_back(key);
        } else if (name == "--cancel") {
            ok = parseFingerEvent(value, ScheduledTouch::Cancel, options.touches);
        } else if (name == "--random") {
            ok = parseDraws(value, options.randomDraws);
        } else if (name == "--window") {
            ok = parseWindow(value, options.windowWidth, options.windowHeight);
        } else if (name == "--data-dir") {
            ok = !value.empty();
            options.dataDir = value;
        } else if (name == "--language") {
            ok = isLanguageCode(value);
            options.language = value;
        } else if (name == "--now") {
            ok = parseLocalTime(value, options.now);
            options.hasNow = true;
        } else if (name == "--background" || name == "--resign-active") {
            ok = parseInterruption(value, name == "--background", options.interruptions);
        } else {
            error = "unknown option: " + name;
            return false;
        }
        // One message covers every parser: e.g. "--frames 0" gives "bad value for --frames: 0".
        if (!ok) {
            error = "bad value for " + name + ": " + value;
            return false;
        }
    }
    // game keeps its default -1 only when --game was never given, since --game accepts 0 to 99.
    if (options.game < 0) {
        error = "--game is required";
        return false;
    }
    return true;
}
