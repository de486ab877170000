// The names of the game's files in its directory, all in one place. A file the game creates gets
// the spelling given here; one the sysop copied in is found in any letter case (data/game_dir.h).
// The node registry's files are the host's own (host/node_registry.h).
#pragma once
#include <string_view>

constexpr const char* configFileName = "VEKHOLD.CFG";
constexpr const char* inUseFileName = "InUse.Vek";
constexpr const char* scoresFileName = "Scores.Vek";
constexpr const char* gameFileName = "Game.Vek";
constexpr const char* itemsFileName = "Items.Vek";
constexpr const char* eventsFileName = "Events.Vek";
constexpr const char* workFileName = "Work.Vek";  // the scratch twin of Events.Vek
constexpr const char* messagesFileName = "Messages.Vek";
constexpr const char* swapFileName = "Swap.Vek";  // the work file of Messages.Vek
constexpr const char* todayLogName = "TodayNew.Vek";
constexpr const char* yesterdayLogName = "YestNew.Vek";
constexpr const char* errorLogName = "Error.log";
constexpr const char* badNamesFileName = "Badname.txt";
constexpr const char* sysopQuestionsFileName = "Question.dat";
// The editor makes the sysop's questions under the name its screens show.
constexpr const char* editorQuestionsFileName = "QUESTION.DAT";
constexpr const char* triviaFileName = "Trivia.Dat";
constexpr const char* tradingPostFileName = "Orkin.dat";
constexpr const char* titleArtFileName = "VekHold.Ans";
constexpr const char* guideFileName = "Vek.doc";
constexpr const char* helpTextFileName = "Menus.Txt";
// A league of BBSes (data/league_config.h): the sysop's settings, the league's state, the news
// of this system waiting for the next league run, the league's bulletin beside the score
// bulletin, and the folder of league packets set aside as untrustworthy.
constexpr const char* leagueConfigName = "League.cfg";
constexpr const char* leagueStateName = "League.Vek";
constexpr const char* leagueNewsName = "LeagNews.Vek";
constexpr const char* leagueBulletinName = "VH-LEAGUE.TXT";
constexpr const char* leagueAnsiBulletinName = "VH-LEAGUE.ANS";
constexpr const char* leagueAsideFolderName = "league-aside";

// The score bulletin's name when VEKHOLD.CFG names none the game can take, and the name the
// editor writes into a new VEKHOLD.CFG.
constexpr const char* defaultBulletinName = "VH-Score.Txt";
constexpr const char* newConfigBulletinName = "VH-SCORE.TXT";

// Whether `name` is, in any letter case, one of the files the game keeps or ships: a score
// bulletin written under such a name would destroy it.
bool namesGameFile(std::string_view name);
