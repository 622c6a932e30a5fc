// The desktop's URL handler run as a child process, so that a page it could not open is said: the
// handler's exit status is the only answer the desktop gives.
#ifndef ONETAP_PLATFORM_URLHANDLER_H
#define ONETAP_PLATFORM_URLHANDLER_H

#include <string>

/** The program that opens a web page in the player's browser. */
extern const char* const g_desktopUrlHandler;

/**
 * Starts program (looked up on PATH) with page as its one argument, no shell involved. False, with
 * one log line naming the page, when the program cannot be started. Otherwise true at once: the
 * main-thread queue reaps the handler without waiting for it, and when it ends with a non-zero status
 * (or a signal) one log line names the page that was not opened.
 */
bool startUrlHandler(const std::string& program, const std::string& page);

#endif
