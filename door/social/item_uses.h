// What each item in the pack does when it is used, chosen by its code: each routine takes the
// compartment (1..5) that holds the item. A key, the Eye of Belar and a lantern stay in the pack;
// a throwable is gone once thrown, kerosene once poured.
#pragma once

void useKey(int compartment);
void useEye(int compartment);
// A rope pulls a climber lower down the mountain up, for 3 life a foot.
void useRope(int compartment);
// A rock or a crystal shard, at any climber; a crystal shard thrown with Hurling bursts a shield.
void throwItem(int compartment);
void useKerosene(int compartment);
void useLantern(int compartment);
