// The command line of onetap-autoplay.
#ifndef ONETAP_TOOLS_AUTOPLAY_AUTOPLAYOPTIONS_H
#define ONETAP_TOOLS_AUTOPLAY_AUTOPLAYOPTIONS_H

#include <string>
#include <vector>

/** A tap at design coordinates (y up) before a frame. */
struct ScheduledTap {
    int frame;
    float x;
    float y;
};

/** A screenshot of the view after a frame is drawn. */
struct ScheduledShot {
    int frame;
    std::string file;
};

struct AutoplayOptions {
    int game = -1;                    // --game ID (required): 0 from launch, else through the replay dispatch
    int level = 1;                    // --level N: the pin game's level
    int frames = 600;                 // --frames N
    double dt = 1.0 / 60;             // --dt S: seconds per frame
    bool hasSeed = false;             // --seed given
    unsigned int seed = 0;            // --seed N
    std::vector<ScheduledTap> taps;   // --tap FRAME:X,Y (repeatable)
    double monkey = 0;                // --monkey P: a random tap before a frame with probability P
    std::vector<ScheduledShot> shots; // --shot FRAME:FILE.png (repeatable)
    std::string dataDir;              // --data-dir DIR; a temp dir (removed at the end) when empty
    bool json = false;                // --json: the last line printed is the JSON summary
};

extern const char* const g_autoplayUsage;

/** Parses argv; false with a message in error for anything it does not take. */
bool parseAutoplayOptions(int argc, char** argv, AutoplayOptions& options, std::string& error);

#endif
