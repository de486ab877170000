#pragma once

// PM: a letter of up to 15 lines to another climber, for 100 magic, which are paid once the
// recipient is named, whether or not the letter is then sent.
void pigeonMail();
