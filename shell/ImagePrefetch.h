// Images decoded off the main thread ahead of the screen that shows them, so that screen's first frame
// does not stop to decode them.
#ifndef ONETAP_SHELL_IMAGEPREFETCH_H
#define ONETAP_SHELL_IMAGEPREFETCH_H

#include <string>
#include <vector>

/**
 * Starts decoding, on a worker thread, those of files (names the file utils resolve) the texture cache
 * does not hold yet. A prefetch already under way is left to finish, and nothing new starts.
 */
void prefetchImages(const std::vector<std::string>& files);

/**
 * Waits for the prefetch under way, if any, and adds what it decoded to the texture cache under the
 * files' names; an image it could not decode is left for the texture cache to load (and report) as
 * ever. Main thread only.
 */
void adoptPrefetchedImages();

#endif
