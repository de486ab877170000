#pragma once

// Shows, and so removes, the one-line messages other nodes queued for this node.
void showNodeMessages();
