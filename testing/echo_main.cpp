// The reference the door's processor time per key is held against (make bench): a plain program
// that waits for a key on its terminal, in raw mode and in poll as the door does, and echoes it.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

int main() {
  termios raw{};
  tcgetattr(0, &raw);
  cfmakeraw(&raw);
  tcsetattr(0, TCSANOW, &raw);
  int wake[2];
  if (pipe(wake) != 0) return 1;
  for (;;) {
    pollfd fds[2] = {{wake[0], POLLIN, 0}, {0, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) return 1;
    char key;
    if (read(0, &key, 1) != 1) return 0;
    if (key == 4) return 0;  // Ctrl-D ends it
    if (write(1, &key, 1) != 1) return 1;
  }
}
