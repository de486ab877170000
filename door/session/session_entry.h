#pragma once

// The first entry of a day: life and magic back after the night, and the Staff of Gold's share.
void nightlyRest();
// A caller's first entry: the welcome, the alias and the gender.
void newClimberDialogue();
// Shield gone, banishment, ice block; after the entry's pause.
void entryPenalties();
// The dial at 100%: the mountain is reset under the caller's feet.
void dialCatastrophe();

// The line between the entry's parts.
void separatorLine();
