// The score bulletin's file, which the rankings rewrite for the BBS to show: under the name
// VEKHOLD.CFG gives when that is a plain file the door may replace, else under VH-Score.Txt.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// The bulletin's title line; its words at the top of a file make it an earlier bulletin.
constexpr const char* bulletinTitleLine = R"(                     \lc   Vekhold 1.10 Climbers Rankings)";
constexpr const char* bulletinTitle = "Vekhold 1.10 Climbers Rankings";

// The name to write the bulletin under. A configured name the door may not write to falls back
// to VH-Score.Txt with a line in Error.log saying why; when that cannot be written either, there
// is no bulletin this time (nullopt, and the line says so). `beforePiece` runs before each piece
// of VEKHOLD.CFG is read, as GameFileReader's.
std::optional<std::string> scoreBulletinName(void (*beforePiece)() = nullptr);

// The name of the bulletin's ANSI copy beside it: the bulletin's with the extension (all after its
// first dot) ANS, or ans for a lower-case one. nullopt when there is to be none: the bulletin's name is that already, or the
// copy may not be written there (a line in Error.log says why).
std::optional<std::string> ansiBulletinName(const std::string& bulletin);

// Why the bulletin may not replace the game directory's entry `name`; empty when it may.
std::string bulletinRefusal(std::string_view name);
