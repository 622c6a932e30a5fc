/*
 * Defines the shared face list, empty at start, and its flags, each starting at 0.
 */
#include "shell/FaceResults.h"

std::vector<std::unique_ptr<MyFaceResult>> g_faceResults;
int g_faceResultReady = 0;
int g_faceDetectFailed = 0;
int g_photoPickerFailed = 0;

const char* const g_keyFaceCount = "num";
