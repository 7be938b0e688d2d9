#pragma once
#include <string>
#include <vector>

#include <sys/types.h>
#include <nlohmann/json.hpp>

// One run of the game's executable, headless, driven through its lockstep channel (--control / --observe,
// see src/boot/LiveControl.h): commands go down one pipe, one observation line comes back after each run
// of frames. The pipes and the game's log live in `folder`.
class GameSession {
public:
    // Starts `game` with `args` (after --headless and the channel's options); false with `error` set when
    // the pipes cannot be made or the program does not start.
    bool Start(const std::string& game, const std::vector<std::string>& args, const std::string& folder,
               std::string& error);
    ~GameSession();

    // Sends one command line.
    bool Send(const std::string& command);
    // Runs `frames` frames and answers the observation after them (null when the game is gone or said
    // nothing for `patienceMs` of real time, which only a hung or crashed game does).
    nlohmann::json Run(int frames, int patienceMs = 120000);
    // Quits the game and waits for it; its exit code (-1 when it did not end by itself).
    int Quit();
    const std::string& LogPath() const { return log_; }
    // The last refusal the game reported for a command, if any.
    const std::string& LastRefusal() const { return refusal_; }

private:
    bool ReadLine(std::string& line, int patienceMs);
    bool Alive();

    pid_t pid_ = -1;
    int observe_ = -1;
    int control_ = -1;
    std::string controlPath_;
    std::string log_;
    std::string buffer_;
    std::string refusal_;
};
