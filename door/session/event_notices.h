// Telling a climber at entry what others did to him while he was away: his event notices, in the
// order they were posted and paged, are shown and then taken out of Events.Vek.
#pragma once

// The current climber's notices. They leave the file only once all are shown, so a call cut
// short meanwhile finds them again at its next entry.
void showEventNotices();
