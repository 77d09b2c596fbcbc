/*
 * Runs a Python HTTP test server as a child process for network tests. The constructor spawns
 * python3 with the child's stdout on a pipe and takes the first line it prints as the port. It
 * throws if the spawn fails or no line arrives. Stop sends SIGTERM and waits for that pid, and the
 * destructor calls it, so the server ends with the object. MakeSelfSignedCertificate makes the
 * pair for HTTPS mode, and LoopbackServerSuite shares one server across a suite.
 */
#pragma once

// Starts tests/support/http_test_server.py on 127.0.0.1 and stops it (by its pid) when destroyed.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Passed to posix_spawnp so the child inherits this process's environment.
extern char** environ;

class LoopbackServer {
 public:
  // With a certificate and key the server speaks HTTPS.
  explicit LoopbackServer(const std::string& cert = "", const std::string& key = "") {
    const std::string script = std::string(TAVEX_TEST_SUPPORT_DIR) + "/http_test_server.py";
    std::vector<std::string> words = {"python3", script};
    if (!cert.empty()) words.insert(words.end(), {cert, key});
    std::vector<char*> argv;
    // argv points into words, so words must stay alive until the spawn call returns.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdout becomes the pipe's write end and the unused read end is closed.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    const int failed = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that read meets end-of-file if the child exits without a
    // newline, instead of blocking.
    close(pipe_ends[1]);
    if (failed != 0) {
      close(pipe_ends[0]);
      pid_ = -1;
      throw std::runtime_error("python3 could not be started");
    }
    std::string line;
    char c;
    while (read(pipe_ends[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(pipe_ends[0]);
    if (line.empty()) {
      // The destructor does not run when a constructor throws, so the child is stopped here first.
      Stop();
      throw std::runtime_error("the test server printed no port");
    }
    port_ = std::stoi(line);
  }
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path, bool https = false) const {
    return std::string(https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Stop() {
    // The pid_ guard makes Stop do nothing on a second call or after a failed spawn. waitpid reaps
    // the child so no zombie is left.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int port_ = 0;
};

// A self-signed certificate for 127.0.0.1 in `dir` (cert.pem, key.pem), made with openssl.
inline bool MakeSelfSignedCertificate(const std::filesystem::path& dir) {
  const std::string command =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
      " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
      (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A test suite whose tests share one plain-HTTP loopback server, started before the first and
// stopped after the last.
class LoopbackServerSuite : public testing::Test {
 protected:
  // Static and created once before the first test, so every test in the suite uses the same port.
  static void SetUpTestSuite() { server_ = new LoopbackServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  static inline LoopbackServer* server_ = nullptr;
};
