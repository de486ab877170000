// A run of the door starts from one constructor, fresh whatever came before, and hands the
// program back to the run it interrupted.
#include "door/door_state.h"

#include <gtest/gtest.h>

namespace {

void dirty(DoorState& run) {
  run.me = "Somebody";
  run.startupComplete = true;
  run.climbers[3].alias = "Left Over";
  run.current = 3;
  run.gameState.dialPercent = 99;
  run.session.weather = 17;
  run.session.quitFlag = true;
  run.host.caller.userName = "Somebody";
}

TEST(DoorState, ARunStartsFreshAndTheRunBeforeComesBackAfterIt) {
  EXPECT_EQ(door, nullptr) << "no run between tests";
  DoorState outer;
  dirty(outer);
  {
    DoorState inner;
    EXPECT_EQ(door, &inner);
    EXPECT_EQ(&hostState(), &inner.host) << "the host's functions work on the new run";
    EXPECT_EQ(inner.me, "");
    EXPECT_FALSE(inner.startupComplete);
    EXPECT_EQ(inner.climbers[3].alias, "");
    EXPECT_EQ(inner.current, 0);
    EXPECT_EQ(inner.gameState, GameState{});
    EXPECT_EQ(inner.session.weather, 1);
    EXPECT_FALSE(inner.session.quitFlag);
    EXPECT_EQ(inner.session.lastRow, 2);
    EXPECT_EQ(inner.host.caller.userName, "");
    EXPECT_FALSE(inUseLockHeld(inner.lock));
  }
  EXPECT_EQ(door, &outer);
  EXPECT_EQ(&hostState(), &outer.host);
  EXPECT_EQ(door->current, 3) << "the interrupted run is as it was";
}

}  // namespace
