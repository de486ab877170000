#include "data/file_names.h"

#include <strings.h>

#include <string>

bool namesGameFile(std::string_view name) {
  static const char* const gameFiles[] = {
      configFileName,    inUseFileName,       scoresFileName,   gameFileName,   itemsFileName,
      eventsFileName,    workFileName,        messagesFileName, swapFileName,   todayLogName,
      yesterdayLogName,  errorLogName,        badNamesFileName, sysopQuestionsFileName,
      triviaFileName,    tradingPostFileName, titleArtFileName, guideFileName,  helpTextFileName,
      leagueConfigName,  leagueStateName,     leagueNewsName,   leagueBulletinName, leagueAnsiBulletinName,
      leagueAsideFolderName,
  };
  std::string wanted(name);
  for (const char* file : gameFiles)
    if (strcasecmp(wanted.c_str(), file) == 0) return true;
  return false;
}
