/*
 * Runs the sandbox as a separate process and checks its first line of output, its reaction to
 * signals and its refusal of bad arguments. RunningProgram owns the child and the reading end of
 * the pipe: the constructor spawns, firstLine waits for output, and stop or exitStatus collects
 * the child. With port 0 the system picks a free port, so a test learns the address from the
 * settings line.
 */
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>
#include "BuildPaths.h"

extern char** environ;

namespace sandbox_test {
namespace {

// The carrier-sandbox program, started with a pipe on its standard output.
class RunningProgram {
  public:
    explicit RunningProgram(std::vector<std::string> arguments) {
        int pipeEnds[2];
        // Returning here leaves both members at -1, so the destructor has nothing to kill or
        // close.
        if (pipe(pipeEnds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        arguments.insert(arguments.begin(), CARRIER_SANDBOX_PROGRAM);
        std::vector<char*> argv;
        // argv points into the strings of arguments, which must therefore stay unchanged until the
        // spawn is done.
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, CARRIER_SANDBOX_PROGRAM, &actions, nullptr, argv.data(), environ) !=
            0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to drop its writing end, or the pipe would never reach end of file when
        // the child exits and firstLine would wait out its full timeout.
        close(pipeEnds[1]);
        output_ = pipeEnds[0];
    }

    ~RunningProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
    }

    // The first line of output; "" when the program ends (or stays silent for a minute) first.
    std::string firstLine() {
        std::string line;
        char c = 0;
        pollfd ready{output_, POLLIN, 0};
        while (poll(&ready, 1, 60'000) == 1 && read(output_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    // Sends the signal and answers the exit status (-1 when it did not exit normally).
    int stop(int signal) {
        kill(pid_, signal);
        return exitStatus();
    }

    int exitStatus() {
        int status = 0;
        const pid_t ended = waitpid(pid_, &status, 0);
        // Once collected, the pid may be given to another process, so the destructor must not
        // signal it.
        pid_ = -1;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
};

TEST(ProgramTest, printsItsSettingsLineAndServesUntilSigterm) {
    RunningProgram program({"--port", "0"});
    const auto settings = nlohmann::json::parse(program.firstLine(), nullptr, false);
    ASSERT_TRUE(settings.is_object());
    const std::string trakko = settings.value("trakkoURL", "");
    ASSERT_EQ(trakko.rfind("http://127.0.0.1:", 0), 0u) << trakko;
    for (const char* key : {"ravnorIDURL", "ravnorIdCookieDomain", "profileURL", "sendingURL",
                            "ravnorURL", "veskoURL", "pickupPointURL"}) {
        EXPECT_TRUE(settings.contains(key)) << key;
    }
    EXPECT_TRUE(settings["clients"]["main"]["clientID"].is_string());
    EXPECT_TRUE(settings["clients"]["sister"]["clientSecret"].is_string());

    const int port = std::stoi(trakko.substr(trakko.rfind(':') + 1));
    httplib::Client client("127.0.0.1", port);
    const auto answer = client.Get("/_sandbox/settings");
    ASSERT_TRUE(answer);
    EXPECT_EQ(nlohmann::json::parse(answer->body), settings);
    EXPECT_EQ(program.stop(SIGTERM), 0);
}

TEST(ProgramTest, stopsCleanlyOnSigint) {
    RunningProgram program({"--port", "0"});
    // Waiting for the line gives the program time to start. A SIGINT that came before its handler
    // was set would kill it, and stop would answer -1.
    ASSERT_FALSE(program.firstLine().empty());
    EXPECT_EQ(program.stop(SIGINT), 0);
}

TEST(ProgramTest, refusesBadCommandLinesWithoutServing) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--bogus"},
          {"--port", "70000"},
          {"--port"},
          {"--tls", "only-one"},
          {"--port", "0", "--seed-file", "/nonexistent/seed.json"}}) {
        RunningProgram program(arguments);
        // firstLine comes back empty once the program closes its output, and exitStatus then
        // collects it.
        EXPECT_EQ(program.firstLine(), "");
        EXPECT_NE(program.exitStatus(), 0) << arguments[0];
    }
}

}  // namespace
}  // namespace sandbox_test
