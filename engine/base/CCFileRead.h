// Reading a whole file that comes from outside the program (a resource, the settings) with a size
// bound checked before anything is read: a device, a FIFO or a huge file can neither hang the
// program nor fill its memory.
#ifndef ONETAP_ENGINE_BASE_CCFILEREAD_H
#define ONETAP_ENGINE_BASE_CCFILEREAD_H

#include <cstddef>
#include <string>

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

/** What ccReadRegularFile found. */
enum class CCFileReadStatus { Read, Missing, NotRegular, TooLarge, Failed };

/**
 * Reads the file at path whole into contents when it is a regular file (a link to one counts) of at
 * most maxBytes. Anything else is not read: contents is left empty and the status says why. The file
 * is opened without blocking and checked on the open descriptor, so a FIFO never waits for a writer.
 */
CCFileReadStatus ccReadRegularFile(const std::string& path, size_t maxBytes, std::string& contents);

/**
 * Opens the file at path for reading when it is a regular file (a link to one counts) of at most
 * maxBytes, with the same checks as ccReadRegularFile, for a reader that streams it instead of holding
 * it whole. On Read, *fd is the open descriptor (the caller closes it) and *size its length; otherwise
 * *fd is -1.
 */
CCFileReadStatus ccOpenRegularFile(const std::string& path, size_t maxBytes, int* fd, size_t* size);

/** A few words for a log line on a status other than Read ("not a regular file", ...). */
const char* ccFileReadProblem(CCFileReadStatus status);

/** Told the path of every file ccReadRegularFile is asked for, on the reading thread. */
typedef void (*CCFileReadListener)(const std::string& path);

/** Sets the one listener (NULL: none); for tests that record which files a run reads. */
void ccSetFileReadListener(CCFileReadListener listener);

NS_CC_END

#endif
