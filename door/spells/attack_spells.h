// The spells a climber casts on one other climber for magic, each a command of the turn loop.
// Every one tests its height and magic, then as a rule the mystic dial, asks for its target and
// tells the target by an event notice.
#pragma once

// TO: a tornado throws the target down the mountain and takes life.
void tornadoCommand();
// DR: a stalker steals magic from the target, or fails in one of several ways.
void drainMagicCommand();
// DM: the overlord strikes the target 20,000 feet down.
void demoteCommand();
// IB: the target is frozen and loses all but one turn at the next entry.
void iceBlockCommand();
// VI: the target catches a cold.
void virusCommand();
// BA: the target may not play at the first entry of the next day.
void banishCommand();
// DE: the target loses all height, life and magic, on a chance that depends on the two climbers.
void destroyCommand();
