#include "testing/pty_door.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::string builtProgram(const std::string& name) { return std::string(VEKHOLD_BINARY_DIR) + "/" + name; }

PtyProgram::PtyProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory, const std::map<std::string, std::string>& environment,
                       Charset charset)
    : terminal(std::make_unique<VirtualTerminal>(charset)) {
  winsize size{25, 80, 0, 0};
  pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
  if (pid > 0 && exitCode < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (master >= 0) close(master);
}

void PtyProgram::send(const std::string& keys) {
  size_t done = 0;
  while (done < keys.size()) {
    ssize_t n = write(master, keys.data() + done, keys.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n < 0 && errno != EAGAIN && errno != EINTR) return;
  }
}

void PtyProgram::readAvailable(double seconds) {
  if (master < 0) return;
  pollfd in{master, POLLIN, 0};
  if (poll(&in, 1, static_cast<int>(seconds * 1000)) <= 0) return;
  char buffer[8192];
  ssize_t n;
  while ((n = read(master, buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<size_t>(n));
    terminal->feed(std::string_view(buffer, static_cast<size_t>(n)));
  }
}

void PtyProgram::settle(double quiet) {
  size_t before;
  do {
    before = output.size();
    readAvailable(quiet);
  } while (output.size() != before);
}

bool PtyProgram::waitForScreen(const std::string& text, double seconds) {
  auto start = std::chrono::steady_clock::now();
  while (!terminal->shows(text)) {
    if (secondsSince(start) > seconds) return false;
    readAvailable(0.05);
  }
  return true;
}

int PtyProgram::waitForExit(double seconds) {
  auto start = std::chrono::steady_clock::now();
  while (exitCode < 0) {
    readAvailable(0.02);
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      readAvailable(0);
      exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (secondsSince(start) > seconds) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      exitCode = -2;
      return -1;
    }
  }
  return exitCode;
}

void PtyProgram::hangUp() {
  if (master >= 0) close(master);
  master = -1;
}
