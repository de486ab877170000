// Letter case as the game compares names and entries: only the letters a..z change, so a name in
// CP437 keeps its accented letters, whatever the system's locale.
#pragma once
#include <string>
#include <string_view>

std::string upperCopy(std::string_view s);
void upperCase(std::string& s);
int upperKey(int key);
