// TP: Orkin's Trading Post, rebuilt stage by stage (the game state's tradingPostStage, 0..5) with
// the magic the climbers donate; each stage opens one more room, whose key does nothing before.
// The whole visit costs the one turn the turn loop took.
#pragma once

void tradingPost();
