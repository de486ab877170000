// The figures the benchmarks take: the time a piece of work took, the middle one of several runs,
// and the most memory a program they started has held.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <vector>

#include "testing/game_directory.h"

double secondsSince(std::chrono::steady_clock::time_point start);
// The middle one of an odd number of figures (of an even number, the upper of the middle two).
double median(std::vector<double> values);
// The most memory the running process `pid` has held so far, in kilobytes (its VmHWM); 0 when it
// cannot be read.
long peakKilobytesOf(pid_t pid);

// The references work on a game file is held against: the seconds a plain read of the whole file
// takes, and a plain read and atomic rewrite of it, as the door would (in the game directory).
double gameFileReadSeconds(const GameDirectory& game, const char* name);
double gameFileRewriteSeconds(const GameDirectory& game, const char* name);
