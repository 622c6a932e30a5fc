// The command line of onetap-autoplay.
#ifndef ONETAP_TOOLS_AUTOPLAY_AUTOPLAYOPTIONS_H
#define ONETAP_TOOLS_AUTOPLAY_AUTOPLAYOPTIONS_H

#include <ctime>
#include <string>
#include <vector>

/** One touch event of a finger at design coordinates (y up), sent before a frame. */
struct ScheduledTouch {
    enum Kind { Press, Move, Release, Cancel };
    int frame = 0;
    Kind kind = Press;
    int id = 0;
    float x = 0;
    float y = 0;
    bool atLastPoint = false; // --release, --cancel: where the finger was last
};

/** A key pressed and released before a frame, as the window's keyboard sends it. */
struct ScheduledKey {
    int frame = 0;
    std::string name; // as given
    int keyCode = 0;  // the SDL key code of name
};

/** A screenshot (or a node tree) of the view after a frame is drawn. */
struct ScheduledShot {
    int frame;
    std::string file;
};

/** The headless window resized to width x height window pixels before a frame. */
struct ScheduledSize {
    int frame = 0;
    int width = 0;
    int height = 0;
};

/** A callback URL handed to the application before a frame. */
struct ScheduledUrl {
    int frame = 0;
    std::string url;
};

/** A life-cycle interruption: from frame, for seconds of game clock. */
struct ScheduledInterruption {
    int frame = 0;
    double seconds = 0;
    bool background = false; // true: sent to the background; false: only resigns active
};

struct AutoplayOptions {
    int game = -1;         // --game ID (required): 0 from launch, else through the replay dispatch
    int level = 1;         // --level N: the pin game's level
    bool hasLevel = false; // --level given
    int frames = 600;      // --frames N
    double dt = 1.0 / 60;  // --dt S: seconds per frame
    bool hasSeed = false;  // --seed given
    unsigned int seed = 0; // --seed N
    std::vector<ScheduledTouch> touches; // --tap, --press, --move, --release, --cancel, --drag (in order)
    std::vector<ScheduledKey> keys;      // --key FRAME:NAME (repeatable, in order)
    double monkey = 0;                   // --monkey P: a random tap before a frame with probability P
    double monkeyDrag = 0;               // --monkey-drag P: a random drag starts with probability P
    double monkeyTouches = 0;            // --monkey-touches P: a random finger goes down with probability P
    std::vector<ScheduledShot> shots;    // --shot FRAME:FILE.png (repeatable)
    std::vector<ScheduledShot> trees;    // --tree FRAME:FILE.json (repeatable)
    std::vector<ScheduledSize> resizes;  // --resize FRAME:WxH (repeatable)
    std::vector<float> randomDraws;      // --random V1,V2,...: the next randomBetween draws
    int windowWidth = 640;               // --window WxH: the headless frame in pixels
    int windowHeight = 960;
    std::vector<ScheduledUrl> urls; // --open-url FRAME:URL (repeatable)
    std::string dataDir;            // --data-dir DIR; a temp dir (removed at the end) when empty
    std::string language;           // --language CODE: the device language; the environment's when empty
    bool hasNow = false;            // --now given
    std::time_t now = 0;            // --now ISO-TIME (local time): the clock of the work-hours rule
    std::vector<ScheduledInterruption> interruptions; // --background, --resign-active
    bool waitConfig = false;                          // --wait-config
    bool untilPanel = false; // --until-panel: stop after the frame the first result panel shows
    bool json = false;       // --json: the last line printed is the JSON summary
};

extern const char* const g_autoplayUsage;

/** Parses argv; false with a message in error for anything it does not take (empty for --help). */
bool parseAutoplayOptions(int argc, char** argv, AutoplayOptions& options, std::string& error);

#endif
